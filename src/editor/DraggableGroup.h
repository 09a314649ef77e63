#pragma once

#include "engine/Rect.h"
#include "engine/Sprite.h"

// One cell of the editor's palette: a colour that can be dragged onto the board while it is not on it.
class DraggableGroup {
public:
    DraggableGroup(int color, int remaining, engine::Rect rect, engine::Ptr<engine::Sprite> sprite);

    bool IsFree() const { return remaining > 0; }
    // The cell's picture follows it: faint while the colour is on the board.
    void SetRemaining(int n);

    int color;
    int remaining;     // 1 while the colour is not on the board, 0 when it is
    engine::Rect rect; // y measured from the top
    engine::Ptr<engine::Sprite> sprite;

    static constexpr unsigned char kFreeOpacity = 255;
    static constexpr unsigned char kUsedOpacity = 60;
};
