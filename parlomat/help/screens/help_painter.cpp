/*
 * Draws the shown part of the help document into HelpBitmap and then stretches that over the back
 * buffer. PaintHelp works out the offset once and hands it on in Page, so background, rules, text
 * and pictures move together. The order matters, since later steps draw over earlier ones: the
 * background first, then titles, separators, text and illustrations. The steps share the bitmap's
 * font, pen and brush, so a step that changes them leaves the change to those after it.
 */
#include "parlomat/help/screens/help_screen.h"
#include "parlomat/ui/drawing.h"
#include "parlomat/ui/fitted_text.h"

#include <algorithm>
#include <vector>

namespace help {
namespace {

using ui::TForm1;

constexpr const char* Face = "Comic Sans MS";
constexpr canvas::Color Grey = canvas::rgb(128, 128, 128);
constexpr canvas::Color LinkBlue = canvas::rgb(32, 32, 255);

// Drawing in document coordinates: every y is moved up by the offset of the part shown.
struct Page {
    // A reference, so the drawing goes straight into the form's HelpBitmap.
    canvas::Bitmap& bitmap;
    int offset;
};

void shadowedTitle(const Page& page, int x, int y, int size, std::string_view text) {
    canvas::setSize(page.bitmap.canvas.font, size);
    page.bitmap.canvas.font.color = canvas::clBlack;
    // The black copy goes first, two pixels up and to the left, and the white one covers it, which
    // leaves a dark edge.
    canvas::textOut(page.bitmap, x - 2, y - 2 - page.offset, text);
    page.bitmap.canvas.font.color = canvas::clWhite;
    canvas::textOut(page.bitmap, x, y - page.offset, text);
}

void drawBackground(const Page& page, const TForm1& form) {
    auto& bitmap = page.bitmap;
    int w = canvas::width(bitmap);
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, canvas::clBlack};
    canvas::fillRect(bitmap, {0, 0, w, canvas::height(bitmap)});
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, Grey};
    bitmap.canvas.pen = {canvas::PenStyle::Solid, Grey, 1};
    // The rectangle spans the whole document, so its rounded ends come into view only near the top
    // and the bottom.
    canvas::roundRect(bitmap, {0, -page.offset, w, DocumentHeight - page.offset}, 50, 50);
    // These are bitmap coordinates without the offset, so this area is grey at every scroll
    // position.
    canvas::fillRect(bitmap, {0, 0, 502, 748});
    canvas::draw(bitmap, 730, 2130 - page.offset, form.Pictures[1]);
}

// Black rules across the page; the last one only as wide as half the window.
void drawSeparators(const Page& page, const TForm1& form) {
    auto& bitmap = page.bitmap;
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, canvas::clBlack};
    int w = canvas::width(bitmap);
    for (int y : {200, 1690, 2100}) canvas::fillRect(bitmap, {0, y - page.offset, w, y + 2 - page.offset});
    canvas::fillRect(bitmap, {0, 2330 - page.offset, ui::halfWidth(form), 2332 - page.offset});
}

struct Placed {
    const canvas::Bitmap& picture;
    int x, y;
};

// A line ends before the page's edge and before any picture beside it.
ui::Room lineRoom(const Page& page, const DocumentLine& line, const TForm1& form, int lineHeight) {
    ui::Room room{canvas::width(page.bitmap) - 10};
    // These two pictures are not part of illustrations(); their places repeat those in
    // drawBackground and drawIllustrations and have to be changed along with them.
    std::vector<Placed> pictures{{form.Pictures[1], 730, 2130}, {form.Pictures[5], 840, 5}};
    for (const Illustration& p : illustrations(form.MenuIdleSeconds))
        pictures.push_back({form.Pictures[static_cast<std::size_t>(p.picture)], p.x, p.y});
    for (const Placed& p : pictures) {
        // The two heights must overlap, and the picture must start to the right of the line. The
        // line at y 240, x 270 is beside the picture at x 840, y 5 if that is more than 235 high,
        // and then ends at 830.
        bool beside = line.y < p.y + canvas::height(p.picture) && p.y < line.y + lineHeight;
        if (beside && line.x < p.x) room.right = std::min(room.right, p.x - 10);
    }
    return room;
}

// Only lines wholly on the part shown are drawn; one that its edge would cut shows on the next.
bool wholeOnPage(const Page& page, const DocumentLine& line, int lineHeight) {
    int top = line.y - page.offset;
    return top >= 0 && top + lineHeight <= canvas::height(page.bitmap);
}

void drawLine(const Page& page, const DocumentLine& line, const TForm1& form) {
    auto& font = page.bitmap.canvas.font;
    font.bold = line.style == Style::Bold;
    font.italic = line.style == Style::Italic;
    if (line.kind == LineKind::Text) {
        // Measured after bold and italic are set, as the height may depend on the style.
        int height = canvas::textHeight(page.bitmap);
        if (wholeOnPage(page, line, height))
            ui::fittedText(page.bitmap, line.x, line.y - page.offset, line.text, lineRoom(page, line, form, height));
        return;
    }
    const std::string& link = line.kind == LineKind::VoicesLink ? form.help.VoicesPage : form.help.AboutPage;
    canvas::setSize(font, 32);
    font.color = LinkBlue;
    // The link is set in a larger size, so the height is measured again before the line is tested
    // and its room found.
    int height = canvas::textHeight(page.bitmap);
    if (wholeOnPage(page, line, height))
        ui::fittedTextUtf8(page.bitmap, line.x, line.y - page.offset, linkAddress(link, form.WorkFolder),
                           lineRoom(page, line, form, height));
    // Size and colour go back to those that drawText chose, because the next lines set only their
    // style.
    canvas::setSize(font, 21);
    font.color = canvas::clBlack;
}

void drawText(const Page& page, const TForm1& form) {
    page.bitmap.canvas.brush.style = canvas::BrushStyle::Clear;
    auto& font = page.bitmap.canvas.font;
    canvas::setSize(font, 21);
    font.color = canvas::clBlack;
    for (const DocumentLine& line : documentLines()) drawLine(page, line, form);
    font.bold = false;
    font.italic = false;
}

void drawIllustrations(const Page& page, TForm1& form) {
    canvas::draw(page.bitmap, 840, 5 - page.offset, form.Pictures[5]);
    for (const Illustration& picture : illustrations(form.MenuIdleSeconds))
        canvas::draw(page.bitmap, picture.x, picture.y - page.offset,
                     form.Pictures[static_cast<std::size_t>(picture.picture)]);
    // The count restarts after the drawing, so second 19 still shows its own pictures. Without
    // this the second set would stay for good once ten seconds had passed.
    if (form.MenuIdleSeconds >= IllustrationCycle - 1) form.MenuIdleSeconds = 0;
}

}  // namespace

void PaintHelp(TForm1& form) {
    Page page{form.HelpBitmap,
              documentOffset(form.help.Page, ui::BlindMode(form), form.ScrollBar1.Position)};
    drawBackground(page, form);
    ui::useFont(page.bitmap, Face, 72);
    page.bitmap.canvas.font.bold = false;
    page.bitmap.canvas.font.italic = false;
    shadowedTitle(page, 20, 10, 72, "Help Menu  ");
    shadowedTitle(page, 250, 140, 42, "Parlomat V1.0");
    drawSeparators(page, form);
    drawText(page, form);
    drawIllustrations(page, form);
    auto& back = form.BackBuffer;
    // helpPoint does the reverse of this stretch for the mouse, taking the bitmap as 1024 by 768.
    canvas::stretchDraw(back, {0, 0, canvas::width(back), canvas::height(back)}, page.bitmap);
}

ui::BrailleLine HelpBraille(const TForm1& form) {
    return ui::brailleLine(ui::brailleText(std::string_view(pageText(form.help.Page))));
}

}  // namespace help
