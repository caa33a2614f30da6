#pragma once
// What the platform's own drawing code shares about bitmaps: the cairo surface behind each one
// and the Pango objects text is laid out with. Nothing above the platform layer includes this.

#include "platform/canvas.h"
#include "platform/ink_record.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <pixman.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace canvas {

// One drawing into a bitmap as its record of changes keeps it: everything the result depends on
// (the operation, its arguments, the canvas state, the text, the source picture's content) and
// the pixels it may have touched.
struct Drawing {
    std::string what;
    Rect area;
    // Where every pixel is replaced by an opaque one, whatever was there before.
    std::array<Rect, 2> replaces{};
};

// What was drawn into a bitmap since it was last shown. Incomplete when something changed it that
// the record cannot tell (a new size, pixels written directly, too many drawings).
struct Frame {
    std::uint64_t bitmap = 0;  // which bitmap: the id of its surface
    std::vector<Drawing> drawings;
    bool complete = false;
};

// The last copy of a picture into a bitmap and the areas drawn since: the same copy again need
// only put back those areas, since the rest still holds that picture's pixels.
struct LastCopy {
    std::string what;  // the copy's drawing key; empty when nothing is known
    std::vector<Rect> drawnSince;
};

// Texts laid out once and kept with their lines: a painter draws and measures the same texts on
// every frame, and laying out (shaping) is the dearest part of drawing one.
struct LaidOutText {
    PangoLayout* layout = nullptr;
    std::uint64_t lastUse = 0;
};

struct LaidOutTexts {
    std::unordered_map<std::string, LaidOutText> byKey;  // the font's face, then the text
    std::uint64_t uses = 0;
};

struct Surface {
    cairo_surface_t* image = nullptr;
    cairo_t* cr = nullptr;
    pixman_image_t* pixels = nullptr;  // the image's pixels for plain fills and copies; made when first used
    PangoLayout* layout = nullptr;  // made on first text use, reused for texts measured once
    Font layoutFont;                // the font layout was last set to
    bool layoutFontSet = false;
    LaidOutTexts laidOut;           // the texts drawn and measured again and again
    bool transparent = false;       // made transparent: drawing it does not hide what is under it
    std::vector<InkRecord> inks;    // only while ink is recorded
    std::uint64_t id = 0;       // never the same for two surfaces of one process
    std::uint64_t content = 0;  // new with every change: a source picture's pixels by number
    bool recording = false;     // a window shows the bitmap: its drawings are recorded
    Frame frame;
    LastCopy lastCopy;
    std::vector<Rect> clip;  // empty: the whole bitmap is drawn on
    bool cairoClipped = false;  // the clip is set on cr too (saved state to restore)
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

// Whether a drawing that touches at most `area` reaches a pixel inside the clip.
bool reachesClip(const Surface& surface, const Rect& area);

// Replaces the surface's image by a new opaque black one of the given size.
void replaceImage(Surface& surface, int width, int height);

// Replaces the pixels of target under `part` of source (source coordinates) placed at (x, y).
void copyPart(Bitmap& target, int x, int y, const Bitmap& source, const Rect& part);

// The record of changes (canvas_changes.cpp). Every drawing operation notes itself; `what` is
// completed with the part of the canvas state that it draws with.
enum class DrawsWith { Nothing, BrushAndPen, FontAndBrush };
void noteDrawing(Bitmap& target, std::string what, Rect area, DrawsWith state, std::array<Rect, 2> replaces = {});
// Pixels written other than by drawing, or a new image.
void noteRawChange(Surface& surface);
// The start of a drawing's `what`: its kind and numbers.
std::string drawingKey(char kind, std::initializer_list<int> numbers);
// The areas drawn since the last copy into the surface when that copy was drawn as `what`
// (nullopt otherwise); the last copy is forgotten.
std::optional<std::vector<Rect>> takeDrawnSinceCopy(Surface& surface, const std::string& what);
// The drawings since the last call, and a new record begun; the first call starts recording.
Frame takeFrame(const Bitmap& bitmap);
// The key of a source picture's pixels in `what`.
std::string contentKey(const Bitmap& source);

}  // namespace canvas

namespace fonts {

// The Pango context all bitmaps lay text out with (antialiased, whole-pixel metrics).
PangoContext* layoutContext();

}  // namespace fonts
