/*
 * Keeps the scene tree and passes stage calls, appearance and drawing down through it. A parent
 * holds its children by counted pointers, and each child points back until it is detached or the
 * parent dies. Transform setters only store values, and matrices are computed on demand; displayed
 * opacity and colour are instead pushed down whenever they change. Timers and actions live in the
 * Director's scheduler and action manager, keyed by node, and run only while the node is on the
 * stage. Stage calls can run code that edits the tree, so loops over children work on copies.
 */
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Assert.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

#include <algorithm>

namespace engine {

namespace {
// Global arrival counter: ties in z-order keep the order in which children were added or reordered.
std::uint64_t nextArrival = 0;

// The leading control character keeps this key apart from the readable names passed to schedule().
const std::string kUpdateKey = "\x01update";

// Treats 255 as one and rounds down: 200 scaled by 128 is 25600 / 255 = 100, and scaling by 255
// changes nothing.
std::uint8_t scaleByte(std::uint8_t value, std::uint8_t by) {
    return static_cast<std::uint8_t>(static_cast<unsigned>(value) * by / 255u);
}
} // namespace

Ptr<Node> Node::create() {
    return make<Node>();
}

Node::Node() = default;

Node::~Node() {
    // A child may outlive its parent when something else holds it, and would be left with a
    // dangling parent pointer.
    for (auto& child : children_) {
        child->setParent(nullptr);
    }
}

// --- Transform -----------------------------------------------------------------------------------

void Node::setPosition(Vec2 p) {
    position_ = p;
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
}

void Node::setScale(float s) {
    setScale(s, s);
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

// --- Appearance ----------------------------------------------------------------------------------

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    // 255 is the neutral factor, used without a parent or when the parent does not cascade.
    std::uint8_t parentOpacity = 255;
    if (parent_ && parent_->isCascadeOpacityEnabled()) {
        parentOpacity = parent_->getDisplayedOpacity();
    }
    updateDisplayedOpacity(parentOpacity);
}

void Node::setColor(Color3B color) {
    color_ = color;
    Color3B parentColor = Color3B::white();
    if (parent_ && parent_->isCascadeColorEnabled()) {
        parentColor = parent_->getDisplayedColor();
    }
    updateDisplayedColor(parentColor);
}

void Node::setCascadeOpacityEnabled(bool on) {
    cascadeOpacity_ = on;
    // Turning the cascade off must also reach the children, because their displayed values still
    // have this node's opacity multiplied in; 255 takes it out again.
    for (auto& child : children_) {
        child->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
    }
}

void Node::setCascadeColorEnabled(bool on) {
    cascadeColor_ = on;
    for (auto& child : children_) {
        child->updateDisplayedColor(on ? displayedColor_ : Color3B::white());
    }
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // The product of the whole cascading chain: an opacity of 128 under a parent displayed at 128
    // shows as 128 * 128 / 255 = 64. The node's own opacity_ is kept, so it can be recomputed when
    // the parent changes.
    displayedOpacity_ = scaleByte(opacity_, parentOpacity);
    // The push stops at a node that does not cascade, since its children do not depend on this
    // value.
    if (cascadeOpacity_) {
        for (auto& child : children_) {
            child->updateDisplayedOpacity(displayedOpacity_);
        }
    }
}

void Node::updateDisplayedColor(Color3B parentColor) {
    displayedColor_ = Color3B(scaleByte(color_.r, parentColor.r), scaleByte(color_.g, parentColor.g),
                              scaleByte(color_.b, parentColor.b));
    if (cascadeColor_) {
        for (auto& child : children_) {
            child->updateDisplayedColor(displayedColor_);
        }
    }
}

// --- Children ------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // The child keeps the z-order and tag it already has. Null is let through here so that the
    // three-argument overload reports it.
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    // Adding twice, under two parents or into a cycle would corrupt the tree.
    if (!ENGINE_ASSERT(child != nullptr, "addChild: no child") ||
        !ENGINE_ASSERT(child->parent_ == nullptr, "addChild: the child already has a parent") ||
        !ENGINE_ASSERT(!child->isSelfOrAncestorOf(this), "addChild: the child is this node or an ancestor of it")) {
        return;
    }
    children_.emplace_back(child);
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    // The newest arrival number places the child after its siblings of equal z-order once the list
    // is sorted.
    child->arrival_ = nextArrival++;
    child->setParent(this);
    childrenDirty_ = true;
    // The child may have been coloured while it had no parent, so its displayed values are
    // recomputed for the new one.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    // A child joining a running parent has missed the parent's stage calls and gets both now. This
    // comes last, so that its handlers find it fully linked, with the right parent and appearance.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

bool Node::isSelfOrAncestorOf(const Node* node) const {
    // Climbs from the given node to the root, counting the node itself, which also catches adding
    // a node to itself.
    for (; node; node = node->parent_) {
        if (node == this) {
            return true;
        }
    }
    return false;
}

void Node::expectNoStageCallUnderway() const {
    // A child's stage call may add children (they get their own calls as they arrive), but taking
    // one away while the parent is still calling them would leave the subtree half on the stage.
    // Release builds skip the children that left and go on.
    ENGINE_ASSERT(passingStageCall_ == 0, "a child left its parent while the parent passed a stage call on");
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    expectNoStageCallUnderway();
    // Keep the child alive through its exit calls, which may drop other references to it.
    Ptr<Node> keep(child);
    // Makes removeChild return early if an exit handler asks to remove this same child, which
    // would otherwise start a second detachment inside the first.
    child->leavingParent_ = true;
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the timers and actions stay registered, paused by onExit, and resume if the
    // node enters the stage again.
    if (cleanup) {
        child->cleanup();
    }
    child->leavingParent_ = false;
    child->setParent(nullptr);
    // The exit calls may have changed the list; find the child again.
    if (index >= children_.size() || children_[index].get() != child) {
        // The index was taken before the handlers ran. They may have added or removed siblings or
        // caused a sort, and erasing by the old index would drop the wrong child.
        auto it = std::find(children_.begin(), children_.end(), child);
        if (it == children_.end()) {
            return;
        }
        index = static_cast<std::size_t>(it - children_.begin());
    }
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this || child->leavingParent_) {
        return;
    }
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    if (!children_.empty()) {
        expectNoStageCallUnderway();
    }
    std::vector<Ptr<Node>> old;
    // The list is emptied before any handler runs. A handler that tries to remove one of these
    // children finds nothing to erase, and a child added by a handler goes into the new list and
    // survives.
    old.swap(children_);
    for (auto& child : old) {
        if (child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->setParent(nullptr);
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) {
        // The parent may hold the last reference, in which case this node is destroyed during the
        // call; nothing after it may touch a member.
        parent_->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only. When several share a tag, the first in the current list order
    // is returned, and that order can change with the next sort.
    for (const auto& child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) {
        return;
    }
    // Lower z-order comes first, then earlier arrival. Additions and reorderings just mark the
    // list dirty, so a batch of them costs one sort at the next use.
    std::stable_sort(children_.begin(), children_.end(), [](const Ptr<Node>& a, const Ptr<Node>& b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Ptr<Node>>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) {
        return;
    }
    child->zOrder_ = zOrder;
    // A fresh arrival number moves the child behind all siblings of the same z-order in the list,
    // so it is drawn over them, even when the z-order itself is unchanged.
    child->arrival_ = nextArrival++;
    childrenDirty_ = true;
}

void Node::setLocalZOrder(int zOrder) {
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        // Without a parent there is no list to sort; the value is kept for an addChild that names
        // no z-order.
        zOrder_ = zOrder;
    }
}

// --- Stage ---------------------------------------------------------------------------------------

// Calls fn on each child of a snapshot, so that children added by the calls do not upset the loop.
template <class Fn> void Node::passStageCallToChildren(Fn fn) {
    // The copy also holds a reference to each child, so none is destroyed while the loop still has
    // to reach it.
    std::vector<Ptr<Node>> snapshot = getChildren();
    // A counter rather than a flag, because one stage call can start another on the same node
    // before it ends.
    ++passingStageCall_;
    for (auto& child : snapshot) {
        // An earlier call in this loop may have taken the child away; its stage state is then no
        // longer this node's concern.
        if (child->parent_ == this) {
            fn(*child);
        }
    }
    --passingStageCall_;
}

void Node::onEnter() {
    // Set before the children are called, so that addChild enters a child arriving during the
    // loop, which the snapshot does not contain.
    running_ = true;
    passStageCallToChildren([](Node& child) {
        // Skips a child that addChild has already entered, so that it is not entered twice.
        if (!child.running_) {
            child.onEnter();
        }
    });
    // Timers and actions added while off the stage were registered as paused; they start only
    // after the children have entered.
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    passStageCallToChildren([](Node& child) { child.onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    passStageCallToChildren([](Node& child) { child.onExitTransitionDidStart(); });
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so that a child added by one of their handlers is not
    // entered under a node that is leaving.
    running_ = false;
    passStageCallToChildren([](Node& child) {
        if (child.running_) {
            child.onExit();
        }
    });
}

void Node::cleanup() {
    // Discards timers and actions for the whole subtree for good, where onExit merely pauses them.
    stopAllActions();
    unscheduleAllSelectors();
    // A copy: stopping the actions may run code that changes the children.
    std::vector<Ptr<Node>> snapshot = children_;
    for (auto& child : snapshot) {
        child->cleanup();
    }
}

// --- Coordinates ---------------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    // With position (100, 50), size 40 x 20 and anchor (0.5, 0.5), the node's corner lands at (80,
    // 40). When the anchor is ignored for position, the origin becomes (120, 60) and the corner
    // lands at (100, 50), while scaling and rotation still turn around the centre.
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = ignoreAnchor_ ? position_ + anchor : position_;
    // Place the anchor at the position, then scale and rotate around it.
    AffineTransform t = AffineTransform::translation(origin.x, origin.y);
    if (rotation_ != 0) {
        t = t.concat(AffineTransform::rotationClockwise(rotation_));
    }
    if (scaleX_ != 1 || scaleY_ != 1) {
        t = t.concat(AffineTransform::scaling(scaleX_, scaleY_));
    }
    return t.concat(AffineTransform::translation(-anchor.x, -anchor.y));
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor's transform goes on the outside, so a point passes through this node's
    // transform first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) {
        t = p->nodeToParentTransform().concat(t);
    }
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::boundingBox() const {
    // The result is in the parent's coordinates and covers this node's content size only; children
    // that reach beyond it are not counted.
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- Actions -------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action) {
        // The last argument starts the action paused when the node is off the stage, and onEnter
        // resumes it.
        Director::instance().getActionManager().addAction(action, this, !running_);
    }
    return action;
}

void Node::stopAllActions() {
    Director::instance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::instance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::instance().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::instance().getActionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::instance().getActionManager().numberOfRunningActionsInTarget(this);
}

// --- Timers --------------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    // The call goes to the virtual update(), so a subclass only has to override that. Scheduling
    // goes through the common path, paused while off the stage.
    schedule(kUpdateKey, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

void Node::update(float) {}

void Node::schedule(const std::string& key, ScheduleFn fn, float interval, unsigned repeat, float delay) {
    Director::instance().getScheduler().schedule(this, key, std::move(fn), interval, repeat, delay,
                                                 !running_);
}

void Node::scheduleOnce(const std::string& key, ScheduleFn fn, float delay) {
    schedule(key, std::move(fn), 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    Director::instance().getScheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().getScheduler().isScheduled(this, key);
}

void Node::unscheduleAllSelectors() {
    Director::instance().getScheduler().unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    Director::instance().getScheduler().pauseTarget(this);
    Director::instance().getActionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Director::instance().getScheduler().resumeTarget(this);
    Director::instance().getActionManager().resumeTarget(this);
}

// --- Drawing -------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    // Hides the whole subtree, since the children are visited only from here.
    if (!visible_) {
        return;
    }
    AffineTransform world = parentWorld.concat(nodeToParentTransform());
    sortChildrenIfNeeded();
    // Children may change while drawing (a label building its glyphs); draw from a snapshot.
    std::vector<Ptr<Node>> snapshot = children_;
    std::size_t i = 0;
    // The list is sorted, so the children below zero come first and are drawn behind this node;
    // the index then carries on with the rest. With children at -1, 0 and 3 the order is -1, this
    // node, 0, 3.
    for (; i < snapshot.size() && snapshot[i]->zOrder_ < 0; ++i) {
        snapshot[i]->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < snapshot.size(); ++i) {
        snapshot[i]->visit(renderer, world);
    }
}

// A plain node draws nothing and serves to group and transform its children.
void Node::draw(Renderer&, const AffineTransform&) {}

} // namespace engine
