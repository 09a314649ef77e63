#pragma once

#include "engine/Layer.h"

#include <string>

namespace engine {

enum class ScrollDirection { Horizontal, Vertical, Both };

// A clipped window (the view size) onto a larger container that the finger drags. The container's
// offset is its position inside the view: (0, 0) puts its lower-left corner at the view's lower-left
// corner, so a tall container shows its top with an offset of (0, viewHeight − contentHeight).
// Children added to the scroll view go into the container. It takes targeted touches at priority 0
// without swallowing, so buttons inside still see the touch (and ignore it once it travelled).
class ScrollView : public Layer {
public:
    static Ptr<ScrollView> create(Size viewSize = Size(200, 200), Node* container = nullptr);
    ScrollView(Size viewSize, Node* container);

    void setViewSize(Size size);
    Size getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_.get(); }
    void setContainer(Node* container);

    // The size of the container (the view size is getViewSize and the node's own bounds).
    void setContentSize(Size size) override;
    Size getContentSize() const;

    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setDirection(ScrollDirection direction) { direction_ = direction; }
    ScrollDirection getDirection() const { return direction_; }
    // Bounceable views may be dragged past their ends and spring back; others stop at the ends.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    bool isDragging() const { return dragging_; }
    // The current touch has moved the content.
    bool isTouchMoved() const { return touchMoved_; }

    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    // Moves the content by a share of the view per notch, in the directions the view scrolls.
    bool scrollWheel(Vec2 location, Vec2 delta) override;

    void visit(Renderer& renderer, const AffineTransform& parentWorld) override;

private:
    Vec2 clampOffset(Vec2 offset) const;
    bool isInsideView(Vec2 viewPoint) const;
    void decelerate(float dt);
    void relocateContainer(bool animated);

    Size viewSize_;
    Ptr<Node> container_;
    ScrollDirection direction_ = ScrollDirection::Both;
    bool bounceable_ = true;
    bool dragging_ = false, touchMoved_ = false;
    int touchId_ = -1;
    Vec2 scrollDistance_;
};

} // namespace engine
