#pragma once
// What the platform's own drawing code shares about bitmaps: the cairo surface behind each one
// and the Pango objects text is laid out with. Nothing above the platform layer includes this.

#include "platform/canvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

namespace canvas {

struct Surface {
    cairo_surface_t* image = nullptr;
    cairo_t* cr = nullptr;
    PangoLayout* layout = nullptr;  // made on first text use, reused for every text
    Font layoutFont;                // the font layout was last set to
    bool layoutFontSet = false;
};

Surface& surfaceOf(Bitmap& bitmap);
cairo_surface_t* imageOf(const Bitmap& bitmap);  // null for a bitmap never made
cairo_t* contextOf(Bitmap& bitmap);
void setSourceColor(cairo_t* cr, Color color);

// Replaces the surface's image by a new opaque black one of the given size.
void replaceImage(Surface& surface, int width, int height);

}  // namespace canvas

namespace fonts {

// The Pango context all bitmaps lay text out with (antialiased, whole-pixel metrics).
PangoContext* layoutContext();

}  // namespace fonts
