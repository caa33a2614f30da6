/*
 * Paints the English test's answer entry and both verdicts into BackBuffer, with ScreenStage
 * deciding which parts appear and in what colour. PaintEnglishTest fixes the order: the panel and
 * boxes come first and the texts, caret and marker after them, because later drawing covers
 * earlier. Long texts are split by breakText, and the review marker repeats that split to find its
 * character. The functions here only read the run and the test, so a repaint at any moment leaves
 * the answer, the cursors and the counts unchanged.
 */
#include "parlomat/testruns/english_screen.h"

#include "parlomat/testruns/run_engine.h"
#include "parlomat/testruns/screen_parts.h"

#include <algorithm>

namespace testruns {
namespace {

using ui::TForm1;

constexpr canvas::Color QuestionBlue = canvas::rgb(16, 16, 164);
constexpr canvas::Color RepeatGreen = canvas::rgb(32, 255, 128);
constexpr int TextHeight = 48;
constexpr int LabelHeight = 22;

// The y of a text's first line and of its continuation, 60 pixels apart for both texts.
struct LinePair {
    int first;
    int second;
};
constexpr LinePair EntryLines{250, 310};
constexpr LinePair AnswerLines{500, 560};

canvas::Color verdictColour(int stage) {
    if (stage == ui::StageCorrect) return canvas::rgb(128, 255, 128);
    if (stage == ui::StageMistake) return canvas::rgb(255, 128, 128);
    return canvas::clTeal;
}

// Green once the record has come back after a wrong answer; while that first mistake is being
// reviewed the box is still blue.
canvas::Color questionColour(const TForm1& form) {
    int mistakes = form.TestFile.Mistakes[currentSlot(form)];
    // The first wrong answer makes the count 1 and the box stays blue during its review; asked
    // again, the record is green. A second one makes it 2, which keeps the box green in the review
    // as well.
    bool repeat = (mistakes >= 1 && form.ScreenStage != ui::StageMistake) || mistakes >= 2;
    return repeat ? RepeatGreen : QuestionBlue;
}

void paintTitle(TForm1& form) {
    auto& bitmap = form.BackBuffer;
    int w = canvas::width(bitmap), x = centreX(bitmap);
    canvas::Color verdict = verdictColour(form.ScreenStage);
    roundBar(bitmap, {0, 10, w, 60}, verdict);
    useHeight(bitmap, TextHeight);
    canvas::textOut(bitmap, 35, 8, std::string_view(form.run.File.Title));
    // Drawn after the title, so that a title running beyond x is covered and the count stays
    // readable.
    roundBar(bitmap, {x, 10, w, 60}, verdict);
    std::string remaining = "Remaining " + std::to_string(testfiles::CountRemaining(form.TestFile)) + "/" +
                            std::to_string(form.TestFile.RecordCount);
    canvas::textOut(bitmap, x + 10, 8, std::string_view(remaining));
}

void paintQuestion(TForm1& form) {
    auto& bitmap = form.BackBuffer;
    int w = canvas::width(bitmap), x = centreX(bitmap);
    useHeight(bitmap, LabelHeight);
    canvas::textOut(bitmap, x - 140, 70, std::string_view("Translate or answer the question:"));
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, questionColour(form)};
    canvas::rectangle(bitmap, {0, 90, w, 200});
    useHeight(bitmap, TextHeight);
    TwoLines question = breakText(bitmap, form.TestFile.Questions[currentSlot(form)], w - 100);
    // A split of 0 means that the question fits on one line, which starts further in, at x 60. A
    // broken one starts at 20 and its second line is led by a hyphen.
    if (question.split == 0) return canvas::textOut(bitmap, 60, 90, question.first);
    canvas::textOut(bitmap, 20, 90, question.first);
    canvas::textOut(bitmap, 20, 150, "-" + std::string(question.rest));
}

void paintAnswerPanel(TForm1& form) {
    auto& bitmap = form.BackBuffer;
    // The panel spans y 500 to 630, around both answer lines at 500 and 560. It has to come before
    // paintVerdict, which writes the correct answer on it.
    roundBar(bitmap, {0, 500, canvas::width(bitmap), 630}, PanelBlue);
    useHeight(bitmap, LabelHeight);
    if (form.ScreenStage == ui::StageRun) canvas::textOut(bitmap, 30, 230, std::string_view("Enter the answer:"));
    if (form.ScreenStage == ui::StageMistake) canvas::textOut(bitmap, 30, 460, std::string_view("Correct answers:"));
}

// Lets the caret follow the text: paintEntry draws it at this point, whichever line the entry
// ended on.
struct TextEnd {
    int x;
    int y;
};

// Draws the text on one line or two and returns where it ends: after its last line, on that line.
TextEnd paintTwoLines(canvas::Bitmap& bitmap, std::string_view text, LinePair lines) {
    TwoLines broken = breakText(bitmap, text, canvas::width(bitmap) - 100);
    canvas::textOut(bitmap, 20, lines.first, broken.first);
    if (broken.split == 0) return {20 + canvas::textWidth(bitmap, broken.first), lines.first};
    canvas::textOut(bitmap, 20, lines.second, broken.rest);
    return {20 + canvas::textWidth(bitmap, broken.rest), lines.second};
}

void paintEntry(TForm1& form) {
    auto& bitmap = form.BackBuffer;
    useHeight(bitmap, TextHeight);
    TextEnd end = paintTwoLines(bitmap, form.run.EntryBuffer, EntryLines);
    // The caret shows only while an answer can be typed, and only in one of the two caret phases.
    if (form.ScreenStage == ui::StageRun && form.CaretPhase) canvas::textOut(bitmap, end.x, end.y, std::string_view("I"));
}

void paintVerdict(TForm1& form) {
    auto& bitmap = form.BackBuffer;
    useHeight(bitmap, TextHeight);
    if (form.ScreenStage == ui::StageCorrect) canvas::textOut(bitmap, 420, 360, std::string_view("Correct"));
    if (form.ScreenStage != ui::StageMistake) return;
    canvas::textOut(bitmap, 420, 360, std::string_view("Mistake"));
    paintTwoLines(bitmap, correctAnswer(form), AnswerLines);
}

// A red "_" under the character at the 1-based cursor, on the line where that character stands.
void paintMarker(canvas::Bitmap& bitmap, std::string_view text, int cursor, LinePair lines) {
    // The width must be the one paintTwoLines uses, or the marker would follow a different line
    // break from the text above it.
    TwoLines broken = breakText(bitmap, text, canvas::width(bitmap) - 100);
    // An unplaced cursor of 0 counts as no characters before it, so the marker stands under the
    // first one; the upper bound keeps the count within the text.
    auto before = static_cast<std::size_t>(std::clamp(cursor - 1, 0, static_cast<int>(text.size())));
    bool onFirst = broken.split == 0 || cursor <= broken.split;
    auto lineStart = onFirst ? 0 : static_cast<std::size_t>(broken.split);
    // Measures the part of the line before the cursor. With ten characters split at 6, cursor 8 is
    // on the second line: before is 7, lineStart 6, so the width of one character, the seventh, is
    // added to 20. Cursor 6 is still on the first line, after five characters.
    int x = 20 + canvas::textWidth(bitmap, text.substr(lineStart, before - std::min(before, lineStart)));
    bitmap.canvas.font.color = canvas::clRed;
    canvas::textOut(bitmap, x, onFirst ? lines.first : lines.second, std::string_view("_"));
}

void paintReviewMarker(TForm1& form) {
    if (form.ScreenStage != ui::StageMistake || !form.CaretPhase) return;
    auto& bitmap = form.BackBuffer;
    useHeight(bitmap, TextHeight);
    const auto& run = form.run;
    // markMistake sets the focus to 1 for everyone, so without the blind-mode test a sighted user
    // would see a marker under the entry. Focus 2 is set only by the review keys, which
    // AnswerShownKey passes on in blind mode alone.
    if (run.ReviewFocus == 1 && ui::BlindMode(form)) paintMarker(bitmap, run.EntryBuffer, run.EnteredCursor, EntryLines);
    if (run.ReviewFocus == 2) paintMarker(bitmap, correctAnswer(form), run.CorrectCursor, AnswerLines);
}

}  // namespace

void PaintEnglishTest(TForm1& form) {
    paintTestPanel(form);
    paintTitle(form);
    paintQuestion(form);
    paintAnswerPanel(form);
    paintEntry(form);
    paintVerdict(form);
    paintReviewMarker(form);
}

}  // namespace testruns
