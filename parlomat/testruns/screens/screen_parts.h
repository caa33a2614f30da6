#pragma once
// What the test screens and the summary draw alike: the panel behind everything, fonts by pixel
// height, rounded bars and texts broken onto two lines.

#include "parlomat/ui/form.h"

#include <string_view>

namespace testruns {

constexpr canvas::Color PanelBlue = canvas::rgb(8, 8, 128);

// A black screen under a panel-blue rounded panel, outlined by a 7-pixel black pen that the
// screen's later shapes keep. It covers the whole of the standard frame, which is therefore not
// drawn first.
void paintTestPanel(ui::TForm1& form);

// Half the bitmap's width, rounded to the nearest integer (an exact half to the even one).
int centreX(const canvas::Bitmap& bitmap);

// Texts in white "times new roman" of this height, without a background.
void useHeight(canvas::Bitmap& bitmap, int pixels);

// A rectangle with corners of radius 50, filled with the colour.
void roundBar(canvas::Bitmap& bitmap, const canvas::Rect& rect, canvas::Color colour);

// A text broken where it no longer fits: `first` on one line, `rest` on the next; split is 0
// when it fits whole.
struct TwoLines {
    std::string_view first;
    std::string_view rest;
    int split = 0;
};
TwoLines breakText(canvas::Bitmap& bitmap, std::string_view text, int maxWidth);

}  // namespace testruns
