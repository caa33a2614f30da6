// Any bytes as a ".ntd" file: the header reader accepts whatever the loader accepts, with the
// same values, and what was loaded saves and loads back the same.

#include "fuzz/fuzz_check.h"
#include "parlomat/testfiles/rules/ntd_format.h"

using namespace testfiles;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view bytes = fuzzing::bytesOf(data, size);
    TestHeader header;
    bool headerRead = ParseNtdHeader(bytes, header).accepted;
    TestFile file;
    if (!ParseNtdFile(bytes, file).accepted) return 0;
    fuzzing::require(headerRead, "a loaded file has a header");
    fuzzing::require(header.HeaderDescription == file.Description, "same description");
    fuzzing::require(header.HeaderRecordCount == file.RecordCount, "same count");
    TestFile again;
    NtdSettings settings{file.FileCharset, file.FileLanguage, file.FileLayout};
    fuzzing::require(ParseNtdFile(NtdFileBytes(file, settings), again).accepted, "saved file loads");
    fuzzing::require(again == file, "saved file loads back the same");
    return 0;
}
