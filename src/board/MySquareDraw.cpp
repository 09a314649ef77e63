/*
 * Stores a square's geometry and switches its two grid sprites so that they show in opposition.
 */
#include "board/MySquareDraw.h"

MySquareDraw::MySquareDraw(int square_, engine::Vec2 centre_, engine::Rect hitRect_)
    : square(square_), centre(centre_), hitRect(hitRect_) {}

// Either sprite may be null; visibility is set only where it differs.
void MySquareDraw::ShowCovered(bool covered) {
    if (gridSprite && gridSprite->isVisible() == covered)
        gridSprite->setVisible(!covered);
    if (filledSprite && filledSprite->isVisible() != covered)
        filledSprite->setVisible(covered);
}
