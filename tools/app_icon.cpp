/*
 * Paints the icon back to front into a new Cairo surface: blue square, white bubble, letters, then
 * yellow sound arcs. Shapes use 256-unit coordinates, and one scale set at the start fits them to
 * the requested size.
 */
#include "tools/app_icon.h"

#include "tools/art_drawing.h"

#include <numbers>

namespace app_icon {
namespace {

// Drawn on a 256-unit square, scaled to the size asked for.
constexpr double Unit = 256;

void bubble(cairo_t* cr) {
    art::fillRoundedRect(cr, 28, 48, 150, 112, 28, art::rgb(255, 255, 255));
    cairo_move_to(cr, 62, 150);
    cairo_line_to(cr, 48, 200);
    cairo_line_to(cr, 104, 156);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void soundWaves(cairo_t* cr) {
    art::setColour(cr, art::rgb(255, 204, 0));
    cairo_set_line_width(cr, 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The arcs centre on (166, 104), level with the bubble's middle at 48 + 112 / 2, and open 45
    // degrees either side of rightwards.
    for (double radius : {34.0, 62.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 166, 104, radius, -std::numbers::pi / 4, std::numbers::pi / 4);
        cairo_stroke(cr);
    }
}

}  // namespace

cairo_surface_t* render(int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size / Unit, size / Unit);
    art::fillRoundedRect(cr, 8, 8, 240, 240, 44, art::rgb(24, 48, 140));
    bubble(cr);
    art::Font font{"DejaVu Sans", 76, true};
    double width = art::textWidth(cr, "Ab", font);
    // 103 is the bubble's middle, 28 + 150 / 2, so the letters stay centred whatever their
    // measured width.
    art::drawText(cr, 103 - width / 2, 52, "Ab", font, art::rgb(24, 48, 140));
    soundWaves(cr);
    cairo_destroy(cr);
    return surface;
}

}  // namespace app_icon
