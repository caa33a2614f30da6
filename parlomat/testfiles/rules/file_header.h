#pragma once
// The two values the browser previews of a test file without loading its records.

#include <cstdint>
#include <string>

namespace testfiles {

struct TestHeader {
    std::string HeaderDescription;
    std::int32_t HeaderRecordCount = 0;

    friend bool operator==(const TestHeader&, const TestHeader&) = default;
};

}  // namespace testfiles
