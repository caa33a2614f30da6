/*
 * Paints the file browser into the form's back buffer: the list on the left, a panel about the
 * highlighted file on the right, and a page bar above and below. DrawBrowser clears the picture
 * and paints list, panel and bars in that order, so later parts cover earlier ones. No file is
 * read here; the preview must already be stored in form.browser. The helpers share the canvas's
 * brush, pen and font, so each depends on what was set before it.
 */
#include "parlomat/testfiles/screens/browser_screen.h"

#include "parlomat/testfiles/screens/browser_files.h"
#include "parlomat/testfiles/rules/file_names.h"
#include "parlomat/ui/drawing.h"
#include "parlomat/ui/fitted_text.h"

#include <cmath>

namespace testfiles {
namespace {

constexpr canvas::Color PanelOutline = canvas::rgb(64, 64, 64);
constexpr canvas::Color BarColour = canvas::rgb(16, 16, 16);
constexpr const char* Face = "times new roman";
constexpr int DescriptionLabelY = 200;

// Where the panel's texts start and how wide its text column is.
struct PanelLayout {
    // With a picture 1024 wide, X is 512: the texts start at 412 and are 562 wide, so the column
    // ends at 974, 50 pixels before the right edge.
    int x;      // X - 100
    int width;  // X + 50
    int valueEnd;  // X + 250
};

int panelX(const canvas::Bitmap& bitmap) {
    return static_cast<int>(std::lrint(canvas::width(bitmap) * 0.5));  // halves round to even
}

// A list row ends before the panel; a longer name is drawn smaller.
void nameOut(canvas::Bitmap& bitmap, int x, int y, std::string_view name) {
    // The right limit is 10 pixels short of the frame that drawPanelFrame starts at x - 120; the
    // lower limit comes from the row 20 pixels below.
    ui::fittedName(bitmap, x, y, "", name, {panelX(bitmap) - 130, ui::lineInkTop(bitmap, y + 20)});
}

void highlightOut(canvas::Bitmap& bitmap, int x, int y, std::string_view name) {
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, canvas::clAqua};
    bitmap.canvas.font.color = canvas::clGray;
    nameOut(bitmap, x, y, name);
}

void drawList(ui::TForm1& form) {
    auto& bitmap = form.BackBuffer;
    const auto& list = form.browser.FileList;
    canvas::setHeight(bitmap.canvas.font, 18);
    int top = form.browser.ListTop;
    // White on the black picture: a clear brush gives the same picture without filling each box.
    bitmap.canvas.brush.style = canvas::BrushStyle::Clear;
    bitmap.canvas.font.color = canvas::clWhite;
    // Row i shows entry ListTop + i at y 50 + 20 * i. Row 0 counts too, so up to BrowserRows + 1
    // rows are drawn, fewer when the last file comes first.
    for (int i = 0; top + i <= lastFileIndex(form) && i <= form.browser.BrowserRows; ++i)
        nameOut(bitmap, 50, 50 + 20 * i, ListEntry(list, top + i));
    int highlighted = HighlightedIndex(listPosition(form));
    // Painted after the plain rows, over its own one. Cursor 3 gives y 110, where the zone of row
    // 3 begins in browserRowAt, so the two formulas must change together.
    if (highlighted > 0 && highlighted <= lastFileIndex(form))
        highlightOut(bitmap, 50, 50 + 20 * form.browser.ListCursor, highlightedName(form));
}

// Raised texts: grey one pixel up and left, then silver in place.
template <typename Text>
void raised(canvas::Bitmap& bitmap, int x, int y, Text text) {
    bitmap.canvas.font.color = canvas::clGray;
    canvas::textOut(bitmap, x - 1, y - 1, text);
    bitmap.canvas.font.color = canvas::clSilver;
    canvas::textOut(bitmap, x, y, text);
}

// Filled black, so that nothing of the list shows through it.
void drawPanelFrame(ui::TForm1& form, int x) {
    auto& bitmap = form.BackBuffer;
    int w = canvas::width(bitmap), h = canvas::height(bitmap);
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, canvas::clBlack};
    bitmap.canvas.pen = {canvas::PenStyle::Solid, PanelOutline, 1};
    canvas::roundRect(bitmap, {x - 120, 50, w + 50, h - 50}, 50, 50);
}

// A first line that fits, and "-" with the rest below it.
void drawName(ui::TForm1& form, const PanelLayout& panel) {
    auto& bitmap = form.BackBuffer;
    std::u16string name = ShownName(BaseName(highlightedName(form)));
    canvas::setSize(bitmap.canvas.font, 32);
    // FitCharsWide gives 0 when the whole name fits, else the number of characters to keep. It is
    // asked again below because the smaller font can move the cut or remove it.
    bool fits = ui::FitCharsWide(bitmap, name, panel.width) == 0;
    if (!fits && canvas::width(bitmap) < 1024) canvas::setSize(bitmap.canvas.font, 20);
    int p = ui::FitCharsWide(bitmap, name, panel.width);
    if (p == 0) return raised(bitmap, panel.x, 110, std::u16string_view(name));
    std::size_t cut = static_cast<std::size_t>(p);
    std::u16string rest = u"-" + name.substr(cut);
    double wanted = bitmap.canvas.font.emPixels;
    // The rest is drawn before the first line, because the first line's lower limit is the top of
    // the rest's ink.
    ui::fitFont(bitmap, panel.x, 150, std::u16string_view(rest), {canvas::width(bitmap) - 20, DescriptionLabelY});
    raised(bitmap, panel.x, 150, std::u16string_view(rest));
    int restTop = 150 + canvas::textExtent(bitmap, std::u16string_view(rest)).inkTop - 1;  // its raised copy
    // fitFont may have changed the size for the rest; the first line starts again from the size
    // chosen above.
    bitmap.canvas.font.emPixels = wanted;
    std::u16string_view first = std::u16string_view(name).substr(0, cut);
    ui::fitFont(bitmap, panel.x, 110, first, {canvas::width(bitmap), restTop});
    raised(bitmap, panel.x, 110, first);
    bitmap.canvas.font.emPixels = wanted;
}

// At most four lines; the fourth holds whatever is left.
void drawDescription(ui::TForm1& form, const PanelLayout& panel) {
    auto& bitmap = form.BackBuffer;
    canvas::setSize(bitmap.canvas.font, 20);
    bitmap.canvas.font.color = canvas::clSilver;
    std::string_view rest = form.browser.preview.header.HeaderDescription;
    // An empty description still goes round once, with an empty line. The lines stand at y 250,
    // 290, 330 and 370, above the values that start at 400.
    for (int line = 0; line < 4 && (line == 0 || !rest.empty()); ++line) {
        // The dash is not part of the measured text, so a later line can run past the column; the
        // limit given to fittedText lies about 30 pixels further right.
        int p = line < 3 ? ui::FitChars(bitmap, rest, panel.width) : 0;
        std::size_t cut = p == 0 ? rest.size() : static_cast<std::size_t>(p);
        std::string text = line == 0 ? "" : "-";
        text += rest.substr(0, cut);
        ui::fittedText(bitmap, panel.x, 250 + 40 * line, std::string_view(text),
                       {canvas::width(bitmap) - 20, ui::lineInkTop(bitmap, 290 + 40 * line)});
        rest.remove_prefix(cut);
    }
}

void drawValue(canvas::Bitmap& bitmap, const PanelLayout& panel, int y, std::string_view label, int value) {
    raised(bitmap, panel.x, y, label);
    std::string digits = std::to_string(value);
    raised(bitmap, panel.valueEnd - canvas::textWidth(bitmap, std::string_view(digits)), y, std::string_view(digits));
}

void drawPanel(ui::TForm1& form) {
    auto& bitmap = form.BackBuffer;
    int x = panelX(bitmap);
    PanelLayout panel{x - 100, x + 50, x + 250};
    drawPanelFrame(form, x);
    canvas::setSize(bitmap.canvas.font, 32);
    raised(bitmap, panel.x, 70, std::string_view("File name: "));
    drawName(form, panel);
    // drawName can leave size 20 and drawDescription sets it, so the size is set again before the
    // next label.
    canvas::setSize(bitmap.canvas.font, 32);
    raised(bitmap, panel.x, DescriptionLabelY, std::string_view("Description: "));
    drawDescription(form, panel);
    canvas::setSize(bitmap.canvas.font, 32);
    const Preview& preview = form.browser.preview;
    drawValue(bitmap, panel, 400, "Items: ", preview.header.HeaderRecordCount);
    drawValue(bitmap, panel, 450, "Mistakes made: ", preview.MistakenRecords);
    drawValue(bitmap, panel, 500, "Time lasted: ", preview.DurationMinutes);
}

// The strips fill the 50 pixels above and below the panel, the same heights that pageUpHoverAt and
// pageDownHoverAt test; the hover flags choose only the label colour.
void drawBars(ui::TForm1& form) {
    auto& bitmap = form.BackBuffer;
    int w = canvas::width(bitmap), h = canvas::height(bitmap);
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, BarColour};
    bitmap.canvas.pen = {canvas::PenStyle::Solid, BarColour, 1};
    canvas::rectangle(bitmap, {0, 0, w, 50});
    canvas::rectangle(bitmap, {0, h - 50, w, h});
    ui::useFont(bitmap, Face, 20);
    bitmap.canvas.font.color = form.browser.PageUpHover ? canvas::clWhite : canvas::clGray;
    canvas::textOut(bitmap, 50, 10, std::string_view("Page up"));
    bitmap.canvas.font.color = form.browser.PageDownHover ? canvas::clWhite : canvas::clGray;
    canvas::textOut(bitmap, 50, h - 45, std::string_view("Page down"));
}

}  // namespace

void DrawBrowser(ui::TForm1& form) {
    auto& bitmap = form.BackBuffer;
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, canvas::clBlack};
    canvas::fillRect(bitmap, {0, 0, canvas::width(bitmap), canvas::height(bitmap)});
    bitmap.canvas.font.name = Face;
    drawList(form);
    drawPanel(form);
    drawBars(form);
    ui::askRepaint(form);
}

ui::BrailleLine BrowserBraille(const ui::TForm1& form) {
    const Browser& browser = form.browser;
    std::u16string name = ShownName(ListEntry(browser.FileList, browser.ListCursor));
    return ui::brailleLine(ui::brailleText(std::u16string_view(name)),
                           ui::brailleText(std::string_view(browser.preview.header.HeaderDescription)));
}

}  // namespace testfiles
