package tarno.veloop;

public final class AdManager {
    private AdManager() {}

    public static void ShowAd(int x, int y, int flag) {
        HostCalls.record("ShowAd", x, y, flag);
    }

    public static void HideAd() {
        HostCalls.record("HideAd");
    }

    public static void ShowInterstitial() {
        HostCalls.record("ShowInterstitial");
    }
}
