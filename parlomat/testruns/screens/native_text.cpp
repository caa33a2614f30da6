#include "parlomat/testruns/screens/native_text.h"

#include "parlomat/ui/drawing.h"

#include <algorithm>
#include <vector>

namespace testruns {
namespace {

constexpr int NativeHeight = 42;
constexpr int LineSpacing = 50;
constexpr int LinesPerStrip = 2;
constexpr int Left = 20;
// The strip starts a little above its lines, so that accents over capitals stay on it.
constexpr int Pad = 3;

// One drawn line: where it starts in the text, and what is shown ("-" before a continuation).
struct NativeLine {
    std::size_t start;
    std::u16string shown;
};

std::vector<NativeLine> breakLines(canvas::Bitmap& strip, std::u16string_view text, int maxWidth) {
    std::vector<NativeLine> lines;
    std::size_t start = 0;
    do {
        std::u16string prefix = start == 0 ? u"" : u"-";
        std::u16string_view rest = text.substr(start);
        int split = ui::FitCharsWide(strip, prefix + std::u16string(rest), maxWidth);
        // A line takes at least one unit of the text, so that a very narrow screen still ends.
        int fits = split - 1 - static_cast<int>(prefix.size());
        std::size_t taken = split == 0 ? rest.size() : static_cast<std::size_t>(std::max(1, fits));
        lines.push_back({start, prefix + std::u16string(rest.substr(0, taken))});
        start += taken;
    } while (start < text.size());
    return lines;
}

void useNativeFont(ui::TForm1& form) {
    auto& font = form.StripBitmap.canvas.font;
    font.name = form.NativeFont.name;
    font.charset = form.TestFile.FileCharset;
    canvas::setHeight(font, NativeHeight);
    font.color = canvas::clWhite;
}

// x of the unit at the 1-based position on its line.
int unitX(canvas::Bitmap& strip, const NativeLine& line, std::size_t position) {
    std::size_t prefix = line.start == 0 ? 0 : 1;
    std::size_t before = std::min(position - 1 - line.start + prefix, line.shown.size());
    return Left + canvas::textWidth(strip, std::u16string_view(line.shown).substr(0, before));
}

void paintMark(canvas::Bitmap& strip, int x, int y, std::u16string_view mark, canvas::Color colour) {
    strip.canvas.brush.style = canvas::BrushStyle::Clear;
    strip.canvas.font.color = colour;
    canvas::textOut(strip, x, y, mark);
    strip.canvas.font.color = canvas::clWhite;
}

int lineY(std::size_t i, std::size_t first) { return Pad + static_cast<int>(i - first) * LineSpacing; }

void paintMarks(canvas::Bitmap& strip, const std::vector<NativeLine>& lines, std::size_t first, NativeMarks marks) {
    std::size_t last = std::min(first + LinesPerStrip, lines.size());
    for (std::size_t i = first; i < last; ++i) {
        int y = lineY(i, first);
        bool lastLine = i + 1 == lines.size();
        auto marker = static_cast<std::size_t>(std::max(marks.marker, 0));
        bool markerHere = marker > lines[i].start && (lastLine || marker <= lines[i + 1].start);
        if (marks.marker > 0 && markerHere) paintMark(strip, unitX(strip, lines[i], marker), y, u"_", canvas::clRed);
        if (marks.caret && lastLine) paintMark(strip, Left + canvas::textWidth(strip, lines[i].shown), y, u"I", canvas::clWhite);
    }
}

// How far right the strip's lines (with a caret or marker after them) reach.
int usedWidth(canvas::Bitmap& strip, const std::vector<NativeLine>& lines, std::size_t first) {
    int widest = 0;
    for (std::size_t i = first; i < std::min(first + LinesPerStrip, lines.size()); ++i)
        widest = std::max(widest, canvas::textWidth(strip, std::u16string_view(lines[i].shown)));
    return Left + widest + 2 * NativeHeight;
}

// The strip first takes what BackBuffer shows where it will go, so only the text boxes change;
// only the part that the text uses goes there and back.
void paintStrip(ui::TForm1& form, const std::vector<NativeLine>& lines, std::size_t first, int y, NativeMarks marks) {
    auto& strip = form.StripBitmap;
    y -= Pad;
    canvas::Rect used{0, 0, std::min(usedWidth(strip, lines, first), canvas::width(strip)), canvas::height(strip)};
    canvas::drawPart(strip, 0, -y, form.BackBuffer, {used.left, y, used.right, y + used.bottom});
    strip.canvas.brush = {canvas::BrushStyle::Solid, canvas::clNavy};
    for (std::size_t i = first; i < std::min(first + LinesPerStrip, lines.size()); ++i)
        if (!lines[i].shown.empty()) canvas::textOut(strip, Left, lineY(i, first), std::u16string_view(lines[i].shown));
    paintMarks(strip, lines, first, marks);
    canvas::drawPart(form.BackBuffer, 0, y, strip, used);
}

}  // namespace

void paintNativeText(ui::TForm1& form, std::u16string_view text, int y, NativeMarks marks) {
    useNativeFont(form);
    auto& strip = form.StripBitmap;
    std::vector<NativeLine> lines = breakLines(strip, text, canvas::width(form.BackBuffer) - 100);
    int stripHeight = canvas::height(strip);
    for (std::size_t first = 0; first < lines.size(); first += LinesPerStrip)
        paintStrip(form, lines, first, y + static_cast<int>(first / LinesPerStrip) * stripHeight, marks);
}

}  // namespace testruns
