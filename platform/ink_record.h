#pragma once
// A record of where each text's ink lies on a bitmap, for tests that check that no text runs into
// another or off its picture. Off unless a test switches it on; while it is on, every bitmap keeps
// the texts drawn on it, carries them along when it is drawn onto another, and forgets those that
// a later opaque shape or picture paints over.

#include "platform/canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace canvas {

struct InkRecord {
    Rect ink;            // in the bitmap's pixels
    std::string text;    // as drawn, in UTF-8
    std::uint64_t id = 0;  // one per textOut, kept when the text travels to another bitmap
    bool cut = false;      // part of the ink lay outside the bitmap or the part copied from it
    bool covered = false;  // part of the ink was painted over by a later shape or picture
};

// For the whole process; records start with the next drawing.
void recordInk(bool on);
bool recordingInk();
const std::vector<InkRecord>& inkRecords(const Bitmap& bitmap);

}  // namespace canvas
