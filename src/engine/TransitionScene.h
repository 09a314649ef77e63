#pragma once

#include "engine/Scene.h"

namespace engine {

// A scene that shows the change from the running scene to a new one over a duration. Subclasses
// animate in onEnter and call finish() at the end; the director then makes the incoming scene the
// running one. The outgoing scene leaves the stage when the transition ends, the incoming enters at
// its start.
class TransitionScene : public Scene {
public:
    static Ptr<TransitionScene> create(float duration, Scene* incoming);
    TransitionScene(float duration, Scene* incoming);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentWorld) override;

    // Ends the transition; safe to call more than once.
    void finish();

    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    float getDuration() const { return duration_; }

protected:
    // Which of the two scenes is drawn on top; the incoming one unless a subclass says otherwise.
    void setIncomingOnTop(bool onTop) { incomingOnTop_ = onTop; }

private:
    Ptr<Scene> in_;
    Ptr<Scene> out_;
    float duration_;
    bool incomingOnTop_ = true;
    bool finished_ = false;
};

} // namespace engine
