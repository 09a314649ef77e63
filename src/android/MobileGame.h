#pragma once

#include <string>
#include <vector>

namespace host {

// The game as a phone's host drives it: the host owns the GL surface and calls each entry on its
// rendering thread, which becomes the game thread. The entries drive VeloopApp exactly as the desktop
// program does; locations arrive in the host's pixels (y down) and go to the engine's view (y up).
class MobileGame {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    struct Pointer {
        int id;
        float x, y;
    };
    // The assets as files under assetRoot. False, logged, when the folder lacks what start-up reads
    // or the game has already started.
    static bool start(const std::string& assetRoot);
    // The first surface starts the application; later ones are a re-created surface or a rotation.
    // Each gets a new renderer over the GLES2 context current on the caller's thread: a re-created
    // surface may have lost every GL object.
    static void surfaceChanged(int width, int height, float density);
    // One frame: secondsSinceLast of game time, then drawing into the current surface.
    static void frame(float secondsSinceLast);
    static void touches(TouchPhase phase, const std::vector<Pointer>& pointers);
    static void backKey();
    static void background();
    static void foreground();
    // Tears the scenes down; the entries do nothing afterwards.
    static void end();

private:
    static bool acceptsEntry(const char* entry);
};

} // namespace host
