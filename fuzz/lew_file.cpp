// Any bytes as a ".lew" file: loaded words fit a line, and what was loaded saves and loads back
// the same.

#include "fuzz/fuzz_check.h"
#include "parlomat/testfiles/rules/text_formats.h"

using namespace testfiles;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view bytes = fuzzing::bytesOf(data, size);
    TestFile file;
    if (!ParseLewFile(bytes, file).accepted) return 0;
    fuzzing::require(file.RecordCount <= MaxRecords, "at most 99 records");
    for (const std::string& word : file.Answers[1]) fuzzing::require(word.size() <= 255, "a word fits a line");
    TestFile again;
    fuzzing::require(ParseLewFile(LewFileBytes(file), again).accepted, "saved file loads");
    fuzzing::require(again == file, "saved file loads back the same");
    return 0;
}
