/*
 * Tests each axis only against the edge the planet drifts toward, one radius beyond it.
 */
#include "widgets/MyPlanet.h"

bool MyPlanet::hasLeft(float windowWidth, float windowHeight) const {
    float x = getPositionX(), y = getPositionY();
    return (dx > 0 && x > radius + windowWidth) || (dx < 0 && x < -radius) ||
           (dy > 0 && y > radius + windowHeight) || (dy < 0 && y < -radius);
}
