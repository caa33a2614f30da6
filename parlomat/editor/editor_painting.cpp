// The three record editors' pictures: the description, or the current record's fields, with the
// blinking caret after the text being edited.
#include "parlomat/editor/editor_common.h"
#include "parlomat/editor/new_file_screens.h"
#include "parlomat/ui/drawing.h"

namespace editor {
namespace {

using testfiles::Slot;

constexpr canvas::Color LightGrey = canvas::rgb(192, 192, 192);

// One name for both character types, so that drawSplit can measure either kind of text.
int fit(canvas::Bitmap& bitmap, std::string_view text, int width) { return ui::FitChars(bitmap, text, width); }
int fit(canvas::Bitmap& bitmap, std::u16string_view text, int width) { return ui::FitCharsWide(bitmap, text, width); }

// A pixel position on the bitmap: where a text starts, or where its caret goes.
struct Place {
    int x, y;
};

// The text on up to `lines` lines `gap` pixels apart, each further line after a hyphen; where
// the caret goes after it.
template <typename Char>
Place drawSplit(canvas::Bitmap& bitmap, Place at, std::basic_string_view<Char> text, int width, int gap, int lines) {
    std::basic_string<Char> shown;
    for (int i = 0; i < lines; ++i) {
        // The last line is not measured: 0 stands for "all the rest", so a long text runs on there
        // instead of losing its end. If 25 characters are drawn on three lines and 10 fit on each,
        // the lines are the first 10, a hyphen with the next 10, and a hyphen with the last 5.
        auto n = static_cast<std::size_t>(i + 1 < lines ? fit(bitmap, text, width) : 0);
        shown = i > 0 ? std::basic_string<Char>(1, Char('-')) : std::basic_string<Char>();
        shown += n > 0 ? text.substr(0, n) : text;
        canvas::textOut(bitmap, at.x, at.y, std::basic_string_view<Char>(shown));
        // Stopping before `y` moves keeps the caret on the line just drawn, and no line with a
        // lone hyphen follows a text that fits exactly.
        if (n == 0 || n >= text.size()) break;
        text.remove_prefix(n);
        at.y += gap;
    }
    // Measures the last line as shown, its hyphen included.
    return {at.x + canvas::textWidth(bitmap, std::basic_string_view<Char>(shown)), at.y};
}

// The caret is a letter in the bitmap's current font and colour, so it must be drawn before either
// changes. In the other phase nothing is drawn.
void drawCaret(ui::TForm1& form, canvas::Bitmap& bitmap, Place at) {
    if (form.CaretPhase) canvas::textOut(bitmap, at.x, at.y, std::string_view("I"));
}

void paintDescription(ui::TForm1& form, std::string_view prompt) {
    auto& bitmap = form.BackBuffer;
    // The prompt comes first, while the large white font is still set; the description below it is
    // smaller and grey. The font is left that way, and startPicture sets it again for the next
    // picture.
    canvas::textOut(bitmap, 200, 50, prompt);
    canvas::setSize(bitmap.canvas.font, 20);
    bitmap.canvas.font.color = LightGrey;
    int width = canvas::width(bitmap) - 100;
    drawCaret(form, bitmap, drawSplit<char>(bitmap, {50, 250}, form.TestFile.Description, width, 40, 3));
}

void paintRecordNumber(ui::TForm1& form) {
    auto& bitmap = form.BackBuffer;
    canvas::textOut(bitmap, 50, 70, std::string_view("Current Item -"));
    canvas::textOut(bitmap, 320, 70, std::to_string(form.editorCursor.CurrentRecord));
}

// The labels and the answers of a record; the question's text is drawn by the caller from x 170.
void paintAnswers(ui::TForm1& form, int textX) {
    constexpr std::string_view Labels[] = {"Question:", "Answer1:", "Answer2:", "Answer3:"};
    auto& bitmap = form.BackBuffer;
    const auto& cursor = form.editorCursor;
    int width = canvas::width(bitmap) - 200;
    for (int field = 0; field <= 3; ++field) {
        int y = 200 + 100 * field;
        canvas::textOut(bitmap, 20, y, Labels[field]);
        if (field == 0) continue;
        std::string_view text = form.TestFile.Answers[Slot(field)][Slot(cursor.CurrentRecord)];
        Place end = drawSplit<char>(bitmap, {textX, y}, text, width, 30, 2);
        if (field == cursor.CurrentField) drawCaret(form, bitmap, end);
    }
}

// Has to come first in each picture: the helpers draw with the font and colour it sets.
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
    // Assigning the whole font replaces every earlier setting, so the charset, colour and size are
    // set after it.
    strip.canvas.font = form.NativeFont;
    strip.canvas.font.charset = charsetRow(form).CharsetCode;
    strip.canvas.font.color = canvas::clWhite;
    ui::useFont(strip, form.NativeFont.name, 42);
    const auto& question = form.TestFile.NativeQuestions[Slot(form.editorCursor.CurrentRecord)];
    int width = canvas::width(form.BackBuffer) - 300;
    Place end = drawSplit<char16_t>(strip, {5, 0}, question, width, 50, 2);
    // The caret is drawn on the strip before the strip is copied, at the position drawSplit
    // measured there. Strip x 5 lands at x 185 of the back buffer.
    if (form.editorCursor.CurrentField == 0) drawCaret(form, strip, end);
    canvas::draw(form.BackBuffer, 180, 200, strip);
}

}  // namespace

// Record 0 stands for the description page, which has no number, question or answers, so the
// function ends there. For other records the question is drawn here, beside the label that
// paintAnswers put at the same height.
void PaintEnglishEditor(ui::TForm1& form) {
    startPicture(form);
    auto& bitmap = form.BackBuffer;
    const auto& cursor = form.editorCursor;
    canvas::textOut(bitmap, 50, 10, "Create the test file: " + form.wizard.NewFileName);
    if (cursor.CurrentRecord == 0) return paintDescription(form, "Please enter description:");
    paintRecordNumber(form);
    paintAnswers(form, 170);
    std::string_view question = form.TestFile.Questions[Slot(cursor.CurrentRecord)];
    Place end = drawSplit<char>(bitmap, {170, 200}, question, canvas::width(bitmap) - 200, 30, 2);
    if (cursor.CurrentField == 0) drawCaret(form, bitmap, end);
}

// A listening record has a single field, kept in Answers[1], so the caret follows the word without
// a look at CurrentField.
void PaintListeningEditor(ui::TForm1& form) {
    startPicture(form);
    auto& bitmap = form.BackBuffer;
    const auto& cursor = form.editorCursor;
    canvas::textOut(bitmap, 50, 10, std::string_view("Create test file."));
    canvas::textOut(bitmap, 400, 10, std::string_view(form.wizard.NewFileName));
    if (cursor.CurrentRecord == 0) return paintDescription(form, "Please enter_description:");
    paintRecordNumber(form);
    canvas::textOut(bitmap, 20, 200, std::string_view("Word :"));
    std::string_view word = form.TestFile.Answers[1][Slot(cursor.CurrentRecord)];
    drawCaret(form, bitmap, drawSplit<char>(bitmap, {200, 200}, word, canvas::width(bitmap) - 200, 30, 2));
}

// The answers start at x 220 instead of 170. The question is UTF-16 text in the user's native
// font, so it goes through the strip and leaves the back buffer's font alone.
void PaintNativeEditor(ui::TForm1& form) {
    startPicture(form);
    auto& bitmap = form.BackBuffer;
    canvas::textOut(bitmap, 50, 10, "Create the test file: " + form.wizard.NewFileName);
    if (form.editorCursor.CurrentRecord == 0) return paintDescription(form, "Please enter description:");
    paintRecordNumber(form);
    paintAnswers(form, 220);
    paintNativeQuestion(form);
}

}  // namespace editor
