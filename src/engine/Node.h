#pragma once

#include "engine/AffineTransform.h"
#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Touch;

// A callback run by the scheduler; the argument is the time since its previous run, in seconds.
using ScheduleFn = std::function<void(float)>;

// Scheduler constant: repeat until unscheduled.
inline constexpr unsigned kRepeatForever = 0xffffffffu - 1;

// The scene-graph element: a transform, appearance, children, actions and timers.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Ptr<Node> create();
    Node();
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- Transform -------------------------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    // Fractions of the content size: (0, 0) lower-left, (0.5, 0.5) centre.
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    // When set the anchor still centres scale and rotation but no longer shifts the position.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }

    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    // The x scale; meaningful as "the" scale when both are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // --- Identity --------------------------------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // An integer attached by the owner (scenes carry one for the screen history).
    void setUserValue(int value) { userValue_ = value; }
    int getUserValue() const { return userValue_; }

    // --- Appearance ------------------------------------------------------------------------------
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the parent's displayed opacity when the parent cascades.
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Recomputes the displayed values from the parent's and passes them on where cascading.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(Color3B parentColor);

    // --- Children --------------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // cleanup stops the child's actions and timers (and those of its subtree).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    // Children in drawing order: ascending z, equal z in order of arrival.
    const std::vector<Ptr<Node>>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void reorderChild(Node* child, int zOrder);
    void setLocalZOrder(int zOrder);
    int getLocalZOrder() const { return zOrder_; }
    int getZOrder() const { return zOrder_; }

    // --- Stage -----------------------------------------------------------------------------------
    // Called when the node (through its scene) becomes part of the running scene; children follow.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and timers here and in the whole subtree.
    virtual void cleanup();

    // --- Coordinates -----------------------------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's coordinates.
    Rect boundingBox() const;

    // --- Actions ---------------------------------------------------------------------------------
    // Starts the action on this node; it runs while the node is on the stage. Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- Timers ----------------------------------------------------------------------------------
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Runs fn every interval seconds (every frame for 0), first after delay, repeat + 1 times in all
    // (kRepeatForever: until unscheduled). Scheduling an existing key again keeps the time it has
    // waited and takes the new interval, repeat count and delay.
    void schedule(const std::string& key, ScheduleFn fn, float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0);
    void scheduleOnce(const std::string& key, ScheduleFn fn, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- Drawing ---------------------------------------------------------------------------------
    // Draws the subtree: children with negative z, this node, then the others. Invisible nodes draw
    // nothing of their subtree.
    virtual void visit(Renderer& renderer, const AffineTransform& parentWorld);
    // Draws this node alone; world maps content coordinates to the view.
    virtual void draw(Renderer& renderer, const AffineTransform& world);

protected:
    void sortChildrenIfNeeded() const;
    void setParent(Node* parent) { parent_ = parent; }
    void detachChild(Node* child, std::size_t index, bool cleanup);

private:
    bool isSelfOrAncestorOf(const Node* node) const;
    template <class Fn> void passStageCallToChildren(Fn fn);
    void expectNoStageCallUnderway() const;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchor_ = false;

    int tag_ = kInvalidTag;
    void* userData_ = nullptr;
    int userValue_ = 0;

    std::uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    Node* parent_ = nullptr;
    mutable std::vector<Ptr<Node>> children_;
    mutable bool childrenDirty_ = false;
    int zOrder_ = 0;
    std::uint64_t arrival_ = 0;
    bool running_ = false;
    // Set while the parent takes this node out, so its own exit calls cannot start a second removal.
    bool leavingParent_ = false;
    // Above 0 while onEnter, onExit or a transition call is being passed on to the children.
    int passingStageCall_ = 0;
};

} // namespace engine
