/*
 * Drives a run from its first question to its end. BeginRun picks a record, asks it and notes the
 * start time; MoveOn asks another after each verdict, or calls FinishTest when none remains;
 * LeaveRun breaks the run off. The steps are shared by the kinds and vary only by fields of the
 * kind's record. PickNextRecord sets CurrentRecord, and the question, the correct answer, the
 * mistake count and the kept history are all looked up through it, so the pick has to come first.
 */
#include "parlomat/testruns/screens/run_engine.h"

#include "parlomat/editor/screens/memo_entry.h"
#include "parlomat/options/rules/keyboard_layouts.h"
#include "parlomat/progress/clock.h"
#include "parlomat/progress/file_records.h"
#include "parlomat/testruns/screens/begin_run.h"
#include "parlomat/testruns/screens/kinds.h"
#include "parlomat/testruns/rules/record_pick.h"
#include "parlomat/testruns/rules/run_clock.h"
#include "parlomat/testruns/rules/run_texts.h"
#include "parlomat/testruns/screens/run_end.h"

#include <chrono>

namespace testruns {
namespace {

// An eight-bit count would go from 255 back to 0, and keepFirstAnswer reads 0 as a record not yet
// mistaken. countMistake therefore stops here.
constexpr std::uint8_t MostMistakes = 255;

// The memo is emptied before each question and opened after it.
void clearNativeEntry(ui::TForm1& form) {
    form.run.NativeEntry.clear();
    form.Memo1.Text.clear();
}

// A test is answered with the layout it was made with.
void activateLayout(ui::TForm1& form) {
    const auto& file = form.TestFile;
    if (!currentKind(form).nativeAnswer) return options::ActivateEnglishLayout(form.keyboard);
    options::ActivateNativeLayout(form.keyboard, form.options.languages, file.FileLanguage, file.FileLayout);
}

// Counts from an arbitrary point, so only differences mean anything. Setting the system clock
// during a question does not disturb them.
std::int64_t steadyMilliseconds() {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

// A review's records are kept under the names of their own files.
const std::string& titleOfRecord(const ui::TForm1& form) {
    const auto& titles = form.run.RecordTitles;
    std::size_t r = currentSlot(form);
    // With no titles listed, size 0, each slot falls back to the title of the open file.
    return r < titles.size() ? titles[r] : form.run.File.Title;
}

}  // namespace

void PickNextRecord(ui::TForm1& form) {
    const auto& file = form.TestFile;
    // Needs a record that is still unanswered; MoveOn makes sure of it by testing CountRemaining
    // first.
    form.run.CurrentRecord = PickUnansweredRecord(file.Answered, file.RecordCount, form.run.Generator);
}

void AskQuestion(ui::TForm1& form) {
    const RunKind& kind = currentKind(form);
    // Taken before the question is handed to speech, so the answer's time includes what passes
    // from here on.
    form.run.AskedAtMilliseconds = steadyMilliseconds();
    std::size_t r = currentSlot(form);
    if (kind.asked == Asked::NativeQuestion) return ui::say(form, Voice::Native, form.TestFile.NativeQuestions[r]);
    // Answers[1] is also what correctAnswer returns, so the listening kind speaks the very text it
    // counts as correct.
    const auto& texts = kind.asked == Asked::Question ? form.TestFile.Questions : form.TestFile.Answers[1];
    ui::say(form, kind.askedVoice, texts[r]);
}

void MarkStartTime(ui::TForm1& form) {
    form.run.StartMinute = MinuteStamp(LocalClockMinute());
}

void MeasureDuration(ui::TForm1& form) {
    // Sets the whole time since StartMinute and does not add to it, so FinishTest and later
    // SummaryKey can both call it without counting minutes twice.
    form.TestFile.DurationMinutes = MinutesSince(form.run.StartMinute, LocalClockMinute());
}

void BeginRun(ui::TForm1& form) {
    bool native = currentKind(form).nativeAnswer;
    form.run.EntryBuffer.clear();
    if (native) clearNativeEntry(form);
    form.ScreenStage = ui::StageRun;
    PickNextRecord(form);
    form.TickEnabled = true;
    // The layout is set before the memo opens, so the first character is already typed with it.
    activateLayout(form);
    AskQuestion(form);
    MarkStartTime(form);
    if (native) editor::OpenNativeEntry(form);
    ui::askRepaint(form);
}

bool MoveOn(ui::TForm1& form) {
    // A mistaken record is still unanswered and counts as remaining, so the run ends only after
    // each record has been answered correctly once.
    if (testfiles::CountRemaining(form.TestFile) <= 0) {
        FinishTest(form);
        return true;
    }
    const RunKind& kind = currentKind(form);
    form.TickEnabled = true;
    form.run.EntryBuffer.clear();
    if (kind.nativeAnswer) clearNativeEntry(form);
    form.ScreenStage = ui::StageRun;
    PickNextRecord(form);
    // The answer's time of such a kind runs from the new screen shown.
    if (kind.repaintBeforeAsking) ui::PaintScreen(form);
    else ui::askRepaint(form);
    AskQuestion(form);
    // Judging took the focus from the memo, so each new question has to open it again.
    if (kind.nativeAnswer) editor::OpenNativeEntry(form);
    return true;
}

// The English layout comes back whatever the settings' native layout is, so that no later
// screen inherits the file's layout.
bool LeaveRun(ui::TForm1& form) {
    const RunKind& kind = currentKind(form);
    form.ScreenStage = ui::StageMenu;
    form.run.EntryBuffer.clear();
    if (kind.nativeAnswer) {
        clearNativeEntry(form);
        editor::focusMemo(form, false);
        options::ActivateEnglishLayout(form.keyboard);
    }
    testfiles::ClearTestFile(form.TestFile, testfiles::TestFilePart::Answered);
    if (ui::BlindMode(form)) ui::say(form, Voice::English1, testKind(form.ScreenMode).backToMenu);
    // The key is let pass, and the router repaints. NativeAnswerKey, called for the memo, ignores
    // this result and asks for the repaint itself.
    return false;
}

// True for the native-English kind alone. The other kind with a native language asks the first
// answer and expects the native question back.
bool asksNativeQuestion(int mode) {
    return testKind(mode).run.asked == Asked::NativeQuestion;
}

const RunKind& currentKind(const ui::TForm1& form) {
    return testKind(form.ScreenMode).run;
}

std::size_t currentSlot(const ui::TForm1& form) {
    return testfiles::Slot(form.run.CurrentRecord);
}

const std::string& correctAnswer(const ui::TForm1& form) {
    return form.TestFile.Answers[1][currentSlot(form)];
}

const std::u16string& nativeQuestion(const ui::TForm1& form) {
    return form.TestFile.NativeQuestions[currentSlot(form)];
}

std::string countsText(const ui::TForm1& form) {
    return CountsText(testfiles::CountRemaining(form.TestFile), form.TestFile.RecordCount);
}

// Only the first answer to a record in a run is history: a record asked again after a mistake
// has a mistake counted already.
void keepFirstAnswer(ui::TForm1& form, bool right) {
    // A record missed once and then answered correctly has count 1 at the second answer, so only
    // the miss is kept.
    if (form.TestFile.Mistakes[currentSlot(form)] != 0) return;
    std::int64_t took = steadyMilliseconds() - form.run.AskedAtMilliseconds;
    auto key = progress::RecordKeyOf(form.TestFile, form.run.CurrentRecord, asksNativeQuestion(form.ScreenMode));
    progress::AnswerEntry entry{titleOfRecord(form), std::move(key.Question), std::move(key.Answer), form.ScreenMode,
                                progress::NowSeconds(), right, took};
    std::string notice = progress::KeepAnswer(form.progress, entry);
    // An empty notice means there is nothing to tell the user.
    if (!notice.empty()) ui::sayToEnd(form, Voice::English1, notice);
}

void countMistake(ui::TForm1& form) {
    auto& mistakes = form.TestFile.Mistakes[currentSlot(form)];
    if (mistakes < MostMistakes) ++mistakes;
}

bool voiceEnabled(const ui::TForm1& form, Voice voice) {
    // A negative index stands for a voice that is not set.
    return speech::voiceSlot(form.speech, voice).voiceIndex >= 0;
}

}  // namespace testruns
