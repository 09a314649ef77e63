#pragma once

#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Vec2.h"

// One square of a board: where it is and the two grid sprites that show whether a pipe covers it.
class MySquareDraw {
public:
    MySquareDraw(int square, engine::Vec2 centre, engine::Rect hitRect);

    int square;
    engine::Vec2 centre;  // view coordinates
    engine::Rect hitRect; // y measured downward from the top of the screen
    engine::Ptr<engine::Sprite> gridSprite;
    engine::Ptr<engine::Sprite> filledSprite;

    void ShowCovered(bool covered);
};
