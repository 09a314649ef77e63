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
        // No assets there: the game refuses to start and the other entries are turned away.
        if (NativeGame.start("/no/such/assets")) {
            throw new IllegalStateException("the game started without assets");
        }
        NativeGame.surfaceChanged(480, 800, 1.5f);
        NativeGame.frame(0.016f);
        NativeGame.touchesBegan(new int[] {0}, new float[] {1}, new float[] {2});
        NativeGame.touchesMoved(new int[] {0}, new float[] {1}, new float[] {2});
        NativeGame.touchesEnded(new int[] {0}, new float[] {1}, new float[] {2});
        NativeGame.touchesCancelled(new int[] {0}, new float[] {1}, new float[] {2});
        NativeGame.backKey();
        NativeGame.background();
        NativeGame.foreground();
        NativeGame.end();
        System.out.println("entries bound");
    }
}
