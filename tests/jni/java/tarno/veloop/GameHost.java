package tarno.veloop;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.List;

// A phone's view as the game sees it: it starts the game, reports its surface and steps frames at
// 60 a second on its one thread, and sends fingers in its own pixels (y down). Where the board's
// squares are on the surface is told by the test; which squares to drag is read from the level file.
public final class GameHost {
    private static final float FRAME_SECONDS = 1.0f / 60.0f;
    // Fingers move in small steps, with a frame between them, as a real drag arrives.
    private static final int STEPS_PER_SQUARE = 3;

    private static float[] squareX = new float[0];
    private static float[] squareY = new float[0];

    private GameHost() {}

    // The host's start-up call, then the game's own start and its first surface.
    public static boolean launch(String assetRoot, int width, int height, float density) {
        TarnoUtil.jniInit("1.0", density, 4.7f, false, true);
        if (!NativeGame.start(assetRoot)) {
            return false;
        }
        NativeGame.surfaceChanged(width, height, density);
        return true;
    }

    public static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            NativeGame.frame(FRAME_SECONDS);
        }
    }

    public static void tap(float x, float y) {
        NativeGame.touchesBegan(new int[] {0}, new float[] {x}, new float[] {y});
        frames(2);
        NativeGame.touchesEnded(new int[] {0}, new float[] {x}, new float[] {y});
        frames(2);
    }

    public static void setSquares(float[] xs, float[] ys) {
        squareX = xs.clone();
        squareY = ys.clone();
    }

    // Solves the first level of the file from its own solution: every flow (COLOUR`SQUARE,SQUARE,...)
    // is one drag along its squares. While the first flow is drawn a second finger comes down and
    // goes again, as a palm would; the game must go on with the first. Returns the number of flows.
    public static int playFirstLevel(String levelFile) throws IOException {
        List<String> lines = Files.readAllLines(Paths.get(levelFile), StandardCharsets.UTF_8);
        String[] fields = lines.get(0).trim().split(";");
        for (int flow = 1; flow < fields.length; ++flow) {
            String[] squares = fields[flow].split("`")[1].split(",");
            drag(squares, flow == 1);
        }
        frames(30);
        return fields.length - 1;
    }

    private static void drag(String[] squares, boolean withSecondFinger) {
        int first = Integer.parseInt(squares[0]);
        float x = squareX[first];
        float y = squareY[first];
        NativeGame.touchesBegan(new int[] {0}, new float[] {x}, new float[] {y});
        frames(1);
        for (int i = 1; i < squares.length; ++i) {
            int square = Integer.parseInt(squares[i]);
            for (int step = 1; step <= STEPS_PER_SQUARE; ++step) {
                float t = (float) step / STEPS_PER_SQUARE;
                float px = x + (squareX[square] - x) * t;
                float py = y + (squareY[square] - y) * t;
                NativeGame.touchesMoved(new int[] {0}, new float[] {px}, new float[] {py});
                frames(1);
            }
            x = squareX[square];
            y = squareY[square];
            if (withSecondFinger && i == 1) {
                NativeGame.touchesBegan(new int[] {1}, new float[] {x + 1}, new float[] {y + 1});
                frames(1);
                NativeGame.touchesMoved(new int[] {0, 1}, new float[] {x, x + 2}, new float[] {y, y + 2});
                frames(1);
                NativeGame.touchesEnded(new int[] {1}, new float[] {x + 2}, new float[] {y + 2});
                frames(1);
            }
        }
        NativeGame.touchesEnded(new int[] {0}, new float[] {x}, new float[] {y});
        frames(2);
    }
}
