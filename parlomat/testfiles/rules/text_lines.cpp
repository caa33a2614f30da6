/*
 * Cuts a text buffer into lines and reads whole numbers from them. A LineReader carries the place
 * and the line count from one ReadLine to the next, and ReadNumberLine passes each line on to
 * ParseDecimal.
 */
#include "parlomat/testfiles/rules/text_lines.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace testfiles {
namespace {

std::string_view trimBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string ReadLine(LineReader& reader) {
    std::string_view rest = reader.bytes.substr(std::min(reader.position, reader.bytes.size()));
    std::size_t length = std::min(rest.find_first_of("\r\n"), rest.size());
    std::size_t next = length;
    if (next < rest.size()) next += rest.compare(next, 2, "\r\n") == 0 ? 2 : 1;
    // Moves by the uncut length: a 300 byte line ending in CR LF moves 302 bytes, though 255 are
    // returned.
    reader.position += next;
    ++reader.lineNumber;
    return std::string(rest.substr(0, std::min(length, MaxLineBytes)));
}

bool AtEnd(const LineReader& reader) { return reader.position >= reader.bytes.size(); }

std::optional<std::int32_t> ParseDecimal(std::string_view line, std::int32_t low, std::int32_t high) {
    line = trimBlanks(line);
    // from_chars takes a minus but no plus, so the plus is removed first; without the inner test
    // "+-5" would read as -5.
    if (line.starts_with('+')) {
        line.remove_prefix(1);
        if (line.starts_with('-')) return std::nullopt;
    }
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    // The end check refuses "12a", where from_chars stops after 12 without an error; an empty line
    // does give an error.
    if (error != std::errc{} || end != line.data() + line.size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<std::int32_t> ReadNumberLine(LineReader& reader, std::int32_t low, std::int32_t high,
                                           std::string& problem) {
    auto value = ParseDecimal(ReadLine(reader), low, high);
    if (!value)
        problem = "line " + std::to_string(reader.lineNumber) + " is not a number from " + std::to_string(low) +
                  " to " + std::to_string(high);
    return value;
}

void AppendLine(std::string& out, std::string_view text) {
    out += text;
    out += "\r\n";
}

}  // namespace testfiles
