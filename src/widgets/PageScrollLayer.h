#pragma once

#include "engine/FiniteTimeAction.h"
#include "engine/Layer.h"
#include "widgets/SenderCallback.h"

#include <vector>

// A row of equally wide pages that follows the finger horizontally and snaps to a page on release,
// chosen from the length of the swipe. It takes every touch without swallowing, so the page contents
// still see it and tell a tap from a swipe themselves.
class PageScrollLayer : public engine::Layer {
public:
    static engine::Ptr<PageScrollLayer> create(const std::vector<engine::Ptr<engine::Layer>>& pages,
                                               int widthOffset, int firstPageX, bool singlePageSwipe,
                                               SenderCallback callback);
    template <class T>
    static engine::Ptr<PageScrollLayer> create(const std::vector<engine::Ptr<engine::Layer>>& pages,
                                               int widthOffset, int firstPageX, bool singlePageSwipe,
                                               T* receiver, void (T::*callback)(engine::Ref*)) {
        return create(pages, widthOffset, firstPageX, singlePageSwipe, BindSender(receiver, callback));
    }

    // Page index + 1.
    engine::Node* getLayerNo(int index) const;
    // The other pages keep their places.
    void deleteLayer(int index);
    void moveToPage(int page, float duration);
    void runChangePage(engine::FiniteTimeAction* action);
    void moveFinished(engine::Node* node);

    int getCurrentPage() const { return currentPage; }
    int getPageCount() const { return pageCount; }
    float getPageWidth() const { return pageWidth; }
    int getLastNotifiedPage() const { return lastNotifiedPage; }
    bool isSinglePageSwipe() const { return singlePageSwipe; }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    // One page on per notch towards the player (or to the right), one back the other way.
    bool scrollWheel(engine::Vec2 location, engine::Vec2 delta) override;

    static constexpr float kPageMoveSeconds = 0.3f;

private:
    float touchX(engine::Touch* touch) const;
    int targetPage(int dx) const;
    void notify();

    int currentPage = 1;
    int pageCount = 0;
    bool singlePageSwipe = true;
    SenderCallback callback;
    float pageWidth = 0;
    int lastNotifiedPage = 1;
    int touchStartX = 0;
};
