#pragma once
// The help illustrations: each a title strip naming a screen over a half-size sketch of that
// screen, laid out as the program draws it. Each paints the whole of a `w` x `h` surface.

#include <cairo.h>

namespace art {

void paintMenuSketch(cairo_t* cr, int w, int h);
void paintBrowserSketch(cairo_t* cr, int w, int h);
void paintEnglishRunSketch(cairo_t* cr, int w, int h);
void paintEnglishCorrectSketch(cairo_t* cr, int w, int h);
void paintNativeRunSketch(cairo_t* cr, int w, int h);
void paintNativeMistakeSketch(cairo_t* cr, int w, int h);
void paintListeningSketch(cairo_t* cr, int w, int h);
void paintEnglishNativeSketch(cairo_t* cr, int w, int h);
void paintEditorSketch(cairo_t* cr, int w, int h);         // caret shown
void paintEditorCaretOffSketch(cairo_t* cr, int w, int h);  // the same, caret hidden
void paintOptionsSketch(cairo_t* cr, int w, int h);         // blind accessibility selected
void paintOptionsVoiceSketch(cairo_t* cr, int w, int h);    // English voice 1 selected

}  // namespace art
