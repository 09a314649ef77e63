#pragma once

#include "engine/Ref.h"
#include "engine/Size.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class BackKeyDelegate;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

// Runs the game: the current scene, its timers, actions and transitions, one tick per frame.
// One per process; tests start from a fresh one with Director::reset().
class Director {
public:
    static Director& instance();
    // Drops every scene, timer, action, touch delegate and observer and starts over with defaults.
    static void reset();

    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The view size in pixels; scenes and layers take it as their content size.
    Size getWinSize() const { return winSize_; }
    void setWinSize(Size size) { winSize_ = size; }
    // Called by the platform when the drawing surface comes back with another size: records it and
    // tells the listener (the game posts its own notification from there).
    void surfaceSizeChanged(Size size);
    void setSurfaceSizeListener(std::function<void(Size)> listener) {
        surfaceListener_ = std::move(listener);
    }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // Scene changes take effect at the next tick.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // Called by a transition at its end: its incoming scene takes its place at the next tick.
    void finishTransition(Scene* incoming);
    Scene* getRunningScene() const;
    std::size_t getSceneStackSize() const { return stack_.size(); }
    // True from a scene change request until the tick that performs it.
    bool hasPendingScene() const;

    // While stopped, tick does nothing; events may still be delivered.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Asks the program to finish: the scenes are torn down and the main loop should leave.
    void end();
    bool hasEnded() const { return ended_; }

    // Advances timers, actions and transitions by dt seconds, then draws if a renderer is attached.
    void tick(float dt);
    // True when no action runs and no scene change waits: only input or a timer can change the
    // picture, so a window may draw less often.
    bool isStill() const;
    // Draws the running scene now (the backend also calls it to repaint).
    void drawScene();
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    std::uint64_t getTotalFrames() const { return frames_; }
    // Seconds of ticks since the director was made.
    double getElapsedTime() const { return elapsed_; }

    // The back key goes to every registered delegate in order of registration; it is ignored while a
    // transition runs or a scene change waits, so two screens never both react to one press.
    void addBackKeyDelegate(BackKeyDelegate* delegate);
    void removeBackKeyDelegate(BackKeyDelegate* delegate);
    void sendBackKey();

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return *touchDispatcher_; }

private:
    Director();
    void setNextScene();
    // The top of the history becomes scene (or the first entry), to be run at the next tick.
    void replaceTop(Scene* scene);
    void leaveAbandonedIncoming(Scene* old, Scene* next);
    void tearDownScenes();
    // Releases every scene, timer, action and delegate while the director is still fully usable, so
    // destructors that reach back into it find it whole.
    void clearEverything();
    friend struct DirectorHolder;

    Size winSize_{1536, 2048};
    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool ended_ = false;
    Renderer* renderer_ = nullptr;
    std::uint64_t frames_ = 0;
    double elapsed_ = 0;
    std::function<void(Size)> surfaceListener_;

    std::vector<Ptr<Scene>> stack_;
    Ptr<Scene> runningScene_;
    Ptr<Scene> nextScene_;
    bool sendCleanupToScene_ = false;
    std::vector<BackKeyDelegate*> backKeyDelegates_;

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
};

} // namespace engine
