#pragma once
// Counting the pixels of a colour in a part of a picture: how painter tests tell that something
// was drawn there.

#include "platform/canvas.h"
#include "tests/support/colour_near.h"

namespace testing_support {

inline int countColour(const canvas::Bitmap& bitmap, const canvas::Rect& r, canvas::Color colour, int tolerance = 30) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += colourNear(canvas::pixel(bitmap, x, y), colour, tolerance);
    return n;
}

}  // namespace testing_support
