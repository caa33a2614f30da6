#pragma once
// "orvandel.txt": a text file the user may place in the program's folder, whose first line names
// a test file for the record editors to import.

#include <string>
#include <string_view>

namespace testfiles {

inline constexpr const char* ImportFileName = "orvandel.txt";

// The first line, at most 255 bytes of it; empty for an empty file.
std::string ParseImportName(std::string_view bytes);

}  // namespace testfiles
