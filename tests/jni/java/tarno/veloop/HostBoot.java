package tarno.veloop;

// Stands in for the application's System.loadLibrary call: the native library sets itself up from
// inside a native method of an application class, where the application's class loader is the
// one the VM searches.
public final class HostBoot {
    private HostBoot() {}

    private static native void nativeOnLoad();

    public static void boot() {
        nativeOnLoad();
    }
}
