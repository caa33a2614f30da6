/*
 * Draws the uninstaller's side picture and its buttons with cairo and returns them as JPEG bytes.
 * Both public functions go through render, which owns the surface and context and calls a paint
 * function between creating and encoding them. The paint functions work from back to front, so the
 * order of their calls decides what covers what.
 */
#include "tools/uninstaller_art.h"

#include "tools/art_drawing.h"
#include "tools/jpeg_writer.h"

#include <cairo.h>

#include <cmath>

namespace uninstaller_art {
namespace {

using art::Colour;
using art::rgb;

constexpr int Quality = 95;  // small pictures with lettering: keep the edges clean
constexpr int SideWidth = 189, SideHeight = 422;

template <typename Paint>
std::vector<std::uint8_t> render(int width, int height, Paint paint) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    paint(cr, width, height);
    // The context is finished before encoding, while the surface has to live until the encoder has
    // read it.
    cairo_destroy(cr);
    std::vector<std::uint8_t> jpeg = jpeg_writer::encode(surface, Quality);
    cairo_surface_destroy(surface);
    return jpeg;
}

void verticalGradient(cairo_t* cr, int width, int height, Colour top, Colour bottom) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(pattern, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(pattern, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    // Drops only this function's reference; the context holds its own for as long as the pattern
    // is its source.
    cairo_pattern_destroy(pattern);
}

// Rings spreading from a point, as sound spreads from a speaker.
void soundRings(cairo_t* cr, double x, double y) {
    for (int ring = 1; ring <= 4; ++ring) {
        // Opacity falls from 0.45 to 0.15 as the radius grows from 18 to 72. Each arc spans 45
        // degrees either side of rightwards.
        art::setColour(cr, rgb(255, 255, 255, 0.55 - ring * 0.1));
        cairo_set_line_width(cr, 3);
        cairo_arc(cr, x, y, 18.0 * ring, -M_PI / 4, M_PI / 4);
        cairo_stroke(cr);
    }
}

void speaker(cairo_t* cr, double x, double y) {
    art::fillRect(cr, x - 22, y - 10, 12, 20, rgb(250, 250, 250));
    cairo_move_to(cr, x - 10, y - 10);
    cairo_line_to(cr, x + 4, y - 24);
    cairo_line_to(cr, x + 4, y + 24);
    cairo_line_to(cr, x - 10, y + 10);
    cairo_close_path(cr);
    // No colour is set for the cone, so it takes the source current after the fillRect above.
    cairo_fill(cr);
    soundRings(cr, x + 6, y);
}

// The program's name written upwards along the picture.
void upwardName(cairo_t* cr, int height) {
    // The rotation turns the x axis upwards, starting at (28, 382) for a height of 422. Without
    // the restore, later drawing such as "goodbye" would be turned as well.
    cairo_save(cr);
    cairo_translate(cr, 28, height - 40);
    cairo_rotate(cr, -M_PI / 2);
    art::drawText(cr, 0, 0, "Parlomat", {"DejaVu Serif", 44, true}, rgb(255, 236, 160));
    cairo_restore(cr);
}

void paintSide(cairo_t* cr, int width, int height) {
    verticalGradient(cr, width, height, rgb(16, 32, 96), rgb(0, 112, 120));
    // Seven bars, 30 apart from y 170 to 350, with odd ones shifted right by 22; opacity rises
    // from 0.12 to 0.36.
    for (int i = 0; i < 7; ++i)
        art::fillRoundedRect(cr, 96 + (i % 2) * 22, 170 + i * 30, 60, 18, 9, rgb(255, 255, 255, 0.12 + 0.04 * i));
    speaker(cr, 120, 90);
    upwardName(cr, height);
    art::drawText(cr, 86, height - 34, "goodbye", {"DejaVu Sans", 18, false, true}, rgb(220, 240, 255));
}

struct ButtonLook {
    const char* label;
    int width;
    int height;
};

ButtonLook lookOf(Button button) {
    // A value other than Uninstall gets the Cancel look.
    return button == Button::Uninstall ? ButtonLook{"Uninstall", 91, 22} : ButtonLook{"Cancel", 96, 24};
}

// A raised button: light upper-left edges, dark lower-right ones, the label centred.
void paintButton(cairo_t* cr, const ButtonLook& look, bool hovered) {
    double w = look.width, h = look.height;
    // Each fill leaves a one-pixel edge of the one before. At width 91, column 90 stays dark,
    // column 0 white and column 89 grey, with the face on columns 1 to 88. Reordering the fills
    // would lose the edges.
    art::fillRect(cr, 0, 0, w, h, rgb(64, 64, 64));
    art::fillRect(cr, 0, 0, w - 1, h - 1, rgb(255, 255, 255));
    art::fillRect(cr, 1, 1, w - 2, h - 2, rgb(128, 128, 128));
    art::fillRect(cr, 1, 1, w - 3, h - 3, hovered ? rgb(200, 224, 255) : rgb(212, 208, 200));
    art::Font font{"Liberation Sans", 13, true};
    double textW = art::textWidth(cr, look.label, font);
    // Horizontal centring uses the measured text width; the vertical place assumes a text height
    // of 16, giving y 2 for height 22 and 3 for 24.
    art::drawText(cr, (w - textW) / 2, (h - 16) / 2 - 1, look.label, font, hovered ? rgb(0, 0, 160) : rgb(0, 0, 0));
}

}  // namespace

std::vector<std::uint8_t> sidePicture() {
    return render(SideWidth, SideHeight, paintSide);
}

std::vector<std::uint8_t> buttonPicture(Button button, bool hovered) {
    ButtonLook look = lookOf(button);
    // Capturing look by reference works because render calls the lambda before it returns.
    return render(look.width, look.height, [&](cairo_t* cr, int, int) { paintButton(cr, look, hovered); });
}

}  // namespace uninstaller_art
