// File names as the browser shows and speaks them.
#include "parlomat/testfiles/rules/file_names.h"

#include <gtest/gtest.h>

namespace testfiles {
namespace {

TEST(FileNames, BaseAndSpeakableNames) {
    EXPECT_EQ(BaseName("Words.END"), "Words");
    EXPECT_EQ(BaseName(".end"), "");
    EXPECT_EQ(BaseName("abc"), "");
    EXPECT_EQ(BaseName(""), "");
    EXPECT_EQ(SpeakableName("my_first-test.v2"), "my first test v2");
    EXPECT_EQ(SpeakableName("plain"), "plain");
}

TEST(FileNames, Utf8Validity) {
    const struct {
        const char* bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain.end", true},
        {"\xC5\xBC\xC3\xB3\xC5\x82w", true},         // żółw
        {"\xE6\x97\xA5\xE6\x9C\xAC", true},           // 日本
        {"\xF0\x9F\x90\xB6", true},                   // a dog face, outside the basic plane
        {"\xFF\xFE", false},
        {"\xC3", false},                               // cut short
        {"\xC0\xAF", false},                           // overlong "/"
        {"\xE0\x80\xAF", false},                       // overlong
        {"\xED\xA0\x80", false},                       // a surrogate
        {"\xF4\x90\x80\x80", false},                   // past U+10FFFF
        {"\xE6\x97", false},
        {"a\x80", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
}

TEST(FileNames, ShownNamesKeepEveryLetter) {
    EXPECT_EQ(ShownName("\xC5\xBC\xC3\xB3\xC5\x82w.end"), u"żółw.end");
    EXPECT_EQ(ShownName("\xF0\x9F\x90\xB6"), u"\U0001F436");
    // Not UTF-8: each byte read from the system code page, none dropped.
    std::u16string old = ShownName("\xE9t\xE9.end");
    EXPECT_EQ(old.size(), 7u);
    EXPECT_EQ(old.substr(1, 1), u"t");
    EXPECT_EQ(old.substr(3), u".end");
}

}  // namespace
}  // namespace testfiles
