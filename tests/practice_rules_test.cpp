/*
 * Checks the text rules behind practice material: taking translations out of dictionary entries,
 * reading dictd's base-64 numbers, finding a word inside a definition and naming groups of keys.
 * These tests pass literal input to plain functions and share no state. The last one goes further
 * and feeds the bytes of the generated handmade lists to the .end parser, so a list in the wrong
 * format fails here.
 */
#include <gtest/gtest.h>

#include "parlomat/testfiles/rules/text_formats.h"
#include "tools/practice_english.h"
#include "tools/practice_freedict.h"
#include "tools/practice_handmade.h"

#include <string>
#include <vector>

namespace practice {
namespace {

TEST(PracticeDictionary, TakesTheFirstTranslationOfAnEntry) {
    // Headwords, pronunciations, grammar labels and bracketed notes are passed over, a comma or
    // semicolon ends a translation, and a tilde becomes a space. Entries with only notes,
    // references, examples or digits give nothing.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"dog /dɒg/\nI.  <N> 1.  [gatunek]  pies\n 2.  [samiec]  pies\nII.  <V> 1.  chodzić\n", "pies"},
        {"house\nI.  <N> 1.  budynek, dom\n", "budynek"},
        {"dog /dˈɒɡ/\nHund <masc> [zool.]\n      \"train a dog\"  - einen Hund abrichten\n", "Hund"},
        {"dog /dˈɒɡ/\n\nσκύλος\n", "σκύλος"},
        {"house /hˈaʊs/\n\nσπίτι  (το χτίριο), οίκος\n", "σπίτι"},
        {"dog //dɑɡ// <n>\n1. 犬, 狗\nanimal\n", "犬"},
        {"dog /dˈɒɡ/ <VT>\n1. पीछे~लगना\n", "पीछे लगना"},
        {"accept\netw. annehmen; glauben\n", "annehmen"},
        {"about\nrd.\nungefähr\n", "ungefähr"},
        {"word\n   Note: see below\n see: {other}\n\"example\"\n", ""},
        {"ten\n10\n", ""},
        {"", ""},
    };
    for (const auto& [entry, translation] : cases) {
        Senses senses = EntrySenses(entry);
        // The second front() needs every returned sense to hold at least one translation; an entry
        // without any must give no senses at all.
        EXPECT_EQ(senses.empty() ? "" : senses.front().front(), translation) << entry;
    }
    // The number 2 ends its line, so its sense is read from the next one, without the bracketed
    // label.
    EXPECT_EQ(EntrySenses("dom /dɔ̃m/ <n>\n1. house, home 2.\n(architektura) oddzielny budynek\n"),
              (Senses{{"house", "home"}, {"oddzielny budynek"}}));
}

TEST(PracticeDictionary, ReadsDictdNumbers) {
    EXPECT_EQ(DictNumber("A"), 0u);
    EXPECT_EQ(DictNumber("B"), 1u);
    EXPECT_EQ(DictNumber("BA"), 64u);
    EXPECT_EQ(DictNumber("BSE"), 5252u);  // 1 * 64 * 64 + 18 * 64 + 4
}

TEST(PracticeEnglish, AWordAppearsInADefinitionAtTheStartOfAnyWord) {
    EXPECT_TRUE(AppearsIn("dog", "Dogs that bark"));
    EXPECT_TRUE(AppearsIn("bark", "dogs that bark"));
    EXPECT_TRUE(AppearsIn("run", "(running) fast"));
    EXPECT_TRUE(AppearsIn("go with", "to go with someone"));
    EXPECT_FALSE(AppearsIn("ear", "a year or more"));
    EXPECT_FALSE(AppearsIn("cat", "a small domesticated feline"));
    // The first semicolon belongs to the definition, so the cut has to come at the quoted example.
    EXPECT_EQ(DefinitionOf("a member of the genus Canis; occurs in many breeds; \"the dog barked all night\""),
              "a member of the genus Canis; occurs in many breeds");
    EXPECT_EQ(DefinitionOf("plain definition"), "plain definition");
}

TEST(PracticeGroups, NamesRunsOfSortedKeysByTheirInitialsAndNumbersRepeats) {
    std::vector<std::string> keys = {"apple", "bear", "cat", "sea", "sun", "sky", "star", "tree"};
    std::vector<LetterGroup> groups = GroupByInitials(keys, 2);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].letters, "ab");
    EXPECT_EQ(groups[1].letters, "cs");
    EXPECT_EQ(groups[2].letters, "s");
    EXPECT_EQ(groups[3].letters, "st");
    // Three groups of two keys come before it, so its zero-based start is 6.
    EXPECT_EQ(groups[3].first, 6u);
    // With one key to a group the initial s comes up three times, and the third group gets the
    // number 3.
    EXPECT_EQ(GroupByInitials({"sa", "sb", "sc"}, 1)[2].letters, "s3");
    EXPECT_TRUE(GroupByInitials({}, 99).empty());
}

TEST(PracticeHandmade, EveryListLoadsAndKeepsToTheFormat) {
    std::vector<GeneratedFile> files = HandmadeFiles();
    ASSERT_EQ(files.size(), 4u);
    for (const GeneratedFile& generated : files) {
        testfiles::TestFile file;
        ASSERT_TRUE(testfiles::ParseEndFile(generated.bytes, file).accepted) << generated.name;
        EXPECT_EQ(file.RecordCount, generated.records) << generated.name;
        EXPECT_GE(file.RecordCount, 30) << generated.name;
        // Records are counted from 1, so RecordCount itself is a valid index.
        for (std::size_t r = 1; r <= file.RecordCount; ++r) {
            EXPECT_FALSE(file.Questions[r].empty()) << generated.name << " " << r;
            EXPECT_FALSE(file.Answers[1][r].empty()) << generated.name << " " << r;
        }
    }
    EXPECT_EQ(files[0].name, "irregular_verbs1.end");
    EXPECT_EQ(files[3].name, "opposites_en1.end");
}

}  // namespace
}  // namespace practice
