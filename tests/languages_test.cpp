/*
 * Pins the language and charset tables and the lookups built on them. Whole tables are turned into
 * text and compared by hash, which notices a change but not its place, so sample rows and per-slot
 * checks stand beside the hashes to show where a difference lies. The later tests follow the path
 * from a locale name to an identifier, from there to a language row, and from the row to a charset
 * index. Tests of the language table share a fixture that builds it; the charset tests need no
 * fixture.
 */
#include <gtest/gtest.h>

#include "parlomat/options/rules/languages.h"
#include "platform/locale_id.h"
#include "tests/support/scoped_environment.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace options {
namespace {

using testing_support::ScopedEnvironment;

// FNV-1a over a text form of a table; the expected values were taken from the printed tables.
std::uint64_t fnv1a(const std::string& text) {
    // The hash starts from the FNV offset basis and relies on unsigned arithmetic wrapping at 64
    // bits. Reading the text as unsigned char keeps bytes above 127 from being sign-extended
    // before the xor.
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3u;
    return hash;
}

std::string hex4(unsigned value) {
    char buffer[8];
    // Upper case and zero padding are part of the hashed text, so changing this format changes the
    // expected hash: 0x436 must come out as 0436.
    std::snprintf(buffer, sizeof buffer, "%04X", value);
    return buffer;
}

std::string languageRowText(int row, const LanguageRow& language) {
    // Row 1 starts as 1|Afrikaans|0436|1|00000409 and goes on with a comma for each further slot.
    std::string text = std::to_string(row) + "|" + std::string(language.LanguageName) + "|" +
                       hex4(language.LanguageLcid) + "|" + std::to_string(language.LayoutCount) + "|";
    // Walks all slots rather than LayoutCount of them, so that a layout placed beyond the count
    // also changes the text.
    for (int slot = 0; slot < MaxLayouts; ++slot)
        text += std::string(slot ? "," : "") + std::string(language.Layouts[static_cast<std::size_t>(slot)]);
    return text + "\n";
}

class Languages : public ::testing::Test {
protected:
    LanguageTable table = BuildLanguageTable();
    // Rows are numbered from 1, with row 0 as the empty entry. The number is not checked here, so
    // callers must stay within 0 to LanguageRows.
    const LanguageRow& row(int number) const { return table[static_cast<std::size_t>(number)]; }
};

TEST_F(Languages, TableMatchesThePrintedTableExactly) {
    std::string text;
    for (int number = 1; number <= LanguageRows; ++number) text += languageRowText(number, row(number));
    // The length is compared as well as the hash: if only the hash differs, the text was altered
    // without growing or shrinking.
    EXPECT_EQ(text.size(), 7257u);
    EXPECT_EQ(fnv1a(text), 0xcd7c40a19c85c2b4u);
}

TEST_F(Languages, RowZeroIsEmptyAndCountsAddUp) {
    EXPECT_TRUE(row(0).LanguageName.empty());
    EXPECT_EQ(row(0).LanguageLcid, 0);
    EXPECT_EQ(row(0).LayoutCount, 0);
    std::map<int, int> rowsByCount;
    int layouts = 0;
    for (int number = 1; number <= LanguageRows; ++number) {
        ++rowsByCount[row(number).LayoutCount];
        layouts += row(number).LayoutCount;
    }
    EXPECT_EQ(layouts, 329);
    // The two totals agree with each other: 19 + 118 + 20 + 1 + 2 is 160 rows, and 19*1 + 118*2 +
    // 20*3 + 1*4 + 2*5 is 329 layouts.
    EXPECT_EQ(rowsByCount, (std::map<int, int>{{1, 19}, {2, 118}, {3, 20}, {4, 1}, {5, 2}}));
}

TEST_F(Languages, LayoutSlotsAreFilledUpToTheCountOnly) {
    for (int number = 1; number <= LanguageRows; ++number) {
        for (int slot = 0; slot < MaxLayouts; ++slot) {
            std::string_view layout = row(number).Layouts[static_cast<std::size_t>(slot)];
            // Row 142 is the one exception: it counts two layouts, but its second slot is empty.
            bool emptySlot = slot >= row(number).LayoutCount || (number == 142 && slot == 1);
            EXPECT_EQ(layout.empty(), emptySlot) << "row " << number << " slot " << slot;
            if (!layout.empty()) {
                EXPECT_EQ(layout.size(), 8u) << layout;
                // Digits of either case pass, as the table holds both e0080404 and E0010404. The
                // cast is needed because isxdigit is undefined for negative char values.
                for (char c : layout) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c))) << layout;
            }
        }
    }
}

struct SampleRow {
    int number;
    std::string_view name;
    std::uint16_t lcid;
    std::uint8_t count;
    // Slots left out of an initializer become empty views, so comparing the whole array also
    // proves that the unused slots of the row are empty.
    std::array<std::string_view, MaxLayouts> layouts;
};

TEST_F(Languages, SampleRows) {
    // Chosen for their irregularities, which must survive as they are: trailing spaces in the
    // names of rows 4 and 31, the same layout twice in rows 152 and 160, and Ukrainian both before
    // and after Turkish.
    const SampleRow samples[] = {
        {1, "Afrikaans", 0x0436, 1, {"00000409"}},
        {4, "Arabic Iraq ", 0x0801, 2, {"00000409", "00000401"}},
        {25, "Bosnian Latin", 0x141A, 2, {"0000141A", "00000409"}},
        {28, "Chinese Taiwan", 0x0404, 3, {"00000404", "e0080404", "E0010404"}},
        {29, "Chinese PRC", 0x0804, 5, {"00000804", "e00e0804", "e0010804", "e0030804", "e0040804"}},
        {31, "Chinese Singapore  ", 0x1004, 5, {"00000409", "e00e0804", "e0010804", "e0030804", "e0040804"}},
        {83, "Korean", 0x0412, 1, {"E0010412"}},
        {97, "Polish", 0x0415, 3, {"00000415", "00010415", "00000409"}},
        {101, "Quechua Bolivia", 0x046B, 2, {"00000409", "0000080A"}},
        {142, "Swahili", 0x0441, 2, {"00000409", ""}},
        {151, "Ukrainian", 0x0422, 2, {"00000422", "00000409"}},
        {152, "Turkish", 0x041F, 2, {"0000041f", "0000041f"}},
        {153, "Ukrainian", 0x0422, 2, {"00000422", "00000409"}},
        {160, "Zulu", 0x0435, 2, {"00000409", "00000409"}},
    };
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.number);
        EXPECT_EQ(row(sample.number).LanguageName, sample.name);
        EXPECT_EQ(row(sample.number).LanguageLcid, sample.lcid);
        EXPECT_EQ(row(sample.number).LayoutCount, sample.count);
        EXPECT_EQ(row(sample.number).Layouts, sample.layouts);
    }
}

TEST(Charsets, TableMatchesThePrintedTableExactly) {
    CharsetTable charsets = BuildCharsetTable();
    std::string text;
    // Unlike the language text, this one starts at row 0.
    for (int number = 0; number < CharsetRows; ++number) {
        const CharsetRow& charset = charsets[static_cast<std::size_t>(number)];
        text += std::to_string(number) + "|" + std::string(charset.CharsetName) + "|" +
                std::to_string(charset.CharsetCode) + "\n";
    }
    EXPECT_EQ(fnv1a(text), 0xf369a44b855b2f3du);
    EXPECT_EQ(charsets[15].CharsetName, "EASTEUROPE CHARACTER SET");
    EXPECT_EQ(charsets[15].CharsetCode, 238);
    EXPECT_EQ(charsets[19].CharsetName, "Unicode");
    EXPECT_EQ(charsets[19].CharsetCode, 4);
}

TEST_F(Languages, RowOfLcidIsTheHighestMatchingRow) {
    // 0x0422 stands in rows 151 and 153 and must give 153, so a search that stops at the first
    // match from the top would fail. An identifier found in no row, such as 0x1234, gives 0, the
    // empty row.
    const std::pair<std::uint16_t, std::int32_t> cases[] = {
        {0x0422, 153}, {0x0415, 97}, {0x0409, 40}, {0x041F, 152}, {0x0436, 1},
        {0x0435, 160}, {0x040A, 122}, {0x0C0A, 124}, {0x0000, 0}, {0x1234, 0},
    };
    for (auto [lcid, expected] : cases) EXPECT_EQ(LanguageRowOfLcid(table, lcid), expected) << hex4(lcid);
}

TEST(CharsetForLanguage, FollowsTheLanguageGroups) {
    // Pairs a language row with an index into the charset table, not with a charset code: Polish,
    // row 97, gives index 15, whose code is 238. Rows outside the table, here -1 and 161, give 0.
    const std::pair<std::int32_t, std::uint8_t> cases[] = {
        {97, 15}, {70, 0},  {0, 0},   {2, 15},   {25, 15},  {33, 15},  {35, 15},  {36, 0},   {118, 15},
        {119, 0}, {121, 15}, {122, 0}, {53, 18},  {85, 18},  {86, 18},  {87, 16},  {3, 10},   {18, 10},
        {19, 0},  {55, 10}, {152, 12}, {72, 9},   {23, 16},  {105, 16}, {151, 16}, {153, 16}, {28, 5},
        {32, 5},  {33, 15}, {157, 13}, {83, 4},   {79, 3},   {149, 0},  {160, 0},  {-1, 0},   {161, 0},
    };
    for (auto [row, expected] : cases) EXPECT_EQ(CharsetForLanguage(row), expected) << "row " << row;
}

TEST(CharsetForLanguage, WholeMappingMatchesThePrintedTable) {
    std::string text;
    // Row 0 is included, because it is what an unknown language leads to.
    for (int row = 0; row <= LanguageRows; ++row)
        text += std::to_string(row) + ":" + std::to_string(CharsetForLanguage(row)) + "\n";
    EXPECT_EQ(fnv1a(text), 0xbb12e2bcd81c2c68u);
}

struct DetectCase {
    const char* locale;
    std::int32_t language;
    std::uint8_t charset;
};

TEST_F(Languages, NativeLanguageIsDetectedFromTheSystemLocale) {
    const DetectCase cases[] = {
        {"uk_UA.UTF-8", 153, 16}, {"pl_PL.UTF-8", 97, 15}, {"el_GR.UTF-8", 70, 0}, {"ru_RU.KOI8-R", 105, 16},
        {"tr_TR.UTF-8", 152, 12}, {"ja_JP.UTF-8", 79, 3},  {"xx_XX.UTF-8", 0, 0},  {"C", 0, 0},
    };
    for (const auto& c : cases) {
        // LC_ALL outranks LC_MESSAGES and LANG, so the locale of the machine running the test has
        // no influence.
        ScopedEnvironment env{{"LC_ALL", c.locale}};
        Settings settings;
        // Neither 7 nor 9 is expected by any case. Detection that left the settings untouched for
        // xx_XX or C would therefore fail, since both fields must be set to 0.
        settings.NativeLanguage = 7;
        settings.Charset = 9;
        DetectNativeLanguage(settings, table);
        EXPECT_EQ(settings.NativeLanguage, c.language) << c.locale;
        EXPECT_EQ(settings.Charset, c.charset) << c.locale;
    }
}

// Every language of the table can be found from a locale name; only Spanish with the traditional
// sort order has no locale of its own (Spain's locale gives the modern sort, row 124).
TEST_F(Languages, EveryLanguageHasALocaleName) {
    std::set<std::uint32_t> reachable;
    for (const auto& entry : locale_id::localeTable()) reachable.insert(entry.lcid);
    std::set<std::uint32_t> unreachable;
    for (int number = 1; number <= LanguageRows; ++number)
        if (!reachable.contains(row(number).LanguageLcid)) unreachable.insert(row(number).LanguageLcid);
    // Sets are compared instead of counts, so a failure prints the identifiers concerned, and rows
    // sharing an identifier count once.
    EXPECT_EQ(unreachable, (std::set<std::uint32_t>{0x040A}));
}

}  // namespace
}  // namespace options
