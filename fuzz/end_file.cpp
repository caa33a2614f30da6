// Any bytes as a ".end" file: the loader and the header reader agree, and what was loaded saves
// and loads back the same.

#include "fuzz/fuzz_check.h"
#include "parlomat/testfiles/rules/text_formats.h"

using namespace testfiles;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view bytes = fuzzing::bytesOf(data, size);
    TestFile file;
    bool loaded = ParseEndFile(bytes, file).accepted;
    TestHeader header;
    fuzzing::require(ParseTextHeader(bytes, header).accepted == loaded, "header and loader agree");
    if (!loaded) return 0;
    fuzzing::require(file.RecordCount <= MaxRecords, "at most 99 records");
    fuzzing::require(header.HeaderDescription == file.Description, "same description");
    fuzzing::require(header.HeaderRecordCount == file.RecordCount, "same count");
    TestFile again;
    fuzzing::require(ParseEndFile(EndFileBytes(file), again).accepted, "saved file loads");
    fuzzing::require(again == file, "saved file loads back the same");
    return 0;
}
