#pragma once
// The header lines a flash-card program writes at the top of its text export ("#separator:tab",
// "#html:true", "#columns:Front\tBack\tTags", "#tags column:3", "#notetype:Basic", "#deck:..."):
// they say how the lines below are split and which columns are no words of the list.

#include <string>
#include <string_view>
#include <vector>

namespace importing {

struct ExportHeaders {
    int lines = 0;        // header lines at the top of the text
    std::size_t bytes = 0;  // their length, line ends included
    char separator = 0;   // 0: not said
    bool html = false;
    std::vector<std::string> columns;  // the names of "#columns:", split at the separator
    std::vector<int> skipped;          // 0-based columns of tags, note types, decks and identifiers
};

// Reads the header lines at the top of `text`; none gives lines 0.
ExportHeaders ReadExportHeaders(std::string_view text);

}  // namespace importing
