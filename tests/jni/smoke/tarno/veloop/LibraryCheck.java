package tarno.veloop;

// Loads the real shared library the way the application does and calls each native entry once:
// the VM binds them by name, so a wrong name or signature fails here with UnsatisfiedLinkError.
public final class LibraryCheck {
    private LibraryCheck() {}

    public static void main(String[] args) {
        System.loadLibrary("veloop_native");
        TarnoUtil.jniInit("1.0", 2.0f, 4.7f, false, true);
        TarnoUtil.SendUpdateMessages("1.1\nNew levels");
        FacebookManager.FacebookCallback("N");
        System.out.println("entries bound");
    }
}
