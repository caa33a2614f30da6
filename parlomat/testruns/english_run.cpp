/*
 * Handles the keys of an English test, from typing an answer to its verdict and on to the next
 * record. RunKey serves StageRun, where Enter judges the entry and moves to StageCorrect or
 * StageMistake; AnswerShownKey serves those two, where Enter leads back to StageRun until no
 * record remains and FinishTest takes over. EntryBuffer outlives the verdict, because the screen
 * and the review still show it, and is cleared on moving on or leaving. The handlers return true
 * where the screen has already been dealt with, and false otherwise.
 */
#include "parlomat/testruns/english_run.h"

#include "parlomat/editor/text_entry.h"
#include "parlomat/testruns/answer_review.h"
#include "parlomat/testruns/judging.h"
#include "parlomat/testruns/run_engine.h"
#include "parlomat/testruns/run_texts.h"
#include "parlomat/testruns/test_end.h"
#include "platform/keymap.h"

namespace testruns {
namespace {

using namespace keymap;
using ui::TForm1;

constexpr std::size_t LongestSpokenName = 14;
constexpr std::uint8_t MostMistakes = 255;

bool shiftAlone(window::ShiftState shift) {
    return shift.shift && !shift.ctrl && !shift.alt && !shift.rightAlt;
}

void play(TForm1& form, int effect) {
    sound::playEffect(form.SoundStreams, effect, sound::PlayAsync);
}

// The edges are told by what the answer held before the key.
void typeKey(TForm1& form, int key, window::ShiftState shift) {
    auto& entry = form.run.EntryBuffer;
    if (entry.size() >= editor::FieldLimit && key != VK_BACK) play(form, sound::SfxEdgeRight);
    if (entry.empty() && key == VK_BACK) play(form, sound::SfxEdgeLeft);
    entry = editor::AppendKey(std::move(entry), key, shift.capsLock, shiftAlone(shift), false);
    if (!ui::BlindMode(form)) return;
    std::string name = editor::KeyName(key, shift.capsLock, shiftAlone(shift));
    if (!name.empty() && name.size() <= LongestSpokenName) speech::sayEnglish(form.speech, 1, name);
}

void markCorrect(TForm1& form, bool withSound) {
    form.ScreenStage = ui::StageCorrect;
    form.TestFile.Answered[currentSlot(form)] = true;
    if (withSound) play(form, sound::SfxCorrect);
    const std::string& answer = correctAnswer(form);
    // An empty answer is spoken as a single space.
    sayWithVoice1(form, answer.empty() ? std::string_view(" ") : std::string_view(answer));
}

void markMistake(TForm1& form, bool withSound) {
    form.ScreenStage = ui::StageMistake;
    auto& mistakes = form.TestFile.Mistakes[currentSlot(form)];
    // The count stops at 255, the largest std::uint8_t value, instead of going round to 0.
    if (mistakes < MostMistakes) ++mistakes;
    if (withSound) play(form, sound::SfxWrong);
    sayWithVoice1(form, correctAnswer(form));
    // The review starts on the entered answer with both cursors unplaced. Cursors left from an
    // earlier mistake could point past the end of the new texts.
    form.run.ReviewFocus = 1;
    form.run.EnteredCursor = 0;
    form.run.CorrectCursor = 0;
}

// The verdict sounds only where English voice 1 can speak the answer after it.
void judgeAnswer(TForm1& form) {
    const auto& answers = form.TestFile.Answers;
    std::size_t r = currentSlot(form);
    bool withSound = form.speech.EnglishVoice1.voiceIndex >= 0;
    // The entry is compared with all three answer columns of the record, but only the one from
    // correctAnswer is spoken afterwards.
    if (CompareAnswers(form.run.EntryBuffer, answers[1][r], answers[2][r], answers[3][r]))
        markCorrect(form, withSound);
    else
        markMistake(form, withSound);
    // The tick rests while the verdict is up; moveOn starts it again for the next record.
    form.TickEnabled = false;
    ui::PaintScreen(form);
}

std::string counts(const TForm1& form) {
    return CountsText(testfiles::CountRemaining(form.TestFile), form.TestFile.RecordCount);
}

void informWhileTyping(TForm1& form, int key) {
    const std::string& entry = form.run.EntryBuffer;
    if (key == VK_F1) sayWithVoice1(form, RunHelp);
    // The question is repeated after the counts only while typing; F2 on a verdict gives the
    // counts alone.
    if (key == VK_F2) sayWithVoice1(form, counts(form) + form.TestFile.Questions[currentSlot(form)]);
    if (key == VK_F3) sayWithVoice1(form, entry);
    if (key == VK_F4) sayWithVoice1(form, speech::spell(entry));
}

bool moveOn(TForm1& form) {
    if (testfiles::CountRemaining(form.TestFile) <= 0) {
        FinishTest(form);
        return true;
    }
    form.TickEnabled = true;
    form.run.EntryBuffer.clear();
    form.ScreenStage = ui::StageRun;
    // The record must be picked before painting, since the screen draws the question of the
    // current slot, and the question is asked once it is on the screen.
    PickNextRecord(form);
    ui::PaintScreen(form);
    AskQuestion(form);
    return true;
}

// Abandoned: nothing is stored; the main menu follows with the kind still highlighted.
bool leaveRun(TForm1& form) {
    form.ScreenStage = ui::StageMenu;
    form.run.EntryBuffer.clear();
    testfiles::ClearTestFile(form.TestFile, testfiles::TestFilePart::Answered);
    if (ui::BlindMode(form)) sayWithVoice1(form, "Main menu, English English ");
    return false;
}

}  // namespace

bool RunKey(TForm1& form, int key, window::ShiftState shift) {
    form.TickEnabled = true;
    // Enter, Escape and the function keys pass through here too, before they are acted on.
    typeKey(form, key, shift);
    if (key == VK_RETURN) {
        judgeAnswer(form);
        return true;
    }
    if (key == VK_ESCAPE) return leaveRun(form);
    if (ui::BlindMode(form)) informWhileTyping(form, key);
    return false;
}

bool AnswerShownKey(TForm1& form, int key, window::ShiftState) {
    if (key == VK_RETURN) return moveOn(form);
    if (key == VK_ESCAPE) return leaveRun(form);
    // From here on the keys are for blind mode only; a sighted user has just Enter and Escape on a
    // verdict.
    if (!ui::BlindMode(form)) return false;
    if (key == VK_F1) sayWithVoice1(form, RunHelp);
    if (key == VK_F2) sayWithVoice1(form, counts(form));
    if (form.ScreenStage == ui::StageMistake) ReviewKey(form, key);
    return false;
}

}  // namespace testruns
