/*
 * Checks, with fixed inputs and results, which code page a locale name leads to, which environment
 * variable supplies that name, and how text converts between 8-bit pages, UTF-16 and UTF-8.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

TEST(Codepage, LocaleChoosesTheWindowsCodePage) {
    const std::pair<const char*, const char*> cases[] = {
        {"pl_PL.UTF-8", "windows-1250"}, {"ru_RU.UTF-8", "windows-1251"}, {"el_GR", "windows-1253"},
        {"tr_TR.UTF-8", "windows-1254"}, {"he_IL", "windows-1255"},       {"ar_EG", "windows-1256"},
        {"lt_LT", "windows-1257"},       {"vi_VN", "windows-1258"},       {"en_US.UTF-8", "windows-1252"},
        {"de_DE@euro", "windows-1252"},  {"", "windows-1252"},            {"C", "windows-1252"},
        {"zh_CN.UTF-8", "CP936"},        {"zh_TW.UTF-8", "CP950"},        {"ja_JP", "CP932"},
    };
    for (auto [locale, page] : cases) EXPECT_EQ(codepage::codePageOfLocale(locale), page) << locale;
}

TEST(Codepage, LocaleNameFollowsThePosixOrder) {
    ::setenv("LANG", "de_DE.UTF-8", 1);
    ::setenv("LC_MESSAGES", "pl_PL.UTF-8", 1);
    ::setenv("LC_ALL", "ru_RU.UTF-8", 1);
    // All three variables are set, then removed from the strongest down, so localeName has to read
    // the environment afresh at each call.
    EXPECT_EQ(codepage::localeName(), "ru_RU.UTF-8");
    ::unsetenv("LC_ALL");
    EXPECT_EQ(codepage::localeName(), "pl_PL.UTF-8");
    ::unsetenv("LC_MESSAGES");
    EXPECT_EQ(codepage::localeName(), "de_DE.UTF-8");
}

TEST(Codepage, ConversionsRoundTrip) {
    EXPECT_EQ(codepage::toWide("\xB9\xE6", "windows-1250"), u"ąć");
    EXPECT_EQ(codepage::fromWide(u"ąć", "windows-1250"), "\xB9\xE6");
    EXPECT_EQ(codepage::toWide("\xC0", "windows-1251"), u"А");
    EXPECT_EQ(codepage::fromWide(u"a\u4E2Db", "windows-1252"), "a?b");  // what does not fit
    // The emoji lies beyond U+FFFF and takes two UTF-16 units but four UTF-8 bytes, so surrogate
    // pairs must be joined and split correctly.
    EXPECT_EQ(codepage::utf16ToUtf8(u"żółw 😀"), "żółw 😀");
    EXPECT_EQ(codepage::utf8ToUtf16("żółw 😀"), u"żółw 😀");
    EXPECT_EQ(codepage::toWide("", "windows-1252"), u"");
    // Every byte of windows-1252 that is defined survives the round trip.
    for (int b = 0x20; b < 0x100; ++b) {
        std::string one(1, static_cast<char>(b));
        std::u16string wide = codepage::toWide(one, "windows-1252");
        // A byte decoded to the replacement character no longer tells which byte it was, so it
        // cannot be converted back and is passed over.
        if (wide != u"\uFFFD") {
            EXPECT_EQ(codepage::fromWide(wide, "windows-1252"), one) << b;
        }
    }
}
