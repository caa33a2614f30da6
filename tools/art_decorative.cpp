/*
 * Paints four decorative pictures with Cairo, each starting with a fill of the whole surface and
 * laying translucent or solid shapes over it. Gradients, glows and sine waves are small helpers
 * that set their own source or use the colour and line width the caller has set. Where shapes look
 * random, their places come from a seeded generator, so the order in which its numbers are drawn
 * is part of the picture.
 */
#include "tools/art_decorative.h"

#include "tools/art_drawing.h"

#include <cmath>
#include <numbers>

namespace art {
namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

void verticalGradient(cairo_t* cr, int w, int h, Colour top, Colour bottom) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(pattern, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(pattern, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

// A soft round glow fading to nothing at `radius`.
void glow(cairo_t* cr, double x, double y, double radius, Colour colour) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, colour.r, colour.g, colour.b, colour.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, pattern);
    cairo_arc(cr, x, y, radius, 0, TwoPi);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

// A fixed scatter of points, the same on every build.
struct Scatter {
    unsigned state;
    double next() {
        // Unsigned arithmetic wraps, which the generator relies on. Bits 8 to 23 become a number
        // from 0 to 1, both included: seed 77 first gives 42439 / 65535, about 0.648.
        state = state * 1103515245u + 12345u;
        return ((state >> 8) & 0xFFFF) / 65535.0;
    }
};

// `period` is the distance per radian, not per wave: 70 repeats about every 440 units. The curve
// is made of straight pieces 4 units wide and stroked with the caller's colour and line width.
void horizontalWave(cairo_t* cr, int w, double y, double amplitude, double period, double phase) {
    cairo_move_to(cr, 0, y + amplitude * std::sin(phase));
    for (int x = 4; x <= w; x += 4) cairo_line_to(cr, x, y + amplitude * std::sin(x / period + phase));
    cairo_stroke(cr);
}

void verticalWave(cairo_t* cr, int h, double x, double amplitude, double period, double phase) {
    cairo_move_to(cr, x + amplitude * std::sin(phase), 0);
    for (int y = 4; y <= h; y += 4) cairo_line_to(cr, x + amplitude * std::sin(y / period + phase), y);
    cairo_stroke(cr);
}

}  // namespace

// Dark and without sharp detail, so that it stays calm when stretched to any window and the
// grey menu labels stand out on it.
void paintBackground(cairo_t* cr, int w, int h) {
    verticalGradient(cr, w, h, rgb(14, 18, 46), rgb(4, 6, 18));
    glow(cr, 0.25 * w, 0.35 * h, 0.5 * w, rgb(40, 70, 130, 0.35));
    glow(cr, 0.8 * w, 0.7 * h, 0.45 * w, rgb(70, 40, 110, 0.3));
    glow(cr, 0.55 * w, 0.12 * h, 0.3 * w, rgb(20, 90, 100, 0.22));
    Scatter scatter{2024};
    for (int i = 0; i < 18; ++i) {
        // Each glow takes four numbers in a fixed order: x, y, radius, then opacity. An extra draw
        // or a swapped one would move all the glows after it.
        double x = scatter.next() * w, y = scatter.next() * h, r = 8 + scatter.next() * 30;
        glow(cr, x, y, r, rgb(150, 180, 255, 0.05 + 0.05 * scatter.next()));
    }
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 4; ++i) {
        setColour(cr, rgb(120, 160, 230, 0.06));
        horizontalWave(cr, w, h * (0.55 + 0.08 * i), 14 + 4 * i, 70 + 12 * i, i * 0.9);
    }
}

// Letters of many alphabets drifting down a column of sound waves.
void paintTallDecoration(cairo_t* cr, int w, int h) {
    verticalGradient(cr, w, h, rgb(20, 46, 88), rgb(8, 10, 40));
    cairo_set_line_width(cr, 3);
    const Colour waves[] = {rgb(90, 200, 220, 0.3), rgb(150, 120, 230, 0.25), rgb(230, 200, 120, 0.2)};
    for (int i = 0; i < 3; ++i) {
        setColour(cr, waves[i]);
        verticalWave(cr, h, w * (0.3 + 0.2 * i), 40 - 8 * i, 60 + 15 * i, i * 1.7);
    }
    const char* letters[] = {"A", "ж", "é", "ß", "Ł", "b", "Я", "ñ", "ø", "C", "ü", "Ω"};
    Scatter scatter{77};
    for (int i = 0; i < 12; ++i) {
        double size = 50 + scatter.next() * 60;
        // Counts a letter as 0.6 of its size wide and leaves 20 units at each side. At width 305
        // and size 88.9, x runs from 20 to about 231.7.
        double x = 20 + scatter.next() * (w - 40 - size * 0.6);
        // Dividing by 12.0 keeps the fraction: a height of 992 spaces the letters about 82.7
        // apart.
        drawText(cr, x, i * (h / 12.0), letters[i], {"DejaVu Serif", size, true},
                 rgb(255, 255, 255, 0.15 + 0.2 * scatter.next()));
    }
}

// A speech bubble with a letter and the waves of a voice.
void paintEmblem(cairo_t* cr, int w, int h) {
    verticalGradient(cr, w, h, rgb(30, 60, 140), rgb(10, 20, 70));
    fillRoundedRect(cr, 12, 22, 72, 58, 16, rgb(245, 245, 250));
    setColour(cr, rgb(245, 245, 250));
    // The tail starts at y 78, two units inside the bubble's lower edge at 80, so no gap shows
    // between them.
    cairo_move_to(cr, 28, 78);
    cairo_line_to(cr, 22, 100);
    cairo_line_to(cr, 46, 78);
    cairo_fill(cr);
    drawText(cr, 33, 26, "A", {"Liberation Serif", 46, true}, rgb(20, 40, 120));
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        setColour(cr, rgb(120, 220, 255, 0.9 - 0.2 * i));
        // drawText leaves a current point behind, and cairo_arc would join it to the arc's start
        // with a line.
        cairo_new_path(cr);
        // Radii 14, 25 and 36 around (84, 51), the middle of the bubble's right edge.
        cairo_arc(cr, 84, 51, 14 + 11 * i, -0.7, 0.7);
        cairo_stroke(cr);
    }
}

// Cyrillic text, shrunk until it fits the width.
void paintCyrillicSample(cairo_t* cr, int w, int h) {
    fillRect(cr, 0, 0, w, h, rgb(0, 0, 128));
    const char* text = "Привет, мир!";
    // The loop goes down in half-pixel steps until 4 units stay free at each side. It stops at 6
    // pixels even if the text is still too wide.
    Font font{"DejaVu Sans", 18};
    while (font.pixels > 6 && textWidth(cr, text, font) > w - 8) font.pixels -= 0.5;
    double x = (w - textWidth(cr, text, font)) / 2;
    // Takes the line as 1.2 times the font size: at 18 pixels and height 30 the text starts at
    // 4.2.
    drawText(cr, x, (h - font.pixels * 1.2) / 2, text, font, rgb(255, 255, 255));
}

}  // namespace art
