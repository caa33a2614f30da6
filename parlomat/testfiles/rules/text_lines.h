#pragma once
// The line rules of the text formats (".end", ".lew", results files and "orvandel.txt"): a line
// ends at CR LF, LF or CR; a line is taken up to its first 255 bytes and the rest of it is
// skipped; numbers are plain decimal integers; written lines end in CR LF.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace testfiles {

constexpr std::size_t MaxLineBytes = 255;

struct LineReader {
    std::string_view bytes;
    std::size_t position = 0;
    int lineNumber = 0;  // of the line read last
};

// The next line, at most 255 bytes of it; an empty text once the bytes are used up.
std::string ReadLine(LineReader& reader);

// True when every byte has been read.
bool AtEnd(const LineReader& reader);

// A decimal integer within [low, high], blanks around it allowed; nullopt for anything else.
std::optional<std::int32_t> ParseDecimal(std::string_view line, std::int32_t low, std::int32_t high);

// The next line as a number within [low, high]; the problem names the line when it is not one.
std::optional<std::int32_t> ReadNumberLine(LineReader& reader, std::int32_t low, std::int32_t high,
                                           std::string& problem);

void AppendLine(std::string& out, std::string_view text);

}  // namespace testfiles
