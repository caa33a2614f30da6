// Text output and measuring with Pango: one layout per bitmap, reused for every call.

#include "platform/canvas_internal.h"
#include "platform/codepage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace canvas {
namespace {

// A text as Pango takes it, with where each UTF-16 code unit starts in the UTF-8 bytes.
struct Utf8Text {
    std::string bytes;
    std::vector<int> byteOfUnit;  // one entry per unit boundary, the last one the total length
};

// Encodes one code point, one to four bytes by its size: U+20AC takes the three-byte branch and
// gives E2 82 AC. Surrogate values are not checked here, so fromUtf16 has to join or replace them
// before calling.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isHigh(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool isLow(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// Unpaired surrogates become U+FFFD; the boundary inside a pair points at the pair's start.
Utf8Text fromUtf16(std::u16string_view text) {
    Utf8Text out;
    out.byteOfUnit.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.byteOfUnit.push_back(static_cast<int>(out.bytes.size()));
        char16_t unit = text[i];
        if (isHigh(unit) && i + 1 < text.size() && isLow(text[i + 1])) {
            // The entry for the low half is added before the character's bytes, so both halves get
            // the same offset. For 'a', U+1F600, 'b' the table is 0, 1, 1, 5, 6; nextUnit and
            // previousUnit recognise the inside of a pair by that repeated value.
            out.byteOfUnit.push_back(static_cast<int>(out.bytes.size()));
            // The increment of i consumes the low half, so the loop does not meet it again. D83D
            // DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            appendUtf8(out.bytes, 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00));
        } else {
            appendUtf8(out.bytes, isHigh(unit) || isLow(unit) ? 0xFFFD : unit);
        }
    }
    // The closing entry makes the table one longer than the text, so even an empty text has an
    // entry, and the offset at the last boundary cuts off nothing.
    out.byteOfUnit.push_back(static_cast<int>(out.bytes.size()));
    return out;
}

bool isAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
}

std::string ansiToUtf8(std::string_view ansi) {
    if (isAscii(ansi)) return std::string(ansi);
    return fromUtf16(codepage::toWide(ansi)).bytes;
}

// Pango needs valid UTF-8, so malformed input is repaired, with U+FFFD in place of bad bytes,
// rather than refused. The repaired copy belongs to this function and is freed once it is in the
// string.
std::string validUtf8(std::string_view text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return std::string(text);
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string out(valid);
    g_free(valid);
    return out;
}

// Compares just the fields that applyFont puts into a layout. Colour is left out because drawText
// sets it on the cairo context. A field newly used by applyFont must be added here and in faceKey,
// or layouts of the wrong face are reused.
bool sameFace(const Font& a, const Font& b) {
    return a.name == b.name && a.emPixels == b.emPixels && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline;
}

void applyFont(PangoLayout* layout, const Font& font) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.name.empty() ? "sans-serif" : font.name.c_str());
    // An absolute size is in device units, so no dpi scaling comes on top: the default 40/3 pixels
    // become 13653.33 Pango units, at 1024 to the pixel.
    pango_font_description_set_absolute_size(description, font.emPixels * PANGO_SCALE);
    pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    PangoAttrList* attributes = pango_attr_list_new();
    if (font.underline) pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    // The list is set even when empty, since the reused layout of layoutFor may still carry the
    // underline of its previous font. The layout holds its own reference, so ours is dropped
    // below.
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
}

// A text once laid out in a face is laid out in it again only after it has gone unused the
// longest of more than this many.
constexpr std::size_t MostLaidOutTexts = 256;

// The zero byte ends the name, and the size and flag byte have fixed lengths, so the text that
// laidOut appends cannot be confused with the face. Bold with underline gives the flag byte 1 | 4
// = 5.
std::string faceKey(const Font& font) {
    std::string key = font.name;
    key += '\0';
    key.append(reinterpret_cast<const char*>(&font.emPixels), sizeof font.emPixels);
    key += static_cast<char>(font.bold | font.italic << 1 | font.underline << 2);
    return key;
}

// Scans the whole map for the smallest use number, so the map must not be empty. The layout is
// released before the erase, which invalidates the iterator.
void forgetLeastUsed(LaidOutTexts& texts) {
    auto oldest = std::min_element(texts.byKey.begin(), texts.byKey.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    g_object_unref(oldest->second.layout);
    texts.byKey.erase(oldest);
}

// The layout of the text in the canvas font, laid out when first asked for.
PangoLayout* laidOut(Bitmap& bitmap, std::string_view utf8) {
    // The returned layout stays owned by the map. A later call for another text may evict and
    // release it, so callers finish with the pointer before asking for the next one.
    LaidOutTexts& texts = surfaceOf(bitmap).laidOut;
    std::string key = faceKey(bitmap.canvas.font);
    key += utf8;
    auto found = texts.byKey.find(key);
    if (found == texts.byKey.end()) {
        // Making room comes before inserting: the map never exceeds the limit, and the new entry,
        // whose use number is still 0, cannot be picked as the oldest.
        if (texts.byKey.size() >= MostLaidOutTexts) forgetLeastUsed(texts);
        PangoLayout* layout = pango_layout_new(fonts::layoutContext());
        applyFont(layout, bitmap.canvas.font);
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
        found = texts.byKey.emplace(std::move(key), LaidOutText{layout, 0}).first;
    }
    found->second.lastUse = ++texts.uses;
    return found->second.layout;
}

// The bitmap's own layout, set to the canvas font and the text: for texts measured once.
PangoLayout* layoutFor(Bitmap& bitmap, std::string_view utf8) {
    // There is one such layout for each surface, so every call overwrites the text of the one
    // before; a result has to be read before the next call. The font is applied again only when
    // the face has changed.
    Surface& surface = surfaceOf(bitmap);
    if (!surface.layout) surface.layout = pango_layout_new(fonts::layoutContext());
    if (!surface.layoutFontSet || !sameFace(surface.layoutFont, bitmap.canvas.font)) {
        applyFont(surface.layout, bitmap.canvas.font);
        surface.layoutFont = bitmap.canvas.font;
        surface.layoutFontSet = true;
    }
    pango_layout_set_text(surface.layout, utf8.data(), static_cast<int>(utf8.size()));
    return surface.layout;
}

int layoutWidth(PangoLayout* layout) {
    int w = 0;
    pango_layout_get_pixel_size(layout, &w, nullptr);
    return w;
}

void noteInk(Bitmap& bitmap, int x, int y, PangoLayout* layout, std::string_view utf8) {
    PangoRectangle ink{};
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    noteText(surfaceOf(bitmap), {x + ink.x, y + ink.y, x + ink.x + ink.width, y + ink.y + ink.height}, utf8);
}

// The pixels a text may touch: its line box and its ink, which may reach beyond it.
Rect textArea(PangoLayout* layout, int x, int y) {
    // Ink at -1..51 by 3..15 in a line box of 50 by 16, drawn at (10, 20), gives 8..62 by 19..37:
    // the union of both boxes, moved to the point and widened by one pixel on each side.
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    int left = std::min(ink.x, logical.x), top = std::min(ink.y, logical.y);
    int right = std::max(ink.x + ink.width, logical.x + logical.width);
    int bottom = std::max(ink.y + ink.height, logical.y + logical.height);
    return {x + left - 1, y + top - 1, x + right + 1, y + bottom + 1};
}

// Where a text at (x, y) can reach at most, known without laying it out: its line and ink stay
// within a few ems of the point, to the right of it.
Rect textBounds(const Font& font, int x, int y) {
    // The default font has an em of 13.33, rounded up to 14 and padded to 16; at (100, 50) the
    // bounds are left 84, top 18 and bottom 114. The width is unknown before layout, so the right
    // edge is simply a very large number.
    int em = static_cast<int>(std::ceil(font.emPixels)) + 2;
    return {x - em, y - 2 * em, 1 << 30, y + 4 * em};
}

void drawText(Bitmap& bitmap, int x, int y, std::string_view utf8) {
    // This rough test spares texts outside the clip the cost of shaping. Those that pass are
    // tested again with their real area, and a text that fails either test is not noted as a
    // drawing.
    if (!reachesClip(surfaceOf(bitmap), textBounds(bitmap.canvas.font, x, y))) return;
    PangoLayout* layout = laidOut(bitmap, utf8);
    Rect area = textArea(layout, x, y);
    if (!reachesClip(surfaceOf(bitmap), area)) return;
    noteDrawing(bitmap, drawingKey('t', {x, y}) + std::string(utf8), area, DrawsWith::FontAndBrush);
    cairo_t* cr = contextOf(bitmap);
    const Canvas& canvas = bitmap.canvas;
    // The box has to be filled before the glyphs, or it would cover them. It takes the logical
    // size, so ink that reaches beyond the line box gets no background.
    if (canvas.brush.style == BrushStyle::Solid) {
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        setSourceColor(cr, canvas.brush.color);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
    }
    setSourceColor(cr, canvas.font.color);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    if (recordingInk()) noteInk(bitmap, x, y, layout, utf8);
}

int textWidthOf(Bitmap& bitmap, std::string_view utf8) {
    return layoutWidth(laidOut(bitmap, utf8));
}

TextExtent extentOf(Bitmap& bitmap, std::string_view utf8) {
    PangoRectangle ink{}, logical{};
    pango_layout_get_pixel_extents(laidOut(bitmap, utf8), &ink, &logical);
    // A text without ink, such as one of spaces only, still has a width but reports an empty ink
    // range at 0.
    if (ink.height <= 0) return {logical.width, 0, 0};
    return {logical.width, ink.y, ink.y + ink.height};
}

// A fit measures many prefixes once each: they are not kept.
int prefixWidth(Bitmap& bitmap, const Utf8Text& text, int units) {
    // Keeping these prefixes would push the texts drawn on every frame out of the limited store,
    // so they go through the surface's single layout.
    return layoutWidth(layoutFor(bitmap, std::string_view(text.bytes).substr(0, text.byteOfUnit[units])));
}

// Steps by whole characters, so a surrogate pair is never split.
int nextUnit(const Utf8Text& text, int units) {
    // With offsets 0, 1, 1, 5, 6 a step from 1 passes over 2, inside the pair, and stops at 3. The
    // caller must be below the last boundary.
    int last = static_cast<int>(text.byteOfUnit.size()) - 1;
    do ++units;
    while (units < last && text.byteOfUnit[units] == text.byteOfUnit[units - 1]);
    return units;
}

int previousUnit(const Utf8Text& text, int units) {
    do --units;
    while (units > 0 && text.byteOfUnit[units] == text.byteOfUnit[units - 1]);
    return units;
}

int unitAtByte(const Utf8Text& text, int byte) {
    // Offsets never decrease, so a binary search works. It finds the first of equal entries, which
    // for a pair is the boundary before it, not the one inside.
    auto at = std::lower_bound(text.byteOfUnit.begin(), text.byteOfUnit.end(), byte);
    return static_cast<int>(at - text.byteOfUnit.begin());
}

// Pango finds the character under maxWidth in the laid-out text at once; the prefixes on
// either side are then measured alone, as a caller shortening the text would measure them.
int fitUnits(Bitmap& bitmap, const Utf8Text& text, int maxWidth) {
    int total = static_cast<int>(text.byteOfUnit.size()) - 1;
    PangoLayout* layout = laidOut(bitmap, text.bytes);
    // From here on the kept layout is used only for the position lookup; prefixWidth works on the
    // other layout and so cannot evict this one.
    if (total == 0 || layoutWidth(layout) <= maxWidth) return total;
    int index = 0, trailing = 0;
    pango_layout_xy_to_index(layout, std::max(maxWidth, 0) * PANGO_SCALE, 0, &index, &trailing);
    int units = std::min(unitAtByte(text, index), total);
    // Shaping can make a prefix measured alone wider or narrower than the same characters within
    // the full text, so the guess is corrected both ways. With a limit of 50, a guess of 6 and
    // prefixes of 44, 52 and 60 pixels for 5, 6 and 7 units, it does not grow and then shrinks to
    // 5. The result is 0 when not even the first character fits.
    while (units < total && prefixWidth(bitmap, text, nextUnit(text, units)) <= maxWidth)
        units = nextUnit(text, units);
    while (units > 0 && prefixWidth(bitmap, text, units) > maxWidth) units = previousUnit(text, units);
    return units;
}

// In ASCII each byte is one unit, so the table is the identity and fitUnits' answer is already a
// byte count.
Utf8Text asciiText(std::string_view ascii) {
    Utf8Text text{std::string(ascii), {}};
    text.byteOfUnit.resize(ascii.size() + 1);
    for (std::size_t i = 0; i <= ascii.size(); ++i) text.byteOfUnit[i] = static_cast<int>(i);
    return text;
}

}  // namespace

void textOut(Bitmap& bitmap, int x, int y, std::string_view ansi) {
    drawText(bitmap, x, y, ansiToUtf8(ansi));
}

void textOut(Bitmap& bitmap, int x, int y, std::u16string_view text) {
    drawText(bitmap, x, y, fromUtf16(text).bytes);
}

void textOutUtf8(Bitmap& bitmap, int x, int y, std::string_view text) {
    drawText(bitmap, x, y, validUtf8(text));
}

int textWidth(Bitmap& bitmap, std::string_view ansi) {
    return textWidthOf(bitmap, ansiToUtf8(ansi));
}

int textWidth(Bitmap& bitmap, std::u16string_view text) {
    return textWidthOf(bitmap, fromUtf16(text).bytes);
}

int textWidthUtf8(Bitmap& bitmap, std::string_view text) {
    return textWidthOf(bitmap, validUtf8(text));
}

TextExtent textExtent(Bitmap& bitmap, std::string_view ansi) {
    return extentOf(bitmap, ansiToUtf8(ansi));
}

TextExtent textExtent(Bitmap& bitmap, std::u16string_view text) {
    return extentOf(bitmap, fromUtf16(text).bytes);
}

TextExtent textExtentUtf8(Bitmap& bitmap, std::string_view text) {
    return extentOf(bitmap, validUtf8(text));
}

int textHeight(Bitmap& bitmap) {
    int h = 0;
    // An empty text still has one line of the font's height, and its layout is kept like any
    // other, so repeated calls for a face shape nothing.
    pango_layout_get_pixel_size(laidOut(bitmap, ""), nullptr, &h);
    return h;
}

int fitLength(Bitmap& bitmap, std::string_view ansi, int maxWidth) {
    if (isAscii(ansi)) return fitUnits(bitmap, asciiText(ansi), maxWidth);
    std::u16string wide = codepage::toWide(ansi);
    int units = fitUnits(bitmap, fromUtf16(wide), maxWidth);
    // A full fit returns the original length directly, without relying on the conversion back to
    // give the same number of bytes.
    if (units == static_cast<int>(wide.size())) return static_cast<int>(ansi.size());
    // The fit is counted in UTF-16 units but the caller needs bytes, so the kept prefix is
    // converted back and measured: three characters of two bytes each give 6.
    return static_cast<int>(codepage::fromWide(std::u16string_view(wide).substr(0, units)).size());
}

int fitLength(Bitmap& bitmap, std::u16string_view text, int maxWidth) {
    return fitUnits(bitmap, fromUtf16(text), maxWidth);
}

std::string resolvedFamily(Bitmap& bitmap) {
    // The letter has no bearing on the result; the call is made to have the canvas font applied to
    // the layout. The description read from it belongs to the layout and is not freed here.
    PangoLayout* layout = layoutFor(bitmap, "A");
    const PangoFontDescription* wanted = pango_layout_get_font_description(layout);
    PangoFont* font = pango_context_load_font(fonts::layoutContext(), wanted);
    if (!font) return {};
    PangoFontDescription* found = pango_font_describe(font);
    // The family name is owned by the description, so it is copied before that is freed.
    std::string family = pango_font_description_get_family(found);
    pango_font_description_free(found);
    g_object_unref(font);
    return family;
}

}  // namespace canvas
