#pragma once
// Drawing helpers shared by the picture painters: colours, filled shapes and text through Pango.

#include <cairo.h>

#include <string_view>

namespace art {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

// From 0..255 components, as the screens name their colours.
Colour rgb(int r, int g, int b, double alpha = 1);

void setColour(cairo_t* cr, Colour colour);
void fillRect(cairo_t* cr, double x, double y, double w, double h, Colour colour);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void fillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius, Colour colour);

struct Font {
    const char* family = "Liberation Serif";
    double pixels = 16;  // em height
    bool bold = false;
    bool italic = false;
};

// Draws one line of text with the top-left corner of its line box at (x, y); returns its width.
double drawText(cairo_t* cr, double x, double y, std::string_view text, const Font& font, Colour colour);
double textWidth(cairo_t* cr, std::string_view text, const Font& font);

// A point size of the screens (at 96 dpi) as an em height in pixels.
constexpr double points(double size) {
    return size * 96 / 72;
}

}  // namespace art
