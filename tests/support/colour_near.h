#pragma once
// Screen probes compare colours with a tolerance, because text and pictures are antialiased.

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace testing_support {

// Each of red, green and blue (0xRRGGBB) within `tolerance` of the expected colour.
inline bool colourNear(std::uint32_t colour, std::uint32_t expected, int tolerance = 24) {
    for (int shift : {0, 8, 16}) {
        int a = static_cast<int>((colour >> shift) & 0xFF), b = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

}  // namespace testing_support
