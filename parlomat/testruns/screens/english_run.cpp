/*
 * Handles the keys of a run whose answers are typed into EntryBuffer, first while typing and then
 * while the verdict is shown. RunKey edits the buffer and on Enter judges it, which moves
 * ScreenStage to StageCorrect or StageMistake and, after a mistake, resets the review.
 * AnswerShownKey then serves both stages until Enter moves on or Escape leaves. The differences
 * between kinds of test, such as sounds, voices and the judging rule, come from currentKind.
 */
#include "parlomat/testruns/screens/english_run.h"

#include "parlomat/editor/rules/text_entry.h"
#include "parlomat/testruns/screens/answer_review.h"
#include "parlomat/testruns/rules/judging.h"
#include "parlomat/testruns/screens/run_engine.h"
#include "parlomat/testruns/screens/run_screen.h"
#include "parlomat/testruns/rules/run_texts.h"
#include "platform/keymap.h"

namespace testruns {
namespace {

using namespace keymap;
using ui::TForm1;

constexpr std::size_t LongestSpokenName = 14;

bool shiftAlone(window::ShiftState shift) {
    return shift.shift && !shift.ctrl && !shift.alt && !shift.rightAlt;
}

bool altAlone(window::ShiftState shift) {
    return shift.alt && !shift.shift && !shift.ctrl;
}

void edgeSounds(TForm1& form, int key) {
    const auto& entry = form.run.EntryBuffer;
    // At the limit every key but Backspace sounds, whether or not it types a character.
    if (entry.size() >= editor::FieldLimit && key != VK_BACK) play(form, sound::SfxEdgeRight);
    if (entry.empty() && key == VK_BACK) play(form, sound::SfxEdgeLeft);
}

void nameKey(TForm1& form, const RunKind& kind, int key, window::ShiftState shift) {
    std::string name = editor::KeyName(key, shift.capsLock, shiftAlone(shift));
    // Names of 1 to 14 characters are spoken and longer ones are not; a kind with namesEveryKey
    // passes on even an empty name.
    bool spoken = kind.namesEveryKey || (!name.empty() && name.size() <= LongestSpokenName);
    if (spoken) ui::say(form, Voice::English1, name);
}

void typeKey(TForm1& form, int key, window::ShiftState shift) {
    const RunKind& kind = currentKind(form);
    auto& entry = form.run.EntryBuffer;
    // BeforeKey looks at the length the key met, AfterKey at the length it left: a key that fills
    // the last free place sounds at once only with AfterKey.
    if (kind.edges == Edges::BeforeKey) edgeSounds(form, key);
    entry = editor::AppendKey(std::move(entry), key, shift.capsLock, shiftAlone(shift), false);
    if (kind.edges == Edges::AfterKey) edgeSounds(form, key);
    if (ui::BlindMode(form)) nameKey(form, kind, key, shift);
}

std::string_view orSpace(std::string_view text) {
    return text.empty() ? std::string_view(" ") : text;
}

void markCorrect(TForm1& form, bool withSound) {
    form.ScreenStage = ui::StageCorrect;
    // The flag takes the record out of later draws by PickUnansweredRecord; a mistake does not set
    // it, so the record can be asked again.
    form.TestFile.Answered[currentSlot(form)] = true;
    if (withSound) play(form, sound::SfxCorrect);
    if (currentKind(form).speaksWhenRight) ui::say(form, Voice::English1, orSpace(correctAnswer(form)));
}

std::string wrongSpeech(const TForm1& form) {
    const std::string& answer = correctAnswer(form);
    switch (currentKind(form).wrongSpoken) {
    case WrongSpoken::SpaceWhenEmpty: return std::string(orSpace(answer));
    case WrongSpoken::SpelledWhenBlind: return ui::BlindMode(form) ? answer + ". " + speech::spell(answer) : answer;
    case WrongSpoken::AsItIs: break;
    }
    return answer;
}

void markMistake(TForm1& form, bool withSound) {
    form.ScreenStage = ui::StageMistake;
    countMistake(form);
    if (withSound) play(form, sound::SfxWrong);
    ui::say(form, Voice::English1, wrongSpeech(form));
    form.run.ReviewFocus = 1;
    // With 0 the first Right lands on character 1, not 2.
    form.run.EnteredCursor = 0;
    form.run.CorrectCursor = currentKind(form).firstCorrectCursor;
}

bool isCorrect(const TForm1& form) {
    const auto& answers = form.TestFile.Answers;
    std::size_t r = currentSlot(form);
    // The exact kind looks at the first answer alone; the other two slots count only in the rule
    // below.
    if (currentKind(form).exact) return CompareExact(form.run.EntryBuffer, answers[1][r]);
    return CompareAnswers(form.run.EntryBuffer, answers[1][r], answers[2][r], answers[3][r]);
}

void judgeAnswer(TForm1& form) {
    const RunKind& kind = currentKind(form);
    bool withSound = kind.soundAlways || voiceEnabled(form, kind.soundVoice);
    bool right = isCorrect(form);
    keepFirstAnswer(form, right);
    if (right)
        markCorrect(form, withSound);
    else
        markMistake(form, withSound);
    // RunKey switches the tick on for this same key before judging, so switching it off has to
    // come after that.
    form.TickEnabled = false;
    ui::askRepaint(form);
}

void readEntry(TForm1& form, bool spelled) {
    const RunKind& kind = currentKind(form);
    const std::string& entry = form.run.EntryBuffer;
    if (kind.readsNoAnswer && entry.empty()) return ui::say(form, kind.readVoice, NoAnswer);
    ui::say(form, kind.readVoice, spelled ? speech::spell(entry) : entry);
}

void informWhileTyping(TForm1& form, int key) {
    const RunKind& kind = currentKind(form);
    if (key == VK_F1) ui::say(form, Voice::English1, kind.typingHelp);
    if (key == VK_F2) {
        std::string question = kind.questionInCounts ? form.TestFile.Questions[currentSlot(form)] : std::string();
        ui::say(form, Voice::English1, countsText(form) + question);
    }
    if (key == VK_F3 || key == VK_F4) readEntry(form, key == VK_F4);
    if (key == VK_CONTROL && kind.controlSpells) readEntry(form, true);
}

}  // namespace

bool RunKey(TForm1& form, int key, window::ShiftState shift) {
    // Returns before the tick or the entry is touched.
    if (currentKind(form).ignoresAltAlone && altAlone(shift)) return false;
    form.TickEnabled = true;
    // typeKey changes the buffer in place, so a copy is needed to repaint only after keys that
    // altered the text.
    std::string before = form.run.EntryBuffer;
    // Enter and Escape pass through here too, so an edge sound or key name for them comes before
    // the verdict or the leaving.
    typeKey(form, key, shift);
    if (key == VK_RETURN) {
        judgeAnswer(form);
        return true;
    }
    if (key == VK_ESCAPE) return LeaveRun(form);
    if (form.run.EntryBuffer != before) RepaintEntry(form);
    if (ui::BlindMode(form)) informWhileTyping(form, key);
    return false;
}

bool AnswerShownKey(TForm1& form, int key, window::ShiftState) {
    if (key == VK_RETURN) return MoveOn(form);
    if (key == VK_ESCAPE) return LeaveRun(form);
    if (!ui::BlindMode(form)) return false;
    if (key == VK_F1) ui::say(form, Voice::English1, RunHelp);
    if (key == VK_F2) ui::say(form, Voice::English1, countsText(form));
    // F1 and F2 reach ReviewKey as well, which has no case for them.
    if (form.ScreenStage == ui::StageMistake) ReviewKey(form, key);
    return false;
}

}  // namespace testruns
