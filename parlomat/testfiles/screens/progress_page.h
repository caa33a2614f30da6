#pragma once
// The drawn progress page of a browser's highlighted file (StageProgress of each test kind), for
// a sighted teacher beside the learner: the file's figures, and its last thirty days as a bar
// chart of the answers of each day with the part right the first time. Any key returns to the
// browser.

#include "parlomat/ui/form.h"

namespace testfiles {

// F3 shows it once form.progress.Page is filled.
void ShowProgressPage(ui::TForm1& form);
bool ProgressPageKey(ui::TForm1& form, int key, window::ShiftState shift);
void PaintProgressPage(ui::TForm1& form);
// The figures as F3 speaks them, after the file's name.
ui::BrailleLine ProgressPageBraille(const ui::TForm1& form);

// Where the chart's bars stand in a picture of that size.
struct ChartArea {
    int left, top, right, bottom;
};
ChartArea chartArea(int width, int height);
// The bar of day `day` (0 the oldest) for `count` answers when the most of a day is `most`;
// empty for none.
canvas::Rect dayBar(const ChartArea& area, int day, int count, int most);

constexpr canvas::Color AnsweredColour = canvas::clTeal;
constexpr canvas::Color RightColour = canvas::clAqua;

}  // namespace testfiles
