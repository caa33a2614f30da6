#pragma once
// Off-screen drawing: bitmaps with the canvas state that painters set (font, brush, pen) and the
// operations they draw with. Colours are 0xRRGGBB. Text is drawn antialiased; a text drawn at
// (x, y) has the top-left corner of its line box at (x, y).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace canvas {

using Color = std::uint32_t;

constexpr Color rgb(int red, int green, int blue) {
    return static_cast<Color>((red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF));
}

constexpr Color clBlack = 0x000000;
constexpr Color clMaroon = 0x800000;
constexpr Color clGreen = 0x008000;
constexpr Color clOlive = 0x808000;
constexpr Color clNavy = 0x000080;
constexpr Color clPurple = 0x800080;
constexpr Color clTeal = 0x008080;
constexpr Color clGray = 0x808080;
constexpr Color clSilver = 0xC0C0C0;
constexpr Color clRed = 0xFF0000;
constexpr Color clLime = 0x00FF00;
constexpr Color clYellow = 0xFFFF00;
constexpr Color clBlue = 0x0000FF;
constexpr Color clFuchsia = 0xFF00FF;
constexpr Color clAqua = 0x00FFFF;
constexpr Color clWhite = 0xFFFFFF;

constexpr int DefaultCharset = 1;

// A font as painters choose it. The size is kept as the em size in pixels: a size in points is
// that em at 96 dpi, a height in pixels is the em itself.
struct Font {
    std::string name;  // family, resolved through fontconfig; empty means the default face
    double emPixels = 40.0 / 3;  // 10 points
    Color color = clBlack;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int charset = DefaultCharset;  // the font character-set code the options choose
};

void setSize(Font& font, int points);
void setHeight(Font& font, int pixels);
int sizeInPoints(const Font& font);

enum class BrushStyle { Solid, Clear };
struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Color color = clWhite;
};

enum class PenStyle { Solid, Clear };
struct Pen {
    PenStyle style = PenStyle::Solid;
    Color color = clBlack;
    int width = 1;
};

struct Canvas {
    Font font;
    Brush brush;
    Pen pen;
};

// The drawing surface itself; opaque to everything above the platform layer.
struct Surface;
struct SurfaceDeleter {
    void operator()(Surface* surface) const;
};

// An owning 32-bit image. A new or resized bitmap is opaque black; a default-constructed one is
// empty (0 x 0) until it is resized.
struct Bitmap {
    Canvas canvas;
    std::unique_ptr<Surface, SurfaceDeleter> surface;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The part two rectangles share; an empty one when they do not meet.
Rect common(const Rect& a, const Rect& b);
bool isEmpty(const Rect& r);

Bitmap makeBitmap(int width, int height);
// A bitmap that starts fully transparent, for pieces drawn over other pictures.
Bitmap makeTransparentBitmap(int width, int height);
// Keeps the bitmap untouched when it already has the size.
void resize(Bitmap& bitmap, int width, int height);
int width(const Bitmap& bitmap);
int height(const Bitmap& bitmap);
// The colour at a pixel; clBlack outside the bitmap.
Color pixel(const Bitmap& bitmap, int x, int y);

// Until the clip is lifted, drawing reaches only the pixels inside these rectangles (their union),
// and a drawing that lies wholly outside them costs nothing: a painter run again for the parts
// that changed leaves the rest of the bitmap as it was.
void setClip(Bitmap& bitmap, const std::vector<Rect>& parts);
void clearClip(Bitmap& bitmap);

// Shapes, with the platform's pixel conventions: a rectangle covers left..right-1 and
// top..bottom-1; the brush fills it and the pen outlines it.
void fillRect(Bitmap& bitmap, const Rect& rect);  // brush only
void rectangle(Bitmap& bitmap, const Rect& rect);
// The corners are quarters of an ellipse cornerWidth wide and cornerHeight high.
void roundRect(Bitmap& bitmap, const Rect& rect, int cornerWidth, int cornerHeight);
// A straight line with the pen; the end point itself is not drawn.
void line(Bitmap& bitmap, int x1, int y1, int x2, int y2);

// Copies source with its top-left corner at (x, y).
void draw(Bitmap& target, int x, int y, const Bitmap& source);
// Replaces the pixels under the source with its own, transparency and all: for whole pictures,
// where blending would only cost time.
void copy(Bitmap& target, int x, int y, const Bitmap& source);
// Copies only the part of source that lies in `part` (source coordinates), as draw would.
void drawPart(Bitmap& target, int x, int y, const Bitmap& source, const Rect& part);
// Scales source over the whole of rect (fast filter: the background and help pages use it).
void stretchDraw(Bitmap& target, const Rect& rect, const Bitmap& source);

// Text in the canvas font. 8-bit texts are bytes of the system code page; with a solid brush
// the text's box is filled with the brush colour first.
void textOut(Bitmap& bitmap, int x, int y, std::string_view ansi);
void textOut(Bitmap& bitmap, int x, int y, std::u16string_view text);
void textOutUtf8(Bitmap& bitmap, int x, int y, std::string_view text);
int textWidth(Bitmap& bitmap, std::string_view ansi);
int textWidth(Bitmap& bitmap, std::u16string_view text);
int textWidthUtf8(Bitmap& bitmap, std::string_view text);
// The height of one line in the canvas font.
int textHeight(Bitmap& bitmap);
// How wide the text's line is, and how far below the point it is drawn at its ink begins and ends.
struct TextExtent {
    int width = 0;
    int inkTop = 0;
    int inkBottom = 0;
};
TextExtent textExtent(Bitmap& bitmap, std::string_view ansi);
TextExtent textExtent(Bitmap& bitmap, std::u16string_view text);
TextExtent textExtentUtf8(Bitmap& bitmap, std::string_view text);

// The longest prefix, in characters (bytes of the 8-bit text, code units of the UTF-16 text),
// that is at most maxWidth pixels wide; the whole length when everything fits.
int fitLength(Bitmap& bitmap, std::string_view ansi, int maxWidth);
int fitLength(Bitmap& bitmap, std::u16string_view text, int maxWidth);

// The family that fontconfig actually gives for the canvas font ("Liberation Serif" for
// "times new roman" on a usual system).
std::string resolvedFamily(Bitmap& bitmap);

}  // namespace canvas
