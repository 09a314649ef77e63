/*
 * Paints the panels, list entries, level tiles, progress dots and slider parts of the menus.
 * glassPanel supplies the common frame for several of them, while tiles and the slider knob
 * combine a shadow with a glossy fill. Painters work from the width and height passed in but use
 * fixed margins, so one painter can serve pictures of different shapes with equal corners. Shadow
 * callbacks have to paint their shape, whereas the callbacks given to glossyFill only build a
 * path. levelTile and dot do not paint themselves but return a painter set up with their
 * arguments.
 */
#include "PanelPainter.h"

#include "Colour.h"
#include "IconPainter.h"
#include "IconShapes.h"
#include "ShapeKit.h"

#include <cmath>

namespace assetgen {
namespace {

const Colour glass = Colour::bytes(16, 24, 54);
const Colour rim = Colour::bytes(120, 170, 255);

// Dark translucent glass with a light rim: the common look of every panel.
void glassPanel(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha,
                double rimWidth) {
    // One path for both shadow and body keeps them aligned. The shadow falls outside the given
    // rectangle, so callers leave a margin, larger at the bottom.
    auto path = [&](cairo_t* g) { ShapeKit::roundedRect(g, x, y, w, h, radius); };
    ShapeKit::shadow(
        cr,
        [&](cairo_t* g) {
            path(g);
            cairo_fill(g);
        },
        0, rimWidth * 1.5, rimWidth * 3, palette::black.withAlpha(0.45));
    path(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, y, 0, y + h);
    glass.shade(0.12).addStop(body, 0, alpha);
    glass.shade(-0.3).addStop(body, 1, alpha);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // A stroke is centred on its path, so moving the path in by half the rim width puts the rim's
    // outer edge exactly on the panel's edge. The radius shrinks by the same amount to keep the
    // corners concentric.
    ShapeKit::roundedRect(cr, x + rimWidth / 2, y + rimWidth / 2, w - rimWidth, h - rimWidth,
                          radius - rimWidth / 2);
    cairo_set_line_width(cr, rimWidth);
    rim.withAlpha(0.85).use(cr);
    cairo_stroke(cr);
    // A thin inner highlight. For a rim width of 7 the rim fills the first 7 units, and this line,
    // 2.8 wide, lies 14 units in, leaving a gap of 5.6. The radius must be larger than twice the
    // rim width.
    ShapeKit::roundedRect(cr, x + rimWidth * 2, y + rimWidth * 2, w - rimWidth * 4, h - rimWidth * 4,
                          radius - rimWidth * 2);
    cairo_set_line_width(cr, rimWidth * 0.4);
    palette::white.withAlpha(0.18).use(cr);
    cairo_stroke(cr);
}

void paintDialogFrame(cairo_t* cr, double w, double h) {
    // Leaves 14 units at the sides, 10 at the top and 20 at the bottom, where the shadow needs the
    // most room.
    glassPanel(cr, 14, 10, w - 28, h - 30, 70, 0.94, 7);
}

void paintRoundedDark(cairo_t* cr, double w, double h) {
    // The inset of 3 leaves room for the outer half of the 2.5 wide stroke, which would otherwise
    // be cut off at the picture's border.
    ShapeKit::roundedRect(cr, 3, 3, w - 6, h - 6, 40);
    palette::black.withAlpha(0.42).use(cr);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    palette::white.withAlpha(0.12).use(cr);
    cairo_stroke(cr);
}

void paintStatsBox(cairo_t* cr, double w, double h) {
    glassPanel(cr, 12, 10, w - 24, h - 28, 60, 0.92, 6);
    // The header row sits above a thin divider.
    cairo_rectangle(cr, 70, 132, w - 140, 3);
    palette::white.withAlpha(0.22).use(cr);
    cairo_fill(cr);
}

void paintPauseBackground(cairo_t* cr, double w, double h) {
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, w, 0);
    glass.shade(-0.2).addStop(body, 0, 0.97);
    glass.shade(0.08).addStop(body, 1, 0.95);
    // Fills the picture right up to its borders with no margin or shadow. The colours change only
    // from left to right, so its rows are all alike.
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // The panel's open edge on the right.
    cairo_pattern_t* edge = cairo_pattern_create_linear(w - 14, 0, w, 0);
    rim.addStop(edge, 0, 0);
    rim.addStop(edge, 1, 0.9);
    cairo_rectangle(cr, w - 14, 0, 14, h);
    cairo_set_source(cr, edge);
    cairo_fill(cr);
    cairo_pattern_destroy(edge);
}

// Centred on the panel's top edge: the lower half lies on the panel, the upper half over the screen.
void paintPauseTop(cairo_t* cr, double w, double h) {
    cairo_pattern_t* glow = cairo_pattern_create_linear(0, 0, 0, h);
    rim.addStop(glow, 0, 0);
    rim.addStop(glow, 0.46, 0.5);
    // The bright line peaks at half height, y = 40 in a picture 80 high. The close stops on either
    // side make it narrow, and the outer ones fade it out at both borders.
    palette::white.addStop(glow, 0.5, 0.95);
    rim.addStop(glow, 0.56, 0.5);
    rim.addStop(glow, 1, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

// The lit band behind the play button: a dark veil with soft upper and lower edges...
void paintBoxFill(cairo_t* cr, double w, double h) {
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, h);
    glass.addStop(band, 0, 0);
    // The soft edges take 6% of the height, 28.8 units at a height of 480. All columns are the
    // same, so the picture can be stretched sideways without a visible change.
    glass.addStop(band, 0.06, 0.62);
    glass.shade(-0.2).addStop(band, 0.5, 0.7);
    glass.addStop(band, 0.94, 0.62);
    glass.addStop(band, 1, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
}

// ...and the bright lines along those edges, drawn with the lightening blend.
void paintBoxOutline(cairo_t* cr, double w, double h) {
    // At a height of 480 the lines are centred at 21.6 and 458.4, within the soft edges of
    // paintBoxFill. The two pictures must keep the same height for the lines to fit. Each line
    // needs 14 units on either side, so the height has to be at least 312.
    for (double y : {h * 0.045, h * 0.955}) {
        cairo_pattern_t* line = cairo_pattern_create_linear(0, y - 14, 0, y + 14);
        palette::cyan.addStop(line, 0, 0);
        palette::white.addStop(line, 0.5, 1);
        palette::cyan.addStop(line, 1, 0);
        cairo_rectangle(cr, 0, y - 14, w, 28);
        cairo_set_source(cr, line);
        cairo_fill(cr);
        cairo_pattern_destroy(line);
    }
}

// White, because the game tints it with the pack's colour.
void paintBanner(cairo_t* cr, double w, double h) {
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, h);
    // The first and last stops have alpha 0, so the banner fades out at the top and bottom instead
    // of ending in a hard edge.
    palette::white.addStop(body, 0, 0);
    palette::white.addStop(body, 0.08, 0.95);
    Colour::bytes(220, 220, 220).addStop(body, 0.5, 0.9);
    Colour::bytes(160, 160, 160).addStop(body, 0.9, 0.92);
    palette::white.addStop(body, 1, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    cairo_rectangle(cr, 0, h * 0.16, w, 4);
    // Taking off the line's own height of 4 mirrors the upper line: at a height of 180 they cover
    // 28.8 to 32.8 and 147.2 to 151.2.
    cairo_rectangle(cr, 0, h * 0.84 - 4, w, 4);
    palette::white.use(cr);
    cairo_fill(cr);
}

void paintLevelPlate(cairo_t* cr, double w, double h) {
    // Serves both the wide portrait plate and the taller landscape one; only the straight parts
    // between the corners differ.
    glassPanel(cr, 10, 8, w - 20, h - 24, 46, 0.85, 5);
}

void facePath(cairo_t* g, double w, double h) {
    // Must match the rectangle and radius that paintGroupBackground passes to glassPanel, or the
    // highlight no longer lies on the edge of the group's panel.
    ShapeKit::roundedRect(g, 14, 12, w - 28, h - 32, 60);
}

void paintGroupBackground(cairo_t* cr, double w, double h) {
    glassPanel(cr, 14, 12, w - 28, h - 32, 60, 0.9, 6);
    // A well for the pack's planet icon at the left.
    cairo_pattern_t* well = cairo_pattern_create_radial(110, h / 2 - 8, 20, 110, h / 2 - 8, 105);
    palette::black.addStop(well, 0, 0.45);
    palette::black.addStop(well, 1, 0);
    ShapeKit::circle(cr, 110, h / 2 - 8, 105);
    cairo_set_source(cr, well);
    cairo_fill(cr);
    cairo_pattern_destroy(well);
}

void paintGroupHighlight(cairo_t* cr, double w, double h) {
    ShapeKit::shadow(
        cr,
        [&](cairo_t* g) {
            facePath(g, w, h);
            // Only the outline is given to the shadow, and without an offset, so the white glow
            // spreads evenly to both sides of the edge.
            cairo_set_line_width(g, 18);
            cairo_stroke(g);
        },
        0, 0, 10, palette::white.withAlpha(0.9));
    facePath(cr, w, h);
    palette::white.withAlpha(0.25).use(cr);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    palette::white.use(cr);
    cairo_stroke(cr);
}

// A small planet for the pack list; white so that the pack's colour tints it.
void planetIcon(cairo_t* cr, double s, bool locked) {
    const double c = s / 2, r = s * 0.30;
    // The gradient starts in a small circle up and to the left of the centre, which makes the disc
    // look like a ball lit from there. At a size of 200 the highlight is at (76, 76) and the
    // ball's radius is 60.
    cairo_pattern_t* body = cairo_pattern_create_radial(c - r * 0.4, c - r * 0.4, r * 0.1, c, c, r);
    palette::white.addStop(body, 0);
    Colour::bytes(200, 200, 200).addStop(body, 0.7);
    Colour::bytes(120, 120, 120).addStop(body, 1);
    ShapeKit::circle(cr, c, c, r);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // The ring passes in front of the lower half.
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.3);
    // With y pointing down, angles 0 to pi give the lower half. The circle is first flattened to
    // 0.3, then tilted with its right end up, then moved to the centre. At a radius of 88 against
    // 60 the ring sticks out on both sides.
    cairo_arc(cr, 0, 0, s * 0.44, 0, M_PI);
    // Restoring before the stroke keeps the ring equally thick all round.
    cairo_restore(cr);
    cairo_set_line_width(cr, s * 0.05);
    palette::white.use(cr);
    cairo_stroke(cr);
    // The badge covers the lower right of the planet. At a size of 200 the lock fills the square
    // from (104, 100) to (192, 188), the tick a smaller one from (112, 108).
    if (locked)
        IconPainter::drawIcon(cr, IconShapes::lock, s * 0.52, s * 0.5, s * 0.44, palette::white);
    else
        IconPainter::drawIcon(cr, IconShapes::tick, s * 0.56, s * 0.54, s * 0.38, palette::white);
}

Painter levelTile(Colour colour, IconPainter::Shape mark, Colour markColour) {
    // Copies the arguments, because the painter runs long after levelTile has returned.
    return [=](cairo_t* cr, double w, double h) {
        auto path = [&](cairo_t* g) { ShapeKit::roundedRect(g, 16, 12, w - 32, h - 34, 40); };
        ShapeKit::shadow(
            cr,
            [&](cairo_t* g) {
                path(g);
                cairo_fill(g);
            },
            0, 6, 8, palette::black.withAlpha(0.5));
        // The two limits, 12 and h - 22, are the top and bottom of the tile's rectangle and have
        // to follow it when its margins change.
        ShapeKit::glossyFill(cr, path, 12, h - 22, colour, 3);
        // A null mark leaves the tile plain, and its colour is then unused. For a 240 x 240 tile
        // the icon covers (144, 140) to (216, 212), inside the lower right corner, which ends at
        // (224, 218).
        if (mark)
            IconPainter::drawIcon(cr, mark, w - 96, h - 100, 72, markColour);
    };
}

Painter dot(bool lit) {
    return [lit](cairo_t* cr, double w, double) {
        const double c = w / 2;
        if (lit) {
            ShapeKit::shadow(
                cr,
                [&](cairo_t* g) {
                    ShapeKit::circle(g, c, c, w * 0.3);
                    cairo_fill(g);
                },
                0, 0, w * 0.08, palette::cyan.withAlpha(0.9));
            ShapeKit::circle(cr, c, c, w * 0.3);
            palette::white.use(cr);
            cairo_fill(cr);
        } else {
            // The smaller disc makes up for the stroke around it: at a width of 61, 17.1 plus half
            // of the 3.05 wide line gives 18.6, close to the 18.3 of a lit dot. The two states
            // therefore look the same size.
            ShapeKit::circle(cr, c, c, w * 0.28);
            palette::black.withAlpha(0.6).use(cr);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, w * 0.05);
            palette::white.withAlpha(0.45).use(cr);
            cairo_stroke(cr);
        }
    };
}

void paintSliderTrack(cairo_t* cr, double w, double h) {
    // The radius is half the groove's height, which makes the ends fully round: 12 for a groove 24
    // high in a picture 60 high.
    ShapeKit::roundedRect(cr, 6, h * 0.3, w - 12, h * 0.4, h * 0.2);
    cairo_pattern_t* groove = cairo_pattern_create_linear(0, h * 0.3, 0, h * 0.7);
    palette::black.addStop(groove, 0, 0.8);
    glass.shade(0.2).addStop(groove, 1, 0.8);
    cairo_set_source(cr, groove);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so it can be released here, before the
    // outline is stroked with a new source.
    cairo_pattern_destroy(groove);
    cairo_set_line_width(cr, 3);
    rim.withAlpha(0.7).use(cr);
    cairo_stroke(cr);
}

void paintSliderKnob(cairo_t* cr, double w, double) {
    // Only the width is used, for both coordinates, so the picture has to be square. At 120 the
    // knob has a radius of 48, and the 12 units around it leave room for the shadow.
    const double c = w / 2, r = w * 0.4;
    auto path = [&](cairo_t* g) { ShapeKit::circle(g, c, c, r); };
    ShapeKit::shadow(
        cr,
        [&](cairo_t* g) {
            path(g);
            cairo_fill(g);
        },
        0, 4, 6, palette::black.withAlpha(0.5));
    ShapeKit::glossyFill(cr, path, c - r, c + r, palette::cyan, 3);
}

} // namespace

void PanelPainter::addTo(std::vector<ImageRecipe>& images) {
    images.push_back({"dialog_frame.png", 600, 450, ImageSet::Scaled, paintDialogFrame});
    images.push_back({"rounded_dark.png", 300, 150, ImageSet::Scaled, paintRoundedDark});
    images.push_back({"stats_box.png", 1000, 480, ImageSet::Scaled, paintStatsBox});
    images.push_back({"pause_background.png", 400, 400, ImageSet::Scaled, paintPauseBackground});
    images.push_back({"pause_background_top.png", 400, 80, ImageSet::Scaled, paintPauseTop});
    images.push_back({"box_fill.png", 32, 480, ImageSet::Scaled, paintBoxFill});
    // Same size as box_fill.png, as the two are laid over one another, but marked for the
    // lightening blend.
    images.push_back({"box_outline.png", 32, 480, ImageSet::Scaled, paintBoxOutline, true});
    images.push_back({"select_level_banner.png", 512, 180, ImageSet::Scaled, paintBanner});
    images.push_back({"level_portrait.png", 720, 170, ImageSet::Scaled, paintLevelPlate});
    images.push_back({"level_landscape.png", 400, 230, ImageSet::Scaled, paintLevelPlate});
    images.push_back({"group_background.png", 900, 310, ImageSet::Scaled, paintGroupBackground});
    // Has to keep the size of group_background.png, since both painters derive the panel's outline
    // from the width and height.
    images.push_back({"group_highlight.png", 900, 310, ImageSet::Scaled, paintGroupHighlight});
    // The lambda adapts planetIcon, which takes one size and a flag, to the painter signature; the
    // picture is square, so its width is enough.
    images.push_back({"group_locked.png", 200, 200, ImageSet::Scaled,
                      [](cairo_t* cr, double w, double) { planetIcon(cr, w, true); }});
    images.push_back({"group_unlocked.png", 200, 200, ImageSet::Scaled,
                      [](cairo_t* cr, double w, double) { planetIcon(cr, w, false); }});
    images.push_back(
        {"level_normal.png", 240, 240, ImageSet::Scaled, levelTile(Colour::bytes(48, 82, 170), nullptr, {})});
    images.push_back({"level_passed.png", 240, 240, ImageSet::Scaled,
                      levelTile(Colour::bytes(40, 140, 90), IconShapes::tick, palette::white)});
    images.push_back({"level_perfect.png", 240, 240, ImageSet::Scaled,
                      levelTile(Colour::bytes(196, 140, 20), IconShapes::starMark, palette::white)});
    // An odd size: the half-size file is rounded up to 31 pixels, while the painter still works in
    // units of 61.
    images.push_back({"progress_black.png", 61, 61, ImageSet::Scaled, dot(false)});
    images.push_back({"progress_white.png", 61, 61, ImageSet::Scaled, dot(true)});
    images.push_back({"slider_track.png", 800, 60, ImageSet::Scaled, paintSliderTrack});
    images.push_back({"slider_knob.png", 120, 120, ImageSet::Scaled, paintSliderKnob});
}

} // namespace assetgen
