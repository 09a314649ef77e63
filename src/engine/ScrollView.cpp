/*
 * Moves a container node behind a clipping rectangle in answer to drags, wheel notches and direct
 * calls. A drag writes the container's position and keeps its latest step in scrollDistance_; the
 * release schedules decelerate, which repeats that step in shrinking form and then has
 * relocateContainer pull the container back within its limits. Both the decelerate timer and the
 * tagged move action shift the container by themselves, so a new touch or wheel step stops both
 * before taking over.
 */
#include "engine/ScrollView.h"

#include "engine/MoveTo.h"
#include "engine/Renderer.h"
#include "engine/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr const char* kDecelerateKey = "scrollview.decelerate";
// Applied once per run of decelerate: a step of 10 points shrinks to 9.5, then 9.025, and falls to
// kStopSpeed or less on the 45th run.
constexpr float kDecelerationRate = 0.95f;
constexpr float kStopSpeed = 1.0f;
constexpr float kBounceDuration = 0.15f;
constexpr float kWheelShareOfView = 0.15f;
// Marks the move started by setContentOffset, so it can be stopped without touching the
// container's other actions.
constexpr int kRelocateActionTag = 0x5c011;

} // namespace

Ptr<ScrollView> ScrollView::create(Size viewSize, Node* container) {
    return make<ScrollView>(viewSize, container);
}

ScrollView::ScrollView(Size viewSize, Node* container) {
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0, 0));
    setContainer(container ? container : Node::create().get());
    setViewSize(viewSize);
    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(true);
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    // Node's version is named explicitly: this class's override would resize the container instead
    // of the view.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container)
        return;
    if (container_)
        Node::removeChild(container_, true);
    container_ = container;
    container_->setIgnoreAnchorPointForPosition(false);
    // With the anchor at the lower-left corner the container's position is the content offset
    // itself, which the clamping arithmetic relies on.
    container_->setAnchorPoint(Vec2(0, 0));
    Layer::addChild(container_, 0, kInvalidTag);
}

void ScrollView::setContentSize(Size size) {
    if (container_)
        container_->setContentSize(size);
}

Size ScrollView::getContentSize() const {
    return container_ ? container_->getContentSize() : Size();
}

void ScrollView::addChild(Node* child, int zOrder, int tag) {
    if (child == container_.get() || !container_)
        Layer::addChild(child, zOrder, tag);
    else
        container_->addChild(child, zOrder, tag);
}

// A view 200 high over content 500 high allows y from -300 (top shown) to 0 (bottom shown).
// Content 120 high gives 80 for both limits, so clamping pins it to the top edge. Scale counts:
// content 100 wide at scale 3 is treated as 300.
Vec2 ScrollView::minContainerOffset() const {
    Size c = getContentSize();
    float x = viewSize_.width - c.width * container_->getScaleX();
    float y = viewSize_.height - c.height * container_->getScaleY();
    // Content narrower than the view stays at the left; content lower than the view at the top.
    return Vec2(std::min(x, 0.0f), y);
}

Vec2 ScrollView::maxContainerOffset() const {
    Vec2 min = minContainerOffset();
    return Vec2(0, std::max(min.y, 0.0f));
}

Vec2 ScrollView::clampOffset(Vec2 offset) const {
    // std::clamp needs lo <= hi: lo.x is at most 0 while hi.x is 0, and hi.y is never below lo.y.
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return Vec2(std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y));
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    // Stopped even for a direct placement, as a move still running would overwrite the position.
    // The offset itself is not clamped here; callers that want the limits kept clamp it first.
    container_->stopActionByTag(kRelocateActionTag);
    if (!animated) {
        container_->setPosition(offset);
        return;
    }
    Ptr<Action> move = MoveTo::create(kBounceDuration, offset);
    move->setTag(kRelocateActionTag);
    container_->runAction(move);
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

bool ScrollView::isInsideView(Vec2 viewPoint) const {
    if (!isRunning())
        return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    Vec2 p = convertToNodeSpace(viewPoint);
    return Rect(Vec2(), viewSize_).containsPoint(p);
}

bool ScrollView::scrollWheel(Vec2 location, Vec2 delta) {
    if (dragging_ || !isInsideView(location))
        return false;
    // Turning the wheel towards the player reads on: the content moves up, or to the left.
    const float stepX = viewSize_.width * kWheelShareOfView, stepY = viewSize_.height * kWheelShareOfView;
    // One notch in a view 400 high is 60 points: a delta.y of -1 raises the offset by 60.
    Vec2 move(-delta.x * stepX, -delta.y * stepY);
    if (direction_ == ScrollDirection::Vertical) {
        move.x = 0;
    } else if (direction_ == ScrollDirection::Horizontal) {
        // Most wheels only turn one way: on a sideways view that way scrolls sideways.
        if (move.x == 0)
            move.x = delta.y * stepX;
        move.y = 0;
    }
    const Vec2 from = getContentOffset();
    const Vec2 to = clampOffset(from + move);
    // At the end of the range the wheel is reported as unused and a running coast is left alone.
    if (to == from)
        return false;
    unschedule(kDecelerateKey);
    setContentOffset(to);
    return true;
}

bool ScrollView::touchBegan(Touch* touch) {
    if (dragging_ || !isInsideView(touch->getLocation()))
        return false;
    unschedule(kDecelerateKey);
    container_->stopActionByTag(kRelocateActionTag);
    dragging_ = true;
    touchMoved_ = false;
    touchId_ = touch->getId();
    scrollDistance_ = Vec2();
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    if (!dragging_ || touch->getId() != touchId_)
        return;
    Vec2 now = convertToNodeSpace(touch->getLocation());
    Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
    Vec2 delta = now - before;
    if (direction_ == ScrollDirection::Vertical)
        delta.x = 0;
    else if (direction_ == ScrollDirection::Horizontal)
        delta.y = 0;
    // An event without movement along the allowed axes does not count as a move and keeps the
    // previous step for coasting.
    if (delta == Vec2())
        return;
    touchMoved_ = true;
    scrollDistance_ = delta;
    Vec2 offset = getContentOffset() + delta;
    container_->setPosition(bounceable_ ? offset : clampOffset(offset));
}

void ScrollView::touchEnded(Touch* touch) {
    if (!dragging_ || touch->getId() != touchId_)
        return;
    dragging_ = false;
    touchId_ = -1;
    // Coasting runs on the scheduler, so a view that is not on the stage stays where it was left.
    if (touchMoved_)
        schedule(kDecelerateKey, [this](float dt) { decelerate(dt); });
    else
        relocateContainer(true);
}

void ScrollView::touchCancelled(Touch* touch) {
    if (touch->getId() != touchId_)
        return;
    dragging_ = false;
    touchId_ = -1;
    relocateContainer(true);
}

void ScrollView::decelerate(float) {
    Vec2 offset = getContentOffset() + scrollDistance_;
    Vec2 clamped = clampOffset(offset);
    container_->setPosition(bounceable_ ? offset : clamped);
    scrollDistance_ = scrollDistance_ * kDecelerationRate;
    bool stopped = std::fabs(scrollDistance_.x) <= kStopSpeed && std::fabs(scrollDistance_.y) <= kStopSpeed;
    // A bounceable view goes at most one coasting step further out before this ends the coast and
    // springs it back; other views already sit at the clamped offset.
    if (stopped || !(offset == clamped)) {
        unschedule(kDecelerateKey);
        relocateContainer(true);
    }
}

void ScrollView::relocateContainer(bool animated) {
    Vec2 offset = getContentOffset();
    Vec2 clamped = clampOffset(offset);
    if (!(offset == clamped))
        setContentOffset(clamped, animated);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (!isVisible())
        return;
    AffineTransform world = parentWorld.concat(nodeToParentTransform());
    renderer.pushClip(world.apply(Rect(Vec2(), viewSize_)));
    // visit takes the parent's transform, so world serves the clip alone.
    Layer::visit(renderer, parentWorld);
    renderer.popClip();
}

} // namespace engine
