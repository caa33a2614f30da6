#pragma once
// The steps a run is made of: choosing the next record, asking it, keeping the time.

#include "parlomat/ui/form.h"

namespace testruns {

// CurrentRecord := a record not yet answered correctly, at random.
void PickNextRecord(ui::TForm1& form);
// Speaks the question of CurrentRecord with English voice 2.
void AskQuestion(ui::TForm1& form);
void MarkStartTime(ui::TForm1& form);
// DurationMinutes := the clock minutes begun since the run started.
void MeasureDuration(ui::TForm1& form);

// The record being asked, as an array index.
std::size_t currentSlot(const ui::TForm1& form);
const std::string& correctAnswer(const ui::TForm1& form);

// Speech with English voice 1 and 2.
void sayWithVoice1(ui::TForm1& form, std::string_view text);
void sayWithVoice2(ui::TForm1& form, std::string_view text);

}  // namespace testruns
