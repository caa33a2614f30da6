#pragma once
// The one rule by which every screen keeps its texts apart: a text is drawn at its place in the
// size its screen chooses, unless it would reach past its room (the next text on its line, or the
// edge of its panel or window); then it is drawn in the largest smaller size that fits.

#include "platform/canvas.h"

#include <limits>
#include <string_view>

namespace ui {

// Where a text may reach: its right edge, and the bottom edge where something lies close below.
struct Room {
    int right = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::max();
};

// The bottom of the room of a line with another drawn at y below it: where that line's ink may
// begin, in the canvas font or in `emPixels`, allowing for its being made up to half as small.
int lineInkTop(canvas::Bitmap& bitmap, int y);
int lineInkTop(canvas::Bitmap& bitmap, int y, double emPixels);

// Sets the canvas font to the size at which the text drawn at (x, y) fits its room (measured
// once per text, font and room, then remembered).
void fitFont(canvas::Bitmap& bitmap, int x, int y, std::string_view ansi, Room room);
void fitFont(canvas::Bitmap& bitmap, int x, int y, std::u16string_view text, Room room);

// The text drawn at (x, y) in that size; the canvas font is left as it was.
void fittedText(canvas::Bitmap& bitmap, int x, int y, std::string_view ansi, Room room);
void fittedText(canvas::Bitmap& bitmap, int x, int y, std::u16string_view text, Room room);
void fittedTextUtf8(canvas::Bitmap& bitmap, int x, int y, std::string_view text, Room room);

// A file name as it is on disk (UTF-8, or bytes of an older system's code page) after a plain
// prefix, drawn as fittedText draws.
void fittedName(canvas::Bitmap& bitmap, int x, int y, std::string_view prefix, std::string_view name, Room room);

}  // namespace ui
