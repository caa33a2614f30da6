#pragma once
// The steps a run is made of, in every kind: choosing the next record, asking it, keeping the
// time, moving on after a judged answer and leaving early.

#include "parlomat/testruns/screens/run_kinds.h"
#include "parlomat/ui/form.h"

namespace testruns {

// CurrentRecord := a record not yet answered correctly, at random.
void PickNextRecord(ui::TForm1& form);
// Speaks the question of CurrentRecord as the kind asks it.
void AskQuestion(ui::TForm1& form);
void MarkStartTime(ui::TForm1& form);
// DurationMinutes := the clock minutes begun since the run started.
void MeasureDuration(ui::TForm1& form);

// Enter on a judged answer: the next question, or the end of the test when none is left.
// Consumed.
bool MoveOn(ui::TForm1& form);
// Escape during a run: the main menu with the kind still highlighted; nothing is stored. The key
// is not consumed, so the menu is painted.
bool LeaveRun(ui::TForm1& form);

// Whether the kind asks a ".ntd" file's native question, by which its records are known.
bool asksNativeQuestion(int mode);
// The kind of the running test.
const RunKind& currentKind(const ui::TForm1& form);
// The record being asked, as an array index.
std::size_t currentSlot(const ui::TForm1& form);
const std::string& correctAnswer(const ui::TForm1& form);
const std::u16string& nativeQuestion(const ui::TForm1& form);
// The counts of F2: records still to ask and records answered.
std::string countsText(const ui::TForm1& form);
// A wrong answer: one more mistake for the record, at most 255.
// Keeps the answer being judged in the learner's history when it is the record's first in this run.
void keepFirstAnswer(ui::TForm1& form, bool right);
void countMistake(ui::TForm1& form);

bool voiceEnabled(const ui::TForm1& form, Voice voice);

}  // namespace testruns
