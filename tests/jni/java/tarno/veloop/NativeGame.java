package tarno.veloop;

// The game's entries as the application's view calls them, on its rendering thread with its GL
// context current. Touch locations are the view's pixels, y down; one finger per array index.
public final class NativeGame {
    private NativeGame() {}

    public static native boolean start(String assetRoot);

    public static native void surfaceChanged(int width, int height, float density);

    public static native void frame(float secondsSinceLast);

    public static native void touchesBegan(int[] ids, float[] xs, float[] ys);

    public static native void touchesMoved(int[] ids, float[] xs, float[] ys);

    public static native void touchesEnded(int[] ids, float[] xs, float[] ys);

    public static native void touchesCancelled(int[] ids, float[] xs, float[] ys);

    public static native void backKey();

    public static native void background();

    public static native void foreground();

    public static native void end();
}
