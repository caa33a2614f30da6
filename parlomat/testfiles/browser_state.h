#pragma once
// Where each test kind's file browser stands: the list row shown at the top and the highlighted
// row, kept per kind so that a browser reopens where it was left.

#include <array>

namespace testfiles {

struct BrowsePosition {
    int ListTop = 0;
    int ListCursor = 1;
};

struct Browser {
    int ListTop = 0;
    int ListCursor = 0;
    std::array<BrowsePosition, 5> BrowsePositions{};  // by test kind, 1..4
    int BrowserRows = 24;  // rows of one page, 20 pixels each; follows the window's height
};

}  // namespace testfiles
