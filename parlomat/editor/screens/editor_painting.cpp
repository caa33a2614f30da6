// The three record editors' pictures: the description, or the current record's fields, with the
// blinking caret after the text being edited.
#include "parlomat/editor/screens/editor_common.h"
#include "parlomat/editor/screens/new_file_screens.h"
#include "parlomat/ui/drawing.h"
#include "parlomat/ui/fitted_text.h"

#include <algorithm>
#include <vector>

namespace editor {
namespace {

using testfiles::Slot;

constexpr canvas::Color LightGrey = canvas::rgb(192, 192, 192);
// A continuation line at 42 points: 50 pixels below the first, inside the field's 100.
constexpr int ContinuationGap = 50;

int fit(canvas::Bitmap& bitmap, std::string_view text, int width) { return ui::FitChars(bitmap, text, width); }
int fit(canvas::Bitmap& bitmap, std::u16string_view text, int width) { return ui::FitCharsWide(bitmap, text, width); }

struct Place {
    int x, y;
    double em = 0;  // the size of the line it follows; 0 for the canvas font's
};

constexpr int NativeStripX = 180;

// A line made smaller where it would not fit before the edge (and the caret after it) or above
// `bottom`; where the caret goes after it, in its size, and where its own ink begins.
template <typename Char>
Place drawLine(canvas::Bitmap& bitmap, Place at, std::basic_string_view<Char> shown, ui::Room room, int* inkTop) {
    double wanted = bitmap.canvas.font.emPixels;
    int caret = canvas::textWidth(bitmap, std::string_view("I"));
    ui::fitFont(bitmap, at.x, at.y, shown, {room.right - caret, room.bottom});
    canvas::textOut(bitmap, at.x, at.y, shown);
    *inkTop = at.y + canvas::textExtent(bitmap, shown).inkTop;
    Place end{at.x + canvas::textWidth(bitmap, shown) + 2, at.y, bitmap.canvas.font.emPixels};
    bitmap.canvas.font.emPixels = wanted;
    return end;
}

// The text on up to `lines` lines `gap` pixels apart, each further line after a hyphen, the
// last one holding the rest; where the caret goes after it. The lines are drawn from the last
// up, so that each ends above where the ink of the one below it begins.
template <typename Char>
Place drawSplit(canvas::Bitmap& bitmap, Place at, std::basic_string_view<Char> text, int width, int gap, int lines,
                ui::Room room) {
    std::vector<std::basic_string<Char>> shown;
    for (int i = 0; i < lines && (i == 0 || !text.empty()); ++i) {
        auto n = static_cast<std::size_t>(i + 1 < lines ? fit(bitmap, text, width) : 0);
        if (n == 0 || n >= text.size()) n = text.size();
        std::basic_string<Char> line(i > 0 ? 1 : 0, Char('-'));
        line += text.substr(0, n);
        shown.push_back(std::move(line));
        text.remove_prefix(n);
    }
    int last = static_cast<int>(shown.size()) - 1, below = room.bottom;
    Place end{};
    for (int i = last; i >= 0; --i) {
        Place line{at.x, at.y + gap * i};
        Place after = drawLine<Char>(bitmap, line, std::basic_string_view<Char>(shown[static_cast<std::size_t>(i)]),
                                     {room.right, below}, &below);
        if (i == last) end = after;
    }
    return end;
}

// The screen's first line, above the prompt or the record number.
int titleBottom(canvas::Bitmap& bitmap) { return ui::lineInkTop(bitmap, 50); }

void paintFileTitle(canvas::Bitmap& bitmap, const std::string& title) {
    ui::fittedText(bitmap, 50, 10, std::string_view(title), {canvas::width(bitmap) - 20, titleBottom(bitmap)});
}

void drawCaret(ui::TForm1& form, canvas::Bitmap& bitmap, Place at) {
    if (!form.CaretPhase) return;
    double wanted = bitmap.canvas.font.emPixels;
    if (at.em > 0) bitmap.canvas.font.emPixels = at.em;
    canvas::textOut(bitmap, at.x, at.y, std::string_view("I"));
    bitmap.canvas.font.emPixels = wanted;
}

// The width a field's first line may take from x, to 30 pixels short of the edge.
int fieldWidth(const canvas::Bitmap& bitmap, int x) { return canvas::width(bitmap) - x - 30; }

// A field's room on the screen: to the edge, and above what lies at `below`.
ui::Room fieldRoom(canvas::Bitmap& bitmap, int below) {
    return {canvas::width(bitmap) - 20, ui::lineInkTop(bitmap, below)};
}

void paintDescription(ui::TForm1& form, std::string_view prompt) {
    auto& bitmap = form.BackBuffer;
    canvas::textOut(bitmap, 200, 50, prompt);
    canvas::setSize(bitmap.canvas.font, 20);
    bitmap.canvas.font.color = LightGrey;
    int width = canvas::width(bitmap) - 100;
    ui::Room room{canvas::width(bitmap) - 20, canvas::height(bitmap) - 20};
    drawCaret(form, bitmap, drawSplit<char>(bitmap, {50, 250}, form.TestFile.Description, width, 40, 3, room));
}

void paintRecordNumber(ui::TForm1& form) {
    auto& bitmap = form.BackBuffer;
    ui::fittedText(bitmap, 50, 70, std::string_view("Current Item -"), {310, ui::lineInkTop(bitmap, 200)});
    canvas::textOut(bitmap, 320, 70, std::to_string(form.editorCursor.CurrentRecord));
}

constexpr std::string_view Labels[] = {"Question:", "Answer1:", "Answer2:", "Answer3:"};
constexpr std::string_view WordLabel = "Word :";
constexpr std::string_view DescriptionPrompt = "Please enter description:";
constexpr std::string_view ListeningDescriptionPrompt = "Please enter_description:";

// The labels and the answers of a record; the question's text is drawn by the caller from x 170.
void paintAnswers(ui::TForm1& form, int textX) {
    auto& bitmap = form.BackBuffer;
    const auto& cursor = form.editorCursor;
    int width = fieldWidth(bitmap, textX);
    for (int field = 0; field <= 3; ++field) {
        int y = 200 + 100 * field;
        ui::fittedText(bitmap, 20, y, Labels[field], {std::min(textX, NativeStripX) - 10, ui::lineInkTop(bitmap, y + 100)});
        if (field == 0) continue;
        std::string_view text = form.TestFile.Answers[Slot(field)][Slot(cursor.CurrentRecord)];
        Place end = drawSplit<char>(bitmap, {textX, y}, text, width, ContinuationGap, 2, fieldRoom(bitmap, y + 100));
        if (field == cursor.CurrentField) drawCaret(form, bitmap, end);
    }
}

void startPicture(ui::TForm1& form) {
    ui::DrawFrame(form);
    ui::useFont(form.BackBuffer, "times new roman", 42);
    form.BackBuffer.canvas.font.color = canvas::clWhite;
}

// The native question on StripBitmap in the native font, copied beside its label.
void paintNativeQuestion(ui::TForm1& form) {
    auto& strip = form.StripBitmap;
    strip.canvas.brush = {canvas::BrushStyle::Solid, canvas::clNavy};
    canvas::fillRect(strip, {0, 0, canvas::width(strip), canvas::height(strip)});
    strip.canvas.font = form.NativeFont;
    strip.canvas.font.charset = charsetRow(form).CharsetCode;
    strip.canvas.font.color = canvas::clWhite;
    ui::useFont(strip, form.NativeFont.name, 42);
    const auto& question = form.TestFile.NativeQuestions[Slot(form.editorCursor.CurrentRecord)];
    int width = canvas::width(form.BackBuffer) - 300;
    ui::Room room{canvas::width(form.BackBuffer) - NativeStripX - 20, canvas::height(strip)};
    Place end = drawSplit<char16_t>(strip, {5, 0}, question, width, 50, 2, room);
    if (form.editorCursor.CurrentField == 0) drawCaret(form, strip, end);
    canvas::draw(form.BackBuffer, NativeStripX, 200, strip);
}

ui::BrailleLine fieldLine(std::string_view label, std::u16string text) {
    return ui::brailleLineWithCursor(ui::brailleText(label), text, static_cast<int>(text.size()));
}

// The text of the field being edited.
std::u16string fieldText(const ui::TForm1& form) {
    const auto& cursor = form.editorCursor;
    auto record = Slot(cursor.CurrentRecord);
    if (cursor.CurrentRecord == 0) return ui::brailleText(std::string_view(form.TestFile.Description));
    if (form.wizard.NewFileKind == 3) return ui::brailleText(std::string_view(form.TestFile.Answers[1][record]));
    if (cursor.CurrentField > 0) return ui::brailleText(std::string_view(form.TestFile.Answers[Slot(cursor.CurrentField)][record]));
    if (form.wizard.NewFileKind == 2) return ui::brailleText(std::u16string_view(form.TestFile.NativeQuestions[record]));
    return ui::brailleText(std::string_view(form.TestFile.Questions[record]));
}

std::string_view fieldLabel(const ui::TForm1& form) {
    const auto& cursor = form.editorCursor;
    bool listening = form.wizard.NewFileKind == 3;
    if (cursor.CurrentRecord == 0) return listening ? ListeningDescriptionPrompt : DescriptionPrompt;
    if (listening) return WordLabel;
    return Labels[std::clamp(cursor.CurrentField, 0, 3)];
}

}  // namespace

ui::BrailleLine EditorBraille(const ui::TForm1& form) {
    return fieldLine(fieldLabel(form), fieldText(form));
}

void PaintEnglishEditor(ui::TForm1& form) {
    startPicture(form);
    auto& bitmap = form.BackBuffer;
    const auto& cursor = form.editorCursor;
    paintFileTitle(bitmap, "Create the test file: " + form.wizard.NewFileName);
    if (cursor.CurrentRecord == 0) return paintDescription(form, DescriptionPrompt);
    paintRecordNumber(form);
    paintAnswers(form, 170);
    std::string_view question = form.TestFile.Questions[Slot(cursor.CurrentRecord)];
    Place end = drawSplit<char>(bitmap, {170, 200}, question, fieldWidth(bitmap, 170), ContinuationGap, 2,
                                fieldRoom(bitmap, 300));
    if (cursor.CurrentField == 0) drawCaret(form, bitmap, end);
}

void PaintListeningEditor(ui::TForm1& form) {
    startPicture(form);
    auto& bitmap = form.BackBuffer;
    const auto& cursor = form.editorCursor;
    ui::fittedText(bitmap, 50, 10, std::string_view("Create test file."), {390, titleBottom(bitmap)});
    ui::fittedText(bitmap, 400, 10, std::string_view(form.wizard.NewFileName),
                   {canvas::width(bitmap) - 20, titleBottom(bitmap)});
    if (cursor.CurrentRecord == 0) return paintDescription(form, ListeningDescriptionPrompt);
    paintRecordNumber(form);
    ui::fittedText(bitmap, 20, 200, WordLabel, {190, ui::lineInkTop(bitmap, 300)});
    std::string_view word = form.TestFile.Answers[1][Slot(cursor.CurrentRecord)];
    drawCaret(form, bitmap, drawSplit<char>(bitmap, {200, 200}, word, fieldWidth(bitmap, 200), ContinuationGap, 2,
                                            fieldRoom(bitmap, canvas::height(bitmap))));
}

void PaintNativeEditor(ui::TForm1& form) {
    startPicture(form);
    auto& bitmap = form.BackBuffer;
    paintFileTitle(bitmap, "Create the test file: " + form.wizard.NewFileName);
    if (form.editorCursor.CurrentRecord == 0) return paintDescription(form, DescriptionPrompt);
    paintRecordNumber(form);
    paintAnswers(form, 220);
    paintNativeQuestion(form);
}

}  // namespace editor
