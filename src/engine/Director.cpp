#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/BackKeyDelegate.h"
#include "engine/BitmapFont.h"
#include "engine/NotificationCenter.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"
#include "engine/TransitionScene.h"

#include <algorithm>

namespace engine {

// Owns the process's director and clears it before destroying it, also at program exit.
struct DirectorHolder {
    std::unique_ptr<Director> director;
    ~DirectorHolder() { drop(); }
    void drop() {
        if (director) {
            director->clearEverything();
            director.reset();
        }
    }
};

namespace {
DirectorHolder& holder() {
    static DirectorHolder h;
    return h;
}

// No screen stays alive in the background, so what only the screens left behind were drawing goes (its
// uploads too). The screen just left keeps its pictures until the next change, so that going back to
// it (a pack's levels and back, a dialog's screen) does not read every file again; one left two
// changes ago reads them again.
void releasePicturesLeftBehind() {
    BitmapFont::removeFontsLeftBehind();
    TextureCache::instance().removeTexturesLeftBehind();
}

void releaseUnusedPictures() {
    BitmapFont::removeUnusedFonts();
    TextureCache::instance().removeUnusedTextures();
}
} // namespace

Director& Director::instance() {
    DirectorHolder& h = holder();
    if (!h.director) {
        h.director.reset(new Director());
    }
    return *h.director;
}

void Director::reset() {
    holder().drop();
    NotificationCenter::instance().removeEverything();
    releaseUnusedPictures();
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()) {}

Director::~Director() = default;

void Director::tearDownScenes() {
    nextScene_ = nullptr;
    if (Ptr<Scene> running = runningScene_) {
        if (running->isRunning()) {
            running->onExitTransitionDidStart();
            running->onExit();
        }
        running->cleanup();
        // A transition cut short leaves the scene it was bringing in on the stage: take that off too.
        leaveAbandonedIncoming(running, nullptr);
    }
    runningScene_ = nullptr;
    std::vector<Ptr<Scene>> stack;
    stack.swap(stack_);
    for (auto& scene : stack) {
        scene->cleanup();
    }
}

void Director::clearEverything() {
    tearDownScenes();
    backKeyDelegates_.clear();
    touchDispatcher_->removeAllDelegates();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
}

void Director::surfaceSizeChanged(Size size) {
    winSize_ = size;
    if (surfaceListener_) {
        auto listener = surfaceListener_;
        listener(size);
    }
}

void Director::runWithScene(Scene* scene) {
    if (runningScene_ || !stack_.empty()) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        return;
    }
    replaceTop(scene);
    sendCleanupToScene_ = true;
}

void Director::replaceTop(Scene* scene) {
    if (stack_.empty()) {
        stack_.emplace_back(scene);
    } else {
        stack_.back() = scene;
    }
    nextScene_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        return;
    }
    sendCleanupToScene_ = false;
    stack_.emplace_back(scene);
    nextScene_ = scene;
}

void Director::popScene() {
    if (stack_.empty()) {
        return;
    }
    stack_.pop_back();
    if (stack_.empty()) {
        end();
        return;
    }
    sendCleanupToScene_ = true;
    nextScene_ = stack_.back();
}

void Director::finishTransition(Scene* incoming) {
    if (!incoming) {
        return;
    }
    // Unlike replaceScene this keeps the clean-up choice of the request that started the transition,
    // so a pushed transition leaves the covered scene intact for popScene.
    replaceTop(incoming);
}

Scene* Director::getRunningScene() const {
    return runningScene_;
}

bool Director::hasPendingScene() const {
    return nextScene_ != nullptr;
}

void Director::end() {
    ended_ = true;
}

void Director::leaveAbandonedIncoming(Scene* old, Scene* next) {
    // A plain scene change during a transition: the scene it was bringing in never becomes the
    // running one, so it leaves the stage with the transition.
    auto* transition = dynamic_cast<TransitionScene*>(old);
    if (!transition || transition->getInScene() == next) {
        return;
    }
    Ptr<Scene> abandoned = transition->getInScene();
    if (abandoned->isRunning()) {
        abandoned->onExitTransitionDidStart();
        abandoned->onExit();
    }
    abandoned->cleanup();
}

void Director::setNextScene() {
    Ptr<Scene> next = std::move(nextScene_);
    Ptr<Scene> old = runningScene_;
    bool oldIsTransition = dynamic_cast<TransitionScene*>(old.get()) != nullptr;
    bool nextIsTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;
    if (oldIsTransition && nextIsTransition) {
        // The new transition starts from the scene the old one was bringing in: end the old one now.
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    } else if (!nextIsTransition && old) {
        // (A transition takes the old scene off the stage itself, when it ends.)
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        if (sendCleanupToScene_) {
            old->cleanup();
        }
        leaveAbandonedIncoming(old, next);
    }
    runningScene_ = next;
    // The scene a transition brought in is already on the stage.
    if (next && !next->isRunning()) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::tick(float dt) {
    if (ended_) {
        if (runningScene_ || !stack_.empty()) {
            tearDownScenes();
        }
        return;
    }
    if (!animating_) {
        return;
    }
    ++frames_;
    elapsed_ += dt;
    actionManager_->update(dt);
    scheduler_->update(dt);
    if (nextScene_) {
        setNextScene();
        releasePicturesLeftBehind();
    }
    drawScene();
}

bool Director::isStill() const {
    return !nextScene_ && !actionManager_->hasRunningActions();
}

void Director::drawScene() {
    if (!renderer_) {
        return;
    }
    renderer_->beginFrame();
    if (runningScene_) {
        runningScene_->visit(*renderer_, AffineTransform::identity());
    }
    renderer_->endFrame();
}

void Director::addBackKeyDelegate(BackKeyDelegate* delegate) {
    if (delegate &&
        std::find(backKeyDelegates_.begin(), backKeyDelegates_.end(), delegate) == backKeyDelegates_.end()) {
        backKeyDelegates_.push_back(delegate);
    }
}

void Director::removeBackKeyDelegate(BackKeyDelegate* delegate) {
    std::erase(backKeyDelegates_, delegate);
}

void Director::sendBackKey() {
    if (ended_ || dynamic_cast<TransitionScene*>(runningScene_.get()) || nextScene_) {
        return;
    }
    std::vector<BackKeyDelegate*> delegates = backKeyDelegates_;
    for (BackKeyDelegate* delegate : delegates) {
        // A handler may take another delegate off the stage; it is then not told.
        if (std::find(backKeyDelegates_.begin(), backKeyDelegates_.end(), delegate) ==
            backKeyDelegates_.end()) {
            continue;
        }
        Ptr<Ref> keep(dynamic_cast<Ref*>(delegate));
        delegate->keyBackClicked();
    }
}

} // namespace engine
