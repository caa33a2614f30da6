// Any bytes as "orvandel.txt": the name is the start of the first line, at most 255 bytes.

#include "fuzz/fuzz_check.h"
#include "parlomat/testfiles/rules/import_name.h"

using namespace testfiles;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view bytes = fuzzing::bytesOf(data, size);
    std::string name = ParseImportName(bytes);
    fuzzing::require(name.size() <= 255, "at most 255 bytes");
    fuzzing::require(bytes.starts_with(name), "taken from the start");
    fuzzing::require(name.find_first_of("\r\n") == std::string::npos, "within the first line");
    return 0;
}
