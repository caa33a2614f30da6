// The spelling check that leaves out the misspelt native words of the source data, against the
// real hunspell dictionaries of Debian where they are installed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_registry.h"
#include "tools/practice_spelling.h"

namespace practice {
namespace {

using testing_support::TempFolder;

TEST(PracticeSpelling, LeavesOutTheMisspeltWordsOfTheSourceData) {
    SpellingHandle spanish = LoadSpelling(PRACTICE_HUNSPELL, "es_ES");
    // A null handle means the dictionary could not be loaded, and the loop below dereferences it,
    // so the test must stop here.
    if (!spanish) GTEST_SKIP() << "hunspell-es is not installed";
    // Accents count as spelling, as legúa shows, and a phrase is right only if each of its words
    // is: dientez alone spoils the last but one.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"complejo", true}, {"complekso", false},  {"cigarrillo", true}, {"cigarillo", false},
        {"legua", true},    {"legúa", false},      {"cepillo de dientes", true},
        {"cepillo de dientez", false},             {"árbol", true},
    };
    for (const auto& [text, right] : cases) EXPECT_EQ(IsSpeltRight(*spanish, text), right) << text;
}

TEST(PracticeSpelling, ReadsOnlyInstalledDictionariesInUtf8) {
    TempFolder temp;
    std::ofstream(temp.path / "xx_LEGACY.aff") << "SET ISO8859-2\n";
    // The word is plain ASCII, so only the SET line of the .aff file can be the reason for
    // refusing this pair.
    std::ofstream(temp.path / "xx_LEGACY.dic") << "1\nslowo\n";
    std::ofstream(temp.path / "xx_PLAIN.aff") << "SET UTF-8\n";
    // A .dic file starts with its number of words, here 2, followed by one word to a line.
    std::ofstream(temp.path / "xx_PLAIN.dic") << "2\nhaus\nbaum\n";
    EXPECT_EQ(LoadSpelling(temp.path.string(), "xx_LEGACY"), nullptr) << "its words would be read as UTF-8";
    EXPECT_EQ(LoadSpelling(temp.path.string(), "xx_MISSING"), nullptr);
    SpellingHandle plain = LoadSpelling(temp.path.string(), "xx_PLAIN");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(IsSpeltRight(*plain, "haus baum"));
    EXPECT_FALSE(IsSpeltRight(*plain, "haus hund"));
}

}  // namespace
}  // namespace practice
