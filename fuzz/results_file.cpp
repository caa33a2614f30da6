// Any bytes as a results file, read for a test of 0 to 99 records (the first input byte): what
// was read writes and reads back the same.

#include "fuzz/fuzz_check.h"
#include "parlomat/testfiles/rules/results_format.h"

using namespace testfiles;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    if (size == 0) return 0;
    TestFile file;
    file.RecordCount = static_cast<std::uint8_t>(data[0] % (MaxRecords + 1));
    if (!ParseResults(fuzzing::bytesOf(data + 1, size - 1), file).accepted) return 0;
    TestFile again;
    again.RecordCount = file.RecordCount;
    fuzzing::require(ParseResults(ResultsFileBytes(file), again).accepted, "written results read");
    fuzzing::require(again == file, "written results read back the same");
    return 0;
}
