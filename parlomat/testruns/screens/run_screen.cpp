/*
 * Paints the running test into BackBuffer, puts the same state on the braille line and turns
 * routing keys into review steps. ScreenStage decides what appears: the entry with its caret while
 * typing, then the verdict, and after a mistake also the correct answer with a blinking marker.
 * Positions and words come from the ScreenLayout of the mode, while the RunKind tells whether the
 * answer is native text, which is painted by paintNativeText together with its marks. The painters
 * run from back to front, since later shapes cover earlier ones.
 */
#include "parlomat/testruns/screens/run_screen.h"

#include "parlomat/testruns/screens/answer_review.h"
#include "parlomat/testruns/screens/kinds.h"
#include "parlomat/testruns/screens/native_text.h"
#include "parlomat/testruns/screens/run_engine.h"
#include "parlomat/testruns/screens/screen_parts.h"
#include "parlomat/ui/fitted_text.h"
#include "parlomat/ui/screens.h"

#include <algorithm>
#include <array>

namespace testruns {
namespace {

using ui::TForm1;

constexpr canvas::Color QuestionBlue = canvas::rgb(16, 16, 164);
constexpr canvas::Color RepeatGreen = canvas::rgb(32, 255, 128);
constexpr int TextHeight = 48;
constexpr int LabelHeight = 22;

// The second line starts at 560, which leaves 70 pixels above PanelBottom for text 48 pixels high.
constexpr LinePair AnswerLines{500, 560};
constexpr int NativeBoxY = 95;      // the native question inside the question box
constexpr int NativeAnswerY = 505;  // the native correct answer inside the answer panel
constexpr int LabelY = 70;          // the label between the title bar and the question box
constexpr int BoxTop = 90;
constexpr int BoxBottom = 200;
constexpr int VerdictY = 360;
constexpr int PanelBottom = 630;
constexpr int AccentRise = 3;  // how far accents over native capitals reach above their line

// The colour of both title bars: teal while typing, and in any other stage that is not a verdict.
canvas::Color verdictColour(int stage) {
    if (stage == ui::StageCorrect) return canvas::rgb(128, 255, 128);
    if (stage == ui::StageMistake) return canvas::rgb(255, 128, 128);
    return canvas::clTeal;
}

// Green once the record has come back after a wrong answer; while that first mistake is being
// reviewed the box is still blue.
canvas::Color questionColour(const TForm1& form) {
    int mistakes = form.TestFile.Mistakes[currentSlot(form)];
    // With one mistake the box is green while the question is asked again but blue in
    // StageMistake; with two it is green in both stages.
    bool repeat = (mistakes >= 1 && form.ScreenStage != ui::StageMistake) || mistakes >= 2;
    return repeat ? RepeatGreen : QuestionBlue;
}

// Leaves the brush solid, unlike roundBar, so useHeight has to clear it before the next text or
// the text would get a background.
void plainBar(canvas::Bitmap& bitmap, const canvas::Rect& rect, canvas::Color colour) {
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, colour};
    canvas::rectangle(bitmap, rect);
}

// The verdict's bar is drawn across the whole width first, then the file name, then the right half
// again for the count. The second bar starts at the centre, so it covers whatever the name's bar
// left there.
void paintTitle(TForm1& form, const ScreenLayout& layout) {
    auto& bitmap = form.BackBuffer;
    int w = canvas::width(bitmap), x = centreX(bitmap);
    canvas::Color verdict = verdictColour(form.ScreenStage);
    roundBar(bitmap, {0, 10, w, 60}, verdict);
    if (layout.plainTitleBars) plainBar(bitmap, {30, 10, x, 60}, verdict);
    useHeight(bitmap, TextHeight);
    ui::fittedName(bitmap, 35, 8, "", form.run.File.Title, {x - 10, LabelY});
    if (layout.plainTitleBars)
        plainBar(bitmap, {x, 10, w - 30, 60}, verdict);
    else
        roundBar(bitmap, {x, 10, w, 60}, verdict);
    useHeight(bitmap, TextHeight);
    std::string remaining = "Remaining " + std::to_string(testfiles::CountRemaining(form.TestFile)) + "/" +
                            std::to_string(form.TestFile.RecordCount);
    ui::fittedText(bitmap, x + 10, 8, std::string_view(remaining), {w - 30, LabelY});
}

// Texts end 20 pixels before the right edge, the same margin as the x 20 where broken lines start.
int rightEdge(const canvas::Bitmap& bitmap) { return canvas::width(bitmap) - 20; }

// A short text at x 60; a long one from x 20, its rest on the next line after "-", made smaller
// where even that line cannot hold it.
void paintQuestionText(canvas::Bitmap& bitmap, std::string_view text, int y, int bottom) {
    useHeight(bitmap, TextHeight);
    // The break is measured at full height against the width less 100: on a bitmap 800 wide a line
    // may take 700 pixels. Only what is left for the second line is made smaller.
    TwoLines question = breakText(bitmap, text, canvas::width(bitmap) - 100);
    if (question.split == 0) return ui::fittedText(bitmap, 60, y, question.first, {rightEdge(bitmap), bottom});
    canvas::textOut(bitmap, 20, y, question.first);
    std::string rest = "-";
    rest += question.rest;
    ui::fittedText(bitmap, 20, y + 60, rest, {rightEdge(bitmap), bottom});
}

// The label sits between the title bar and the question box (or the heard line).
void paintQuestion(TForm1& form, const ScreenLayout& layout) {
    auto& bitmap = form.BackBuffer;
    int w = canvas::width(bitmap);
    useHeight(bitmap, LabelHeight);
    ui::fittedText(bitmap, centreX(bitmap) - 140, LabelY, layout.label, {rightEdge(bitmap), BoxTop});
    std::size_t r = currentSlot(form);
    // A heard question has no box, so its text may reach down to the label of the entry, and the
    // colour for repeated records is not shown.
    if (layout.question == Shown::Heard)
        return paintQuestionText(bitmap, form.TestFile.Questions[r], 60, layout.enterLabelY);
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, questionColour(form)};
    canvas::rectangle(bitmap, {0, BoxTop, w, BoxBottom});
    if (layout.question == Shown::NativeQuestion) return paintNativeText(form, form.TestFile.NativeQuestions[r], NativeBoxY, {});
    // The native and the heard question have returned by now, so only two cases remain; the first
    // answer is read from index 1 of Answers.
    const auto& texts = layout.question == Shown::Question ? form.TestFile.Questions : form.TestFile.Answers[1];
    paintQuestionText(bitmap, texts[r], BoxTop, BoxBottom);
}

// Has to come before paintEntry and paintVerdict, because the filled panel would cover the correct
// answer written on it. StageCorrect gets the panel without a label.
void paintAnswerPanel(TForm1& form, const ScreenLayout& layout) {
    auto& bitmap = form.BackBuffer;
    roundBar(bitmap, {0, 500, canvas::width(bitmap), 630}, PanelBlue);
    useHeight(bitmap, LabelHeight);
    if (form.ScreenStage == ui::StageRun)
        ui::fittedText(bitmap, 30, layout.enterLabelY, std::string_view("Enter the answer:"),
                       {rightEdge(bitmap), layout.entryLines.first - AccentRise});
    if (form.ScreenStage == ui::StageMistake)
        ui::fittedText(bitmap, 30, 460, std::string_view("Correct answers:"), {rightEdge(bitmap), AnswerLines.first});
}

struct TextEnd {
    int x;
    int y;
};

// The second line takes the rest, smaller where it would run past the edge (leaving room for the
// caret) or into what lies below.
void fitRest(canvas::Bitmap& bitmap, std::string_view rest, int y, int bottom) {
    // The caret is measured before the font is fitted, so the room kept for it is that of the full
    // size in which paintEntry draws it.
    int caret = canvas::textWidth(bitmap, std::string_view("I"));
    ui::fitFont(bitmap, 20, y, rest, {rightEdge(bitmap) - caret, bottom});
}

// Only the rest is drawn smaller: the font size is put back afterwards, so that the caret
// following it has its full height.
TextEnd paintRest(canvas::Bitmap& bitmap, std::string_view rest, int y, int bottom) {
    double wanted = bitmap.canvas.font.emPixels;
    fitRest(bitmap, rest, y, bottom);
    canvas::textOut(bitmap, 20, y, rest);
    // The width must be taken before the size is restored, or the caret would stand away from the
    // end of a shrunken line.
    TextEnd end{20 + canvas::textWidth(bitmap, rest), y};
    bitmap.canvas.font.emPixels = wanted;
    return end;
}

// Draws the text on one line or two and returns where it ends: after its last line, on that line.
TextEnd paintTwoLines(canvas::Bitmap& bitmap, std::string_view text, LinePair lines, int bottom) {
    TwoLines broken = breakText(bitmap, text, canvas::width(bitmap) - 100);
    canvas::textOut(bitmap, 20, lines.first, broken.first);
    if (broken.split == 0) return {20 + canvas::textWidth(bitmap, broken.first), lines.first};
    return paintRest(bitmap, broken.rest, lines.second, bottom);
}

// The native entry shows its caret, and during the review of it, its marker.
NativeMarks nativeMarks(const TForm1& form, int focus, int cursor) {
    // The marker needs the review of a mistake, the visible half of the blink and the focus on
    // this very text. Focus 1 is the entered answer, 2 the correct one.
    bool marked = form.ScreenStage == ui::StageMistake && form.CaretPhase && form.run.ReviewFocus == focus;
    if (focus == 1) marked = marked && ui::BlindMode(form);
    // A marker of 0 means none, so a cursor not yet placed is raised to 1 and marks the first
    // letter.
    return {focus == 1 && form.ScreenStage == ui::StageRun && form.CaretPhase, marked ? std::max(cursor, 1) : 0};
}

void paintEntry(TForm1& form, const ScreenLayout& layout) {
    if (currentKind(form).nativeAnswer)
        return paintNativeText(form, form.run.NativeEntry, layout.entryLines.first, nativeMarks(form, 1, form.run.EnteredCursor));
    auto& bitmap = form.BackBuffer;
    useHeight(bitmap, TextHeight);
    // The entry may reach down to the ink of the verdict's line. useHeight comes first, so that
    // this limit is measured in the font the verdict uses.
    TextEnd end = paintTwoLines(bitmap, form.run.EntryBuffer, layout.entryLines, ui::lineInkTop(bitmap, VerdictY));
    if (form.ScreenStage == ui::StageRun && form.CaretPhase) canvas::textOut(bitmap, end.x, end.y, std::string_view("I"));
}

// Draws nothing while typing. A correct answer gets only its words; a mistake gets its words and
// then the correct answer on the panel.
void paintVerdict(TForm1& form, const ScreenLayout& layout) {
    auto& bitmap = form.BackBuffer;
    useHeight(bitmap, TextHeight);
    if (form.ScreenStage == ui::StageCorrect) canvas::textOut(bitmap, 420, VerdictY, layout.correct);
    if (form.ScreenStage != ui::StageMistake) return;
    canvas::textOut(bitmap, 420, VerdictY, layout.mistake);
    if (currentKind(form).nativeAnswer)
        return paintNativeText(form, nativeQuestion(form), NativeAnswerY, nativeMarks(form, 2, form.run.CorrectCursor));
    paintTwoLines(bitmap, correctAnswer(form), AnswerLines, PanelBottom);
}

// A red "_" under the character at the 1-based cursor, on the line where that character stands
// (in the size that line was drawn in).
void paintMarker(canvas::Bitmap& bitmap, std::string_view text, int cursor, LinePair lines, int bottom) {
    TwoLines broken = breakText(bitmap, text, canvas::width(bitmap) - 100);
    // The text before the marked character. The clamp lets a cursor of 0 mark the first character
    // and one past the end stand just after the last.
    auto before = static_cast<std::size_t>(std::clamp(cursor - 1, 0, static_cast<int>(text.size())));
    bool onFirst = broken.split == 0 || cursor <= broken.split;
    auto lineStart = onFirst ? 0 : static_cast<std::size_t>(broken.split);
    if (!onFirst) fitRest(bitmap, broken.rest, lines.second, bottom);
    // With a split at 10 and the cursor at 13, before is 12 and the line starts at 10, so two
    // characters of the second line are measured and the marker stands under its third. Cursor 10
    // is still on the first line, cursor 11 opens the second.
    int x = 20 + canvas::textWidth(bitmap, text.substr(lineStart, before - std::min(before, lineStart)));
    bitmap.canvas.font.color = canvas::clRed;
    canvas::textOut(bitmap, x, onFirst ? lines.first : lines.second, std::string_view("_"));
}

// The native texts draw their markers with them.
void paintReviewMarker(TForm1& form, const ScreenLayout& layout) {
    if (form.ScreenStage != ui::StageMistake || !form.CaretPhase || currentKind(form).nativeAnswer) return;
    auto& bitmap = form.BackBuffer;
    useHeight(bitmap, TextHeight);
    const auto& run = form.run;
    // The lines and lower limits must be those paintEntry and paintVerdict used, or the rest would
    // be fitted to another size and the marker would miss its letter. The entered answer is marked
    // only in blind mode, the correct one in either.
    if (run.ReviewFocus == 1 && ui::BlindMode(form))
        paintMarker(bitmap, run.EntryBuffer, run.EnteredCursor, layout.entryLines, ui::lineInkTop(bitmap, VerdictY));
    if (run.ReviewFocus == 2) paintMarker(bitmap, correctAnswer(form), run.CorrectCursor, AnswerLines, PanelBottom);
}

std::u16string questionCells(const TForm1& form, const ScreenLayout& layout) {
    std::size_t r = currentSlot(form);
    if (layout.question == Shown::NativeQuestion) return ui::brailleText(std::u16string_view(form.TestFile.NativeQuestions[r]));
    // A heard question takes the text of Questions, as it does on the screen.
    const auto& texts = layout.question == Shown::FirstAnswer ? form.TestFile.Answers[1] : form.TestFile.Questions;
    return ui::brailleText(std::string_view(texts[r]));
}

std::u16string enteredCells(const TForm1& form) {
    if (currentKind(form).nativeAnswer) return ui::brailleText(std::u16string_view(form.run.NativeEntry));
    return ui::brailleText(std::string_view(form.run.EntryBuffer));
}

std::u16string correctCells(const TForm1& form) {
    if (currentKind(form).nativeAnswer) return ui::brailleText(std::u16string_view(nativeQuestion(form)));
    return ui::brailleText(std::string_view(correctAnswer(form)));
}

// The review has begun once the cursor of the focused answer is placed.
int reviewCursor(const TForm1& form) {
    // 0 stands for no review, which is also the result outside blind mode and after a correct
    // answer.
    if (form.ScreenStage != ui::StageMistake || !ui::BlindMode(form)) return 0;
    return form.run.ReviewFocus == 1 ? form.run.EnteredCursor : form.run.CorrectCursor;
}

std::u16string verdictCells(const TForm1& form) {
    const ScreenLayout& layout = testKind(form.ScreenMode).screen;
    return ui::brailleText(form.ScreenStage == ui::StageCorrect ? layout.correct : layout.mistake);
}

}  // namespace

// Picks one of three lines: question and entry while typing, the reviewed answer alone once its
// cursor is placed, otherwise the verdict with the correct answer.
ui::BrailleLine TestScreenBraille(const TForm1& form) {
    if (form.ScreenStage == ui::StageRun) {
        std::u16string entry = enteredCells(form);
        // The cursor position counts from 0, so the length of the braille entry puts it just after
        // the last cell.
        return ui::brailleLineWithCursor(questionCells(form, testKind(form.ScreenMode).screen), entry, static_cast<int>(entry.size()));
    }
    if (int cursor = reviewCursor(form); cursor > 0)
        return ui::brailleLineWithCursor(u"", form.run.ReviewFocus == 1 ? enteredCells(form) : correctCells(form), cursor - 1);
    return ui::brailleLine(verdictCells(form), correctCells(form));
}

// Works only in the blind review of a mistake; a negative character is ignored.
void TestScreenRoute(TForm1& form, int character) {
    if (form.ScreenStage != ui::StageMistake || !ui::BlindMode(form) || character < 0) return;
    if (reviewCursor(form) > 0) return ReviewLetter(form, form.run.ReviewFocus, character + 1);
    int start = ui::secondPartStart(verdictCells(form));
    // The verdict's line holds two parts, and only the second can be routed. If the correct answer
    // starts at 10, character 10 is its letter 1 and character 12 its letter 3; keys over the
    // verdict do nothing.
    if (character >= start) ReviewLetter(form, 2, character - start + 1);
}

void RepaintEntry(TForm1& form) {
    const ScreenLayout& layout = testKind(form.ScreenMode).screen;
    auto& bitmap = form.BackBuffer;
    useHeight(bitmap, TextHeight);
    // Starts 6 pixels above the entry to include accents, and ends at the limit paintEntry keeps
    // to, so no part of a typed line is left stale.
    ui::repaintOnly(form, {0, layout.entryLines.first - 2 * AccentRise, canvas::width(bitmap), ui::lineInkTop(bitmap, VerdictY)});
}

void PaintTestScreen(TForm1& form) {
    const ScreenLayout& layout = testKind(form.ScreenMode).screen;
    paintTestPanel(form);
    paintTitle(form, layout);
    paintQuestion(form, layout);
    paintAnswerPanel(form, layout);
    paintEntry(form, layout);
    paintVerdict(form, layout);
    paintReviewMarker(form, layout);
}

}  // namespace testruns
