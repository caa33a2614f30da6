#pragma once
// The kit of the screens' pointer zones: which box, entry, row or strip lies under a point. Every
// zone is open: a point on its edge is outside it.

#include <array>
#include <cstddef>

namespace ui {

// The open interval (low, high).
struct Span {
    int low;
    int high;
};

constexpr bool within(int value, Span span) {
    return span.low < value && value < span.high;
}

struct Zone {
    Span x;
    Span y;
    int value;
};

// The value of the first zone that holds the point, or `none`.
template <std::size_t N>
constexpr int zoneAt(const std::array<Zone, N>& zones, int x, int y, int none) {
    for (const Zone& zone : zones)
        if (within(x, zone.x) && within(y, zone.y)) return zone.value;
    return none;
}

}  // namespace ui
