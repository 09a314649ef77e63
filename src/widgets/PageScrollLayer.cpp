/*
 * Lays pages side by side in one layer and moves the whole layer to bring one into view. A finger
 * drags the layer in touchMoved, and touchEnded turns the distance into a page number; the wheel
 * picks a neighbouring page. Both go through moveToPage, which sets currentPage at once and
 * animates the layer there. Pages count from 1, while getLayerNo and deleteLayer count children
 * from 0.
 */
#include "widgets/PageScrollLayer.h"

#include "engine/CallFuncN.h"
#include "engine/Director.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "engine/Touch.h"
#include "frame/TarnoUtil.h"

#include <algorithm>

using engine::Ptr;
using engine::Vec2;

Ptr<PageScrollLayer> PageScrollLayer::create(const std::vector<Ptr<engine::Layer>>& pages, int widthOffset,
                                             int firstPageX, bool singlePageSwipe, SenderCallback callback) {
    Ptr<PageScrollLayer> layer = engine::make<PageScrollLayer>();
    layer->callback = std::move(callback);
    layer->currentPage = 1;
    layer->lastNotifiedPage = 1;
    layer->singlePageSwipe = singlePageSwipe;
    layer->pageWidth = engine::Director::instance().getWinSize().width - static_cast<float>(widthOffset);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (!pages[i]) {
            continue;
        }
        pages[i]->setAnchorPoint(Vec2(0, 0));
        // With a 1000-wide window and widthOffset 200, pageWidth is 800 and pages start at
        // firstPageX plus 0, 800 and 1600. A null page leaves its slot empty.
        pages[i]->setPosition(static_cast<float>(firstPageX) + static_cast<float>(i) * layer->pageWidth, 0);
        layer->addChild(pages[i]);
    }
    layer->pageCount = static_cast<int>(pages.size());
    layer->setTouchPriority(0);
    layer->setSwallowsTouches(false);
    layer->setTouchEnabled(true);
    return layer;
}

engine::Node* PageScrollLayer::getLayerNo(int index) const {
    const auto& children = getChildren();
    if (index < 0 || static_cast<std::size_t>(index) >= children.size()) {
        return nullptr;
    }
    return children[static_cast<std::size_t>(index)].get();
}

void PageScrollLayer::deleteLayer(int index) {
    if (engine::Node* page = getLayerNo(index)) {
        removeChild(page, true);
        --pageCount;
    }
}

void PageScrollLayer::moveToPage(int page, float duration) {
    currentPage = page;
    // Page 1 rests at x = 0; page 3 at width 800 needs x = -1600.
    runChangePage(engine::MoveTo::create(duration, Vec2(-static_cast<float>(page - 1) * pageWidth, 0)));
}

void PageScrollLayer::runChangePage(engine::FiniteTimeAction* action) {
    Ptr<engine::FiniteTimeAction> keep(action);
    // Also drops the finishing call of a move still under way, so moveFinished runs only for the
    // latest one.
    stopAllActions();
    runAction(engine::Sequence::create(
        {action, engine::CallFuncN::create([this](engine::Node* node) { moveFinished(node); })}));
}

void PageScrollLayer::moveFinished(engine::Node*) {
    if (currentPage != lastNotifiedPage) {
        lastNotifiedPage = currentPage;
        notify();
    }
}

void PageScrollLayer::notify() {
    Ptr<PageScrollLayer> keepAlive(this);
    if (callback) {
        callback(this);
    }
}

float PageScrollLayer::touchX(engine::Touch* touch) const {
    Vec2 world = touch->getLocation();
    // Measured in the parent because this layer moves with the finger; its own coordinates would
    // shift beneath the touch.
    return getParent() ? getParent()->convertToNodeSpace(world).x : world.x;
}

bool PageScrollLayer::scrollWheel(engine::Vec2, engine::Vec2 delta) {
    for (const engine::Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    const float turn = delta.x != 0 ? delta.x : -delta.y;
    // The upper bound is at least 1 because std::clamp needs low <= high, even with no pages.
    const int page = std::clamp(currentPage + (turn > 0 ? 1 : turn < 0 ? -1 : 0), 1, std::max(pageCount, 1));
    if (!isRunning() || page == currentPage)
        return false;
    moveToPage(page, kPageMoveSeconds);
    return true;
}

bool PageScrollLayer::touchBegan(engine::Touch* touch) {
    touchStartX = static_cast<int>(touchX(touch));
    return true;
}

void PageScrollLayer::touchMoved(engine::Touch* touch) {
    stopAllActions();
    setPosition(static_cast<float>(1 - currentPage) * pageWidth +
                    (touchX(touch) - static_cast<float>(touchStartX)),
                0);
}

int PageScrollLayer::targetPage(int dx) const {
    float d = static_cast<float>(dx);
    int target = currentPage;
    // With a width of 900, a drag of -400 passes a third and goes one page on, -1000 two, -1400
    // three; exactly -300 stays. singlePageSwipe allows one at most.
    if (!singlePageSwipe && d < -1.5f * pageWidth) {
        target = currentPage + 3;
    } else if (!singlePageSwipe && d < -pageWidth) {
        target = currentPage + 2;
    } else if (d < -pageWidth / 3) {
        target = currentPage + 1;
    }
    if (!singlePageSwipe && d > 1.5f * pageWidth) {
        target = currentPage - 3;
    } else if (!singlePageSwipe && d > pageWidth) {
        target = currentPage - 2;
    } else if (d > pageWidth / 3) {
        target = currentPage - 1;
    }
    return TarnoUtil::EnsureBetween(target, 1, pageCount);
}

void PageScrollLayer::touchEnded(engine::Touch* touch) {
    int dx = static_cast<int>(touchX(touch)) - touchStartX;
    // Runs even for an unchanged page, to slide the layer back into place after a short drag.
    moveToPage(targetPage(dx), kPageMoveSeconds);
    // The callback hears of each release, whether or not the page changed; moveFinished may call
    // it again when the move ends on a new page.
    notify();
}
