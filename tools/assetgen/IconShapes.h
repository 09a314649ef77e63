#pragma once

#include <cairo.h>

namespace assetgen {

// The symbols of the game's icons as filled shapes in a 100 × 100 box; the caller sets the source
// colour and the transform. Each function leaves nothing on the path.
class IconShapes {
public:
    static void undo(cairo_t* cr);
    static void reset(cairo_t* cr);
    static void nextLevel(cairo_t* cr);
    static void levelSelect(cairo_t* cr);
    static void home(cairo_t* cr);
    static void help(cairo_t* cr);
    static void save(cairo_t* cr);
    static void settings(cairo_t* cr);
    static void sound(cairo_t* cr);
    static void music(cairo_t* cr);
    static void back(cairo_t* cr);
    static void chevronDown(cairo_t* cr);
    static void chevronLeft(cairo_t* cr);
    static void chevronRight(cairo_t* cr);
    static void lock(cairo_t* cr);
    static void menu(cairo_t* cr);
    static void cross(cairo_t* cr);
    static void share(cairo_t* cr);
    static void play(cairo_t* cr);
    static void tick(cairo_t* cr);
    static void starMark(cairo_t* cr);
    static void plus(cairo_t* cr);
};

} // namespace assetgen
