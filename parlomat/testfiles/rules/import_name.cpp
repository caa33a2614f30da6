/*
 * Hands the bytes to a fresh LineReader and returns its first line; whatever follows is ignored.
 */
#include "parlomat/testfiles/rules/import_name.h"

#include "parlomat/testfiles/rules/text_lines.h"

namespace testfiles {

std::string ParseImportName(std::string_view bytes) {
    LineReader reader{bytes};
    return ReadLine(reader);
}

}  // namespace testfiles
