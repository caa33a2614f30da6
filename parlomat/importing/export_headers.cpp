/*
 * Reads the "#name:value" lines at the start of an exported list and collects what they say about
 * separator, HTML and columns. ReadExportHeaders walks line by line, hands each to readHeader and
 * stops at the first that is no header, leaving in bytes the offset where the rows begin.
 */
#include "parlomat/importing/export_headers.h"

#include <array>
#include <utility>

#include "parlomat/importing/delimited_text.h"

namespace importing {
namespace {

constexpr std::array<std::pair<std::string_view, char>, 6> SeparatorNames = {
    {{"tab", '\t'}, {"comma", ','}, {"semicolon", ';'}, {"pipe", '|'}, {"space", ' '}, {"colon", ':'}}};

// Columns that hold no words of the list, by their header's name.
constexpr std::array<std::string_view, 4> SkippedColumnHeaders = {"tags column", "notetype column", "deck column",
                                                                  "guid column"};

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

char separatorOf(std::string_view value) {
    for (const auto& [name, separator] : SeparatorNames)
        if (lower(value) == name) return separator;
    // A value that is no known name is taken literally if it is one character; otherwise 0 means
    // no separator.
    return value.size() == 1 ? value[0] : 0;
}

std::vector<std::string> columnNames(std::string_view value, char separator) {
    std::vector<DelimitedRow> rows;
    std::string problem;
    if (!SplitDelimited(value, separator == 0 ? '\t' : separator, rows, problem) || rows.empty()) return {};
    return rows.front().fields;
}

// "3" gives 3; anything but a number of one to three digits gives 0.
int columnNumber(std::string_view value) {
    // The limit of three digits also keeps the sum below from overflowing.
    if (value.empty() || value.size() > 3) return 0;
    int number = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

// One "#name:value" line; false when the line is no header.
bool readHeader(std::string_view line, ExportHeaders& headers) {
    std::size_t colon = line.find(':');
    if (!line.starts_with("#") || colon == std::string_view::npos) return false;
    std::string name = lower(line.substr(1, colon - 1));
    std::string_view value = line.substr(colon + 1);
    // Lines take effect in order: the column names are split with the separator read so far, so
    // its line has to come before theirs.
    if (name == "separator") headers.separator = separatorOf(value);
    else if (name == "html") headers.html = lower(value) == "true";
    else if (name == "columns") headers.columns = columnNames(value, headers.separator);
    // Exports count columns from 1 and skipped holds indexes from 0, so "#tags column:3" stores 2.
    // An invalid number gives 0 and is ignored.
    for (std::string_view skipped : SkippedColumnHeaders)
        if (name == skipped && columnNumber(value) > 0) headers.skipped.push_back(columnNumber(value) - 1);
    // A line with an unknown name is still consumed as a header.
    return true;
}

}  // namespace

ExportHeaders ReadExportHeaders(std::string_view text) {
    ExportHeaders headers;
    std::size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (at < text.size() && text[at] == '#') {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        if (!readHeader(text.substr(at, end - at), headers)) break;
        ++headers.lines;
        at = end;
        if (at < text.size() && text[at] == '\r') ++at;
        if (at < text.size() && text[at] == '\n') ++at;
        // The offset counts from the start of the text, so it includes a byte order mark.
        headers.bytes = at;
    }
    return headers;
}

}  // namespace importing
