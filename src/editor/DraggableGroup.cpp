/*
 * Stores a palette cell's values and dims its sprite once none remain; a cell without a sprite
 * still keeps count.
 */
#include "editor/DraggableGroup.h"

DraggableGroup::DraggableGroup(int color_, int remaining_, engine::Rect rect_,
                               engine::Ptr<engine::Sprite> sprite_)
    : color(color_), remaining(remaining_), rect(rect_), sprite(std::move(sprite_)) {}

void DraggableGroup::SetRemaining(int n) {
    remaining = n;
    if (sprite)
        sprite->setOpacity(n > 0 ? kFreeOpacity : kUsedOpacity);
}
