#pragma once
// A header reader refuses the bytes and leaves the header it was given as it was.

#include "parlomat/testfiles/rules/file_header.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

template <typename Parse>
void expectHeaderRefusedAndKept(Parse parse, const std::string& bytes, const char* name) {
    testfiles::TestHeader header{"old", 5};
    EXPECT_FALSE(parse(bytes, header).accepted) << name;
    EXPECT_EQ(header.HeaderDescription, "old") << name;
    EXPECT_EQ(header.HeaderRecordCount, 5) << name;
}

}  // namespace testing_support
