/*
 * Shrinks a text until it fits the space between its drawing point and the edges of its room. The
 * wrappers Ansi, Wide and Utf8 give one set of templates the right measuring and drawing calls.
 * fit looks the size up by a key of font, space and text, and calls measureFit only when it is
 * new. fitFont leaves the font at the size found, whereas the drawing functions put the caller's
 * size back. The remembered sizes are kept in static maps whose entries are never removed.
 */
#include "parlomat/ui/fitted_text.h"

#include "parlomat/testfiles/rules/file_names.h"

#include <cmath>
#include <string>
#include <unordered_map>

namespace ui {
namespace {

// The three kinds of text the canvas draws: 8-bit, UTF-16 and UTF-8.
struct Ansi {
    std::string_view text;
    canvas::TextExtent extent(canvas::Bitmap& bitmap) const { return canvas::textExtent(bitmap, text); }
    void draw(canvas::Bitmap& bitmap, int x, int y) const { canvas::textOut(bitmap, x, y, text); }
    std::string_view bytes() const { return text; }
};

struct Wide {
    std::u16string_view text;
    canvas::TextExtent extent(canvas::Bitmap& bitmap) const { return canvas::textExtent(bitmap, text); }
    void draw(canvas::Bitmap& bitmap, int x, int y) const { canvas::textOut(bitmap, x, y, text); }
    // The raw memory of the UTF-16 units, two bytes each, serves only as part of the key. It is a
    // view, so the text must outlive it.
    std::string_view bytes() const { return {reinterpret_cast<const char*>(text.data()), 2 * text.size()}; }
};

struct Utf8 {
    std::string_view text;
    canvas::TextExtent extent(canvas::Bitmap& bitmap) const { return canvas::textExtentUtf8(bitmap, text); }
    void draw(canvas::Bitmap& bitmap, int x, int y) const { canvas::textOutUtf8(bitmap, x, y, text); }
    std::string_view bytes() const { return text; }
};

struct Space {
    int width;
    int height;
};

// The letter `kind` also separates the height from the text: without it, height 4 with text "0"
// and height 40 with no text would both end in "40". The size is part of the key because the
// result depends on the size the screen asked for.
std::string keyOf(const canvas::Font& font, Space space, char kind, std::string_view bytes) {
    std::string key = font.name + '\n' + std::to_string(font.emPixels) + (font.bold ? 'b' : '-') +
                      (font.italic ? 'i' : '-') + std::to_string(space.width) + ',' +
                      std::to_string(space.height) + kind;
    key += bytes;
    return key;
}

template <typename Text>
bool fits(canvas::Bitmap& bitmap, const Text& text, Space space) {
    canvas::TextExtent extent = text.extent(bitmap);
    return extent.width <= space.width && extent.inkBottom <= space.height;
}

// Text scales nearly in proportion to its size: one guess from the measured overshoot, then
// half-pixel steps down past what rounding keeps too wide.
template <typename Text>
double measureFit(canvas::Bitmap& bitmap, const Text& text, Space space) {
    // Measuring uses the canvas font itself, so trial sizes are written into it and the wanted
    // size is restored before returning.
    canvas::Font& font = bitmap.canvas.font;
    double wanted = font.emPixels;
    canvas::TextExtent extent = text.extent(bitmap);
    if (extent.width <= space.width && extent.inkBottom <= space.height) return wanted;
    // The tighter of the two directions decides. A text 300 wide in a space of 200 at size 20
    // gives a scale of 2/3, and 13.3 is rounded down to the half pixel 13.
    double scale = std::min(extent.width > space.width ? double(space.width) / extent.width : 1.0,
                            extent.inkBottom > space.height ? double(space.height) / extent.inkBottom : 1.0);
    double em = std::max(1.0, std::floor(wanted * scale * 2) / 2);
    // Each candidate is put into the font before fits measures it. The search ends at 1 pixel even
    // if the text is still too large, which also covers a space of zero or less.
    for (font.emPixels = em; em > 1 && !fits(bitmap, text, space); font.emPixels = em) em = std::max(1.0, em - 0.5);
    font.emPixels = wanted;
    return em;
}

template <typename Text>
void fit(canvas::Bitmap& bitmap, int x, int y, const Text& text, char kind, Room room) {
    static std::unordered_map<std::string, double> sizes;
    // The subtraction is done in long long because the default edge is the largest int, and a
    // negative x or y would overflow it. The cap gives unlimited rooms the same space at ordinary
    // positions, so a text drawn at x 10 and at x 50 shares one entry.
    auto limit = [](long long edge, int at) { return static_cast<int>(std::min<long long>(edge - at, 1 << 30)); };
    Space space{limit(room.right, x), limit(room.bottom, y)};
    canvas::Font& font = bitmap.canvas.font;
    std::string key = keyOf(font, space, kind, text.bytes());
    auto found = sizes.find(key);
    if (found == sizes.end()) found = sizes.emplace(std::move(key), measureFit(bitmap, text, space)).first;
    // The font stays at this size. A further fitFont starts from it, so the caller has to set the
    // wanted size again before fitting an unrelated text.
    font.emPixels = found->second;
}

template <typename Text>
void drawFitted(canvas::Bitmap& bitmap, int x, int y, const Text& text, char kind, Room room) {
    double wanted = bitmap.canvas.font.emPixels;
    fit(bitmap, x, y, text, kind, room);
    text.draw(bitmap, x, y);
    bitmap.canvas.font.emPixels = wanted;
}

}  // namespace

// Measured once per font.
int lineInkTop(canvas::Bitmap& bitmap, int y) {
    static std::unordered_map<std::string, int> offsets;
    const canvas::Font& font = bitmap.canvas.font;
    std::string key = keyOf(font, {0, 0}, 't', {});
    auto found = offsets.find(key);
    if (found == offsets.end())
        found = offsets.emplace(std::move(key), canvas::textExtent(bitmap, std::string_view("(H")).inkTop / 2).first;
    return y + found->second;
}

int lineInkTop(canvas::Bitmap& bitmap, int y, double emPixels) {
    double wanted = bitmap.canvas.font.emPixels;
    // The size is set before the call because the other overload both measures and builds its key
    // from the canvas font.
    bitmap.canvas.font.emPixels = emPixels;
    int top = lineInkTop(bitmap, y);
    bitmap.canvas.font.emPixels = wanted;
    return top;
}

void fitFont(canvas::Bitmap& bitmap, int x, int y, std::string_view ansi, Room room) {
    fit(bitmap, x, y, Ansi{ansi}, 'a', room);
}

void fitFont(canvas::Bitmap& bitmap, int x, int y, std::u16string_view text, Room room) {
    fit(bitmap, x, y, Wide{text}, 'w', room);
}

void fittedText(canvas::Bitmap& bitmap, int x, int y, std::string_view ansi, Room room) {
    drawFitted(bitmap, x, y, Ansi{ansi}, 'a', room);
}

void fittedText(canvas::Bitmap& bitmap, int x, int y, std::u16string_view text, Room room) {
    drawFitted(bitmap, x, y, Wide{text}, 'w', room);
}

void fittedTextUtf8(canvas::Bitmap& bitmap, int x, int y, std::string_view text, Room room) {
    drawFitted(bitmap, x, y, Utf8{text}, 'u', room);
}

// UTF-8 goes to the text layout as it is; other bytes are read in the system code page.
void fittedName(canvas::Bitmap& bitmap, int x, int y, std::string_view prefix, std::string_view name, Room room) {
    // Prefix and name are joined into one string so that they shrink together and the name follows
    // directly. The prefix is not converted on this path, so it has to be valid UTF-8 too, as
    // plain ASCII is.
    if (testfiles::IsValidUtf8(name)) {
        std::string text(prefix);
        text += name;
        return fittedTextUtf8(bitmap, x, y, text, room);
    }
    std::u16string text = testfiles::ShownName(prefix) + testfiles::ShownName(name);
    fittedText(bitmap, x, y, std::u16string_view(text), room);
}

}  // namespace ui
