// A typed file name may name a file of the program folder only.
#include "parlomat/editor/rules/file_name.h"

#include <gtest/gtest.h>

namespace {

TEST(FileName, OnlyAPlainNameInTheFolderIsAllowed) {
    const std::pair<const char*, bool> cases[] = {
        {"words", true},      {"words.end", true}, {"..words", true}, {"a b", true},  {"...", true},
        {".", false},         {"..", false},       {"../up", false},  {"a/b", false}, {"/etc/passwd", false},
        {"a\\b", false},      {"dir/", false},     {"\\", false},
    };
    for (const auto& [name, allowed] : cases) EXPECT_EQ(editor::IsPlainFileName(name), allowed) << name;
}

}  // namespace
