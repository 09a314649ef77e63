package tarno.veloop;

import java.util.Map;
import java.util.TreeMap;

// The application side of the bridge as the game sees it: preferences in a map, custom levels in
// a string, everything else recorded.
public final class TarnoUtil {
    private static final Map<String, Object> prefs = new TreeMap<>();
    private static String customLevels = "";

    private TarnoUtil() {}

    public static native void jniInit(String versionName, float density, float deviceSize,
                                      boolean hasInstalledAnotherApp, boolean isNewUser);

    public static native void SendUpdateMessages(String text);

    public static String GetPrefString(String key, String defaultValue) {
        HostCalls.record("GetPrefString", key);
        Object value = stored(key);
        return value instanceof String ? (String) value : defaultValue;
    }

    public static int GetPrefInt(String key, int defaultValue) {
        HostCalls.record("GetPrefInt", key);
        Object value = stored(key);
        return value instanceof Integer ? (Integer) value : defaultValue;
    }

    public static boolean GetPrefBool(String key, boolean defaultValue) {
        HostCalls.record("GetPrefBool", key);
        Object value = stored(key);
        return value instanceof Boolean ? (Boolean) value : defaultValue;
    }

    public static void SetPrefString(String key, String value) {
        HostCalls.record("SetPrefString", key);
        store(key, value);
    }

    public static void SetPrefInt(String key, int value) {
        HostCalls.record("SetPrefInt", key);
        store(key, value);
    }

    public static void SetPrefBool(String key, boolean value) {
        HostCalls.record("SetPrefBool", key);
        store(key, value);
    }

    public static synchronized String ReadCustomLevels() {
        HostCalls.record("ReadCustomLevels");
        return customLevels;
    }

    public static synchronized void WriteCustomLevels(String text) {
        HostCalls.record("WriteCustomLevels");
        customLevels = text;
    }

    public static void GoToGooglePlayLink(String link) {
        HostCalls.record("GoToGooglePlayLink", link);
    }

    public static void AnalyticsRecordView(String name) {
        HostCalls.record("AnalyticsRecordView", name);
    }

    public static void AnalyticsRecordEvent(String name) {
        HostCalls.record("AnalyticsRecordEvent", name);
    }

    public static void ShowHourglass(boolean on) {
        HostCalls.record("ShowHourglass", on);
    }

    public static void ShowMoreApps() {
        HostCalls.record("ShowMoreApps");
    }

    // For the test, in ASCII only: each stored value with its Java type, one "key=Type:value" line
    // per key, texts as their code points in hexadecimal.
    public static synchronized String describePrefs() {
        StringBuilder out = new StringBuilder();
        for (Map.Entry<String, Object> entry : prefs.entrySet()) {
            Object value = entry.getValue();
            String shown = value instanceof String ? codePoints((String) value) : value.toString();
            out.append(entry.getKey()).append('=').append(value.getClass().getSimpleName()).append(':')
                .append(shown).append('\n');
        }
        return out.toString();
    }

    public static synchronized String customLevelsCodePoints() {
        return codePoints(customLevels);
    }

    static String codePoints(String text) {
        StringBuilder out = new StringBuilder();
        text.codePoints().forEach(c -> out.append(out.length() == 0 ? "" : " ").append(Integer.toHexString(c)));
        return out.toString();
    }

    public static synchronized void clearStore() {
        prefs.clear();
        customLevels = "";
    }

    private static synchronized Object stored(String key) {
        return prefs.get(key);
    }

    private static synchronized void store(String key, Object value) {
        prefs.put(key, value);
    }
}
