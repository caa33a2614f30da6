#pragma once
// The decorative pictures: the tall help-page picture, the main-menu background, the small
// emblem and the Cyrillic text sample. Each paints the whole of a `w` x `h` surface.

#include <cairo.h>

namespace art {

void paintTallDecoration(cairo_t* cr, int w, int h);
void paintBackground(cairo_t* cr, int w, int h);
void paintEmblem(cairo_t* cr, int w, int h);
void paintCyrillicSample(cairo_t* cr, int w, int h);

}  // namespace art
