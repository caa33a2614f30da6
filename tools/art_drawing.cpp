/*
 * Wraps Cairo and Pango into one-call helpers for the painters. Drawing and measuring text build
 * the same Pango layout, so a width measured beforehand matches the text drawn later. Each filling
 * or text helper sets its own colour and leaves it as the context's current source.
 */
#include "tools/art_drawing.h"

#include <pango/pangocairo.h>

#include <numbers>
#include <string>

namespace art {
namespace {

// The caller owns the returned layout and must unref it.
PangoLayout* makeLayout(cairo_t* cr, std::string_view text, const Font& font) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.family);
    // An absolute size is in device units, so the font resolution does not change it; Pango counts
    // 1024 to the pixel.
    pango_font_description_set_absolute_size(description, font.pixels * PANGO_SCALE);
    pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    // A string_view need not end in a zero byte, but the length -1 makes Pango read up to one.
    std::string copy(text);
    pango_layout_set_text(layout, copy.c_str(), -1);
    return layout;
}

}  // namespace

Colour rgb(int r, int g, int b, double alpha) {
    return {r / 255.0, g / 255.0, b / 255.0, alpha};
}

void setColour(cairo_t* cr, Colour colour) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

void fillRect(cairo_t* cr, double x, double y, double w, double h, Colour colour) {
    setColour(cr, colour);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// Goes clockwise from the top right corner; Cairo joins the arcs with the straight sides. The
// radius must not exceed half the shorter side, or the arcs would overlap.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    constexpr double Quarter = std::numbers::pi / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -Quarter, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, Quarter);
    cairo_arc(cr, x + radius, y + h - radius, radius, Quarter, 2 * Quarter);
    cairo_arc(cr, x + radius, y + radius, radius, 2 * Quarter, 3 * Quarter);
    cairo_close_path(cr);
}

void fillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius, Colour colour) {
    setColour(cr, colour);
    roundedRect(cr, x, y, w, h, radius);
    cairo_fill(cr);
}

double drawText(cairo_t* cr, double x, double y, std::string_view text, const Font& font, Colour colour) {
    PangoLayout* layout = makeLayout(cr, text, font);
    setColour(cr, colour);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    g_object_unref(layout);
    return width;
}

double textWidth(cairo_t* cr, std::string_view text, const Font& font) {
    PangoLayout* layout = makeLayout(cr, text, font);
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    g_object_unref(layout);
    return width;
}

}  // namespace art
