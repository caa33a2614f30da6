#pragma once
// The file browser of each test kind: where each kind's list stands (the list row shown at the
// top and the highlighted row, kept per kind so that a browser reopens where it was left), the
// list itself, the preview of the highlighted file, and the file chosen for a run.

#include "parlomat/testfiles/rules/file_preview.h"

#include <array>
#include <string>
#include <vector>

namespace testfiles {

struct BrowsePosition {
    int ListTop = 0;
    int ListCursor = 1;

    friend bool operator==(const BrowsePosition&, const BrowsePosition&) = default;
};

struct Browser {
    int ListTop = 0;
    int ListCursor = 0;
    std::array<BrowsePosition, 5> BrowsePositions{};  // by test kind, 1..4
    int BrowserRows = 24;  // rows of one page, 20 pixels each; follows the window's height
    // Entry 0 is the empty line; the names are kept as their bytes on disk.
    std::vector<std::string> FileList = std::vector<std::string>(1);
    Preview preview;
    bool PageUpHover = false;    // the pointer is over the page-up strip
    bool PageDownHover = false;  // or over the page-down strip
    std::string ResultsPath;  // the highlighted file's results file
    std::vector<std::string> ImportTold;  // lists in the import folder whose failure was told
};

}  // namespace testfiles
