#pragma once

#include "engine/Size.h"
#include "engine/Vec2.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace testsupport {

// Drives the engine headless: a fresh director at a chosen window size, fixed-step time, synthetic
// touches and the back key. Everything is torn down when the harness goes away.
class EngineHarness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit EngineHarness(engine::Size window = engine::Size(1536, 2048));
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    void setWindowSize(engine::Size window);

    // Ticks the director in steps of dt until exactly `seconds` have passed (a shorter last step
    // makes up any remainder).
    void advance(double seconds, float dt = kFrame);
    // One tick of dt.
    void frame(float dt = kFrame);
    // Called after every tick (a test that looks at each frame drawn).
    void setAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }
    // Makes the scene the running one (the change happens in a tick of zero length).
    void runScene(engine::Scene* scene);

    // Touches at view coordinates (y upward).
    void touchDown(engine::Vec2 p, int id = 0);
    void touchMove(engine::Vec2 p, int id = 0);
    void touchUp(engine::Vec2 p, int id = 0);
    void touchCancel(engine::Vec2 p, int id = 0);
    void tap(engine::Vec2 p, int id = 0);
    // Down at the first point, moves through the others, up at the last; frameSeconds of time pass
    // between events when it is not zero.
    void drag(const std::vector<engine::Vec2>& points, int id = 0, double frameSeconds = 0);
    void pressBack();

    // Log lines written since the harness started.
    const std::vector<std::string>& logLines() const { return log_; }
    bool logContains(const std::string& fragment) const;

private:
    std::vector<std::string> log_;
    std::function<void()> afterFrame_;
};

} // namespace testsupport
