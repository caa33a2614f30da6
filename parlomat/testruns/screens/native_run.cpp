/*
 * Takes an answer typed in the native language from the memo's keys to its verdict. Enter in the
 * memo compares the entry with the record's native question, sets StageCorrect or StageMistake and
 * takes the focus from the memo. From then on NativeAnswerShownKey handles the form's keys until
 * MoveOn asks again or LeaveRun ends the run. The entry and the review cursors in form.run are
 * shared by these steps.
 */
#include "parlomat/testruns/screens/native_run.h"

#include "parlomat/editor/screens/memo_entry.h"
#include "parlomat/editor/rules/text_entry.h"
#include "parlomat/testruns/screens/answer_review.h"
#include "parlomat/testruns/rules/judging.h"
#include "parlomat/testruns/screens/run_engine.h"
#include "parlomat/testruns/rules/run_texts.h"
#include "platform/keymap.h"

namespace testruns {
namespace {

using namespace keymap;
using ui::TForm1;

constexpr std::string_view VerdictHelp =
    "The answer has been judged. Press enter for the next question, escape to go back to the menu. A mistaken "
    "answer can be spelled using cursor arrows. ";
constexpr std::string_view VerdictKept = "The answer has been judged and cannot be changed. Press enter to go on. ";

// The literal lives as long as the program, so the returned view of it stays valid.
std::u16string_view orSpace(std::u16string_view text) {
    return text.empty() ? std::u16string_view(u" ") : text;
}

void markCorrect(TForm1& form) {
    form.ScreenStage = ui::StageCorrect;
    // Only a right answer takes the record out of those still to be asked; after a mistake it can
    // be picked again in the same run.
    form.TestFile.Answered[currentSlot(form)] = true;
    play(form, sound::SfxCorrect);
    ui::say(form, Voice::Native, orSpace(nativeQuestion(form)));
}

void markMistake(TForm1& form) {
    form.ScreenStage = ui::StageMistake;
    countMistake(form);
    play(form, sound::SfxWrong);
    ui::say(form, Voice::Native, nativeQuestion(form));
    form.run.ReviewFocus = 1;
    form.run.EnteredCursor = 0;
    form.run.CorrectCursor = currentKind(form).firstCorrectCursor;
}

// The memo closes with the verdict; the form takes the keys of the judged answer.
void judgeAnswer(TForm1& form) {
    bool right = CompareNative(form.run.NativeEntry, nativeQuestion(form));
    // Must come before markMistake: that raises the record's mistake count, and keepFirstAnswer
    // skips a record whose count is not 0.
    keepFirstAnswer(form, right);
    if (right)
        markCorrect(form);
    else
        markMistake(form);
    form.TickEnabled = false;
    editor::focusMemo(form, false);
    ui::askRepaint(form);
}

void inform(TForm1& form, int key) {
    const std::u16string& entry = form.run.NativeEntry;
    if (key == VK_F1) ui::say(form, Voice::English1, NativeAnswerHelp);
    if (key == VK_F2) ui::say(form, Voice::English1, countsText(form));
    if (key == VK_F3) ui::say(form, Voice::Native, entry);
    if (key == VK_F4) ui::say(form, Voice::Native, speech::spellWide(entry));
}

bool printable(int key) {
    // The gap from 112 to 123 leaves out F1 to F12, so a function key does not open the memo.
    return key == VK_SPACE || key == VK_BACK || (key >= 48 && key <= 111) || (key >= 124 && key <= 222);
}

}  // namespace

void NativeAnswerKey(TForm1& form, int key, window::ShiftState) {
    if (key == VK_RETURN) return judgeAnswer(form);
    if (key == VK_BACK) form.run.NativeEntry = editor::DropLastWide(form.run.NativeEntry);
    if (key == VK_ESCAPE) {
        LeaveRun(form);
        return ui::askRepaint(form);
    }
    // Enter and Escape have returned by now, so no information is spoken over a verdict or after
    // leaving.
    if (ui::BlindMode(form)) inform(form, key);
}

bool NativeRunKey(TForm1& form, int key, window::ShiftState) {
    if (key == VK_ESCAPE) return LeaveRun(form);
    if (printable(key)) editor::OpenNativeEntry(form);
    return false;
}

// The judged answer stays as it is; its keys are told.
void informOnVerdict(TForm1& form, int key) {
    if (key == VK_F1) ui::say(form, Voice::English1, VerdictHelp);
    if (key == VK_F2) ui::say(form, Voice::English1, countsText(form));
    if (key == VK_BACK) ui::say(form, Voice::English1, VerdictKept);
}

bool NativeAnswerShownKey(TForm1& form, int key, window::ShiftState) {
    if (key == VK_RETURN) return MoveOn(form);
    if (key == VK_ESCAPE) return LeaveRun(form);
    if (!ui::BlindMode(form)) return false;
    informOnVerdict(form, key);
    // Only a mistake has review cursors set, by markMistake.
    if (form.ScreenStage == ui::StageMistake) ReviewKey(form, key);
    return false;
}

}  // namespace testruns
