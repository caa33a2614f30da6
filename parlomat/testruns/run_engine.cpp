/*
 * Carries out the steps of a run on the shared form: a record is drawn, its question spoken and
 * the time kept. CurrentRecord links them, since the question and the correct answer are both
 * looked up through currentSlot. BeginRun strings the steps together for the first question.
 */
#include "parlomat/testruns/run_engine.h"

#include "parlomat/options/keyboard_layouts.h"
#include "parlomat/testruns/begin_run.h"
#include "parlomat/testruns/record_pick.h"
#include "parlomat/testruns/run_clock.h"

namespace testruns {

void PickNextRecord(ui::TForm1& form) {
    const auto& file = form.TestFile;
    form.run.CurrentRecord = PickUnansweredRecord(file.Answered, file.RecordCount, form.run.Generator);
}

void AskQuestion(ui::TForm1& form) {
    sayWithVoice2(form, form.TestFile.Questions[currentSlot(form)]);
}

void MarkStartTime(ui::TForm1& form) {
    form.run.StartMinute = MinuteStamp(LocalClockMinute());
}

void MeasureDuration(ui::TForm1& form) {
    form.TestFile.DurationMinutes = MinutesSince(form.run.StartMinute, LocalClockMinute());
}

std::size_t currentSlot(const ui::TForm1& form) {
    return testfiles::Slot(form.run.CurrentRecord);
}

const std::string& correctAnswer(const ui::TForm1& form) {
    // Only the first accepted answer is given out, as a reference into TestFile and not a copy.
    return form.TestFile.Answers[1][currentSlot(form)];
}

void sayWithVoice1(ui::TForm1& form, std::string_view text) {
    speech::say(form.speech, form.speech.EnglishVoice1.voiceIndex, text);
}

void sayWithVoice2(ui::TForm1& form, std::string_view text) {
    speech::say(form.speech, form.speech.EnglishVoice2.voiceIndex, text);
}

void BeginRun(ui::TForm1& form) {
    form.run.EntryBuffer.clear();
    form.ScreenStage = ui::StageRun;
    // The record must be drawn before AskQuestion, which reads the question from the slot of
    // CurrentRecord.
    PickNextRecord(form);
    form.TickEnabled = true;
    options::ActivateEnglishLayout(form.keyboard);
    AskQuestion(form);
    MarkStartTime(form);
    ui::PaintScreen(form);
}

}  // namespace testruns
