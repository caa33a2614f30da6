#pragma once
// What the platform's own drawing code shares about bitmaps: the cairo surface behind each one
// and the Pango objects text is laid out with. Nothing above the platform layer includes this.

#include "platform/canvas.h"
#include "platform/ink_record.h"

#include <cairo.h>
#include <pango/pangocairo.h>

namespace canvas {

struct Surface {
    cairo_surface_t* image = nullptr;
    cairo_t* cr = nullptr;
    PangoLayout* layout = nullptr;  // made on first text use, reused for every text
    Font layoutFont;                // the font layout was last set to
    bool layoutFontSet = false;
    bool transparent = false;       // made transparent: drawing it does not hide what is under it
    std::vector<InkRecord> inks;    // only while ink is recorded
};

Surface& surfaceOf(Bitmap& bitmap);
cairo_surface_t* imageOf(const Bitmap& bitmap);  // null for a bitmap never made
cairo_t* contextOf(Bitmap& bitmap);
void setSourceColor(cairo_t* cr, Color color);

// How a bitmap's part lands on another: its origin at (x, y), scaled.
struct Transfer {
    Rect part;  // in the source's pixels
    int x = 0;
    int y = 0;
    double scaleX = 1;
    double scaleY = 1;
    bool opaque = true;  // replaces what was under it
};

// The ink recorder's notes; each does nothing unless ink is recorded.
void noteText(Surface& surface, const Rect& ink, std::string_view utf8);
void notePaint(Surface& surface, const Rect& area);
void noteTransfer(Surface& target, const Surface& source, const Transfer& how);

// Replaces the surface's image by a new opaque black one of the given size.
void replaceImage(Surface& surface, int width, int height);

}  // namespace canvas

namespace fonts {

// The Pango context all bitmaps lay text out with (antialiased, whole-pixel metrics).
PangoContext* layoutContext();

}  // namespace fonts
