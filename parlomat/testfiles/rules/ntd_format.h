#pragma once
// The ".ntd" format: questions in the native language with three English answers, as 16-bit
// little-endian units. An 8-bit character is one unit holding its byte; reading takes the low byte.
//
//   description   length L (0..99), then 99 character units only when L > 0, 0 past L
//   header        character-set code, record count (0..99), language row, layout index
//   per record    native question: length N (0..50), then 10 units when N < 10, else 50
//                 three answers: length L, then L characters and a closing 0 when L > 0
//
// A file that ends inside any of these, or whose lengths or count are out of range, is refused
// as a whole.

#include <cstdint>
#include <string>
#include <string_view>

#include "parlomat/testfiles/rules/parse_outcome.h"
#include "parlomat/testfiles/rules/records.h"
#include "parlomat/testfiles/rules/file_header.h"

namespace testfiles {

constexpr std::size_t MaxNtdDescription = 99;
constexpr std::size_t MaxNativeQuestion = 50;
constexpr std::size_t MaxAnswerBytes = 255;

// The settings a new ".ntd" file records: the character-set code of the chosen character set
// (not its row), the native-language row and the keyboard-layout index.
struct NtdSettings {
    std::uint8_t CharsetCode = 0;
    std::uint8_t NativeLanguage = 0;
    std::uint8_t KeyboardLayout = 0;
};

// Clears the description, the count, the questions with the answers and the mistakes, then reads
// the file into `file`. When refused, `file` is left unchanged.
ParseOutcome ParseNtdFile(std::string_view bytes, TestFile& file);

// The file's units as bytes: texts cut to 99 (description), 50 (questions) and 255 (answers).
std::string NtdFileBytes(const TestFile& file, const NtdSettings& settings);

// The description and the record count, without reading the records.
ParseOutcome ParseNtdHeader(std::string_view bytes, TestHeader& header);

}  // namespace testfiles
