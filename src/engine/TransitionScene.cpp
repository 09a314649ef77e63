#include "engine/TransitionScene.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

namespace engine {

Ptr<TransitionScene> TransitionScene::create(float duration, Scene* incoming) {
    return make<TransitionScene>(duration, incoming);
}

TransitionScene::TransitionScene(float duration, Scene* incoming)
    : in_(incoming ? incoming : Scene::create().get()), out_(Director::instance().getRunningScene()),
      duration_(duration) {
    if (auto* running = dynamic_cast<TransitionScene*>(out_.get())) {
        // A change requested during a transition starts from the scene that one was bringing in.
        out_ = running->getInScene();
    }
    if (!out_ || out_ == in_) {
        // Nothing to leave (the first scene) or the same scene again: transition from an empty one.
        out_ = Scene::create();
    }
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // Touches during the change would reach screens that are half gone or not yet there.
    Director::instance().getTouchDispatcher().setDispatchEnabled(false);
    out_->onExitTransitionDidStart();
    in_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::instance().getTouchDispatcher().setDispatchEnabled(true);
    if (out_->isRunning()) {
        out_->onExit();
    }
    // Hidden only while the transition drew it; a covered scene that comes back must show.
    out_->setVisible(true);
    in_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    out_->cleanup();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (!isVisible()) {
        return;
    }
    Scene* below = incomingOnTop_ ? out_.get() : in_.get();
    Scene* above = incomingOnTop_ ? in_.get() : out_.get();
    below->visit(renderer, parentWorld);
    above->visit(renderer, parentWorld);
    // The transition's own children (a fading curtain) lie over both scenes.
    Scene::visit(renderer, parentWorld);
}

void TransitionScene::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    in_->setVisible(true);
    out_->setVisible(false);
    Director::instance().finishTransition(in_);
}

} // namespace engine
