#include <gtest/gtest.h>

#include "parlomat/importing/delimited_text.h"
#include "parlomat/importing/import_plan.h"
#include "parlomat/importing/kvtml.h"
#include "parlomat/importing/language_lookup.h"
#include "parlomat/testfiles/ntd_format.h"
#include "parlomat/testfiles/text_formats.h"

#include <string>
#include <vector>

namespace importing {
namespace {

using Fields = std::vector<std::string>;

struct SplitCase {
    const char* name;
    std::string text;
    char delimiter;
    bool quoted;
    std::vector<int> lines;
    std::vector<Fields> rows;
};

TEST(DelimitedText, SplitsRowsAndFieldsWithQuotingWhereTheFormatHasIt) {
    const std::vector<SplitCase> cases = {
        {"comma in quotes", "\"a, b\",c\n", ',', true, {1}, {{"a, b", "c"}}},
        {"doubled quote", "\"say \"\"hi\"\"\",x\n", ',', true, {1}, {{"say \"hi\"", "x"}}},
        {"line end in quotes keeps the row's first line", "\"one\ntwo\",x\nnext,y\n", ',', true, {1, 3},
         {{"one\ntwo", "x"}, {"next", "y"}}},
        {"CR LF and a blank line", "a,b\r\n\r\nc,d\r\n", ',', true, {1, 3}, {{"a", "b"}, {"c", "d"}}},
        {"byte order mark", "\xEF\xBB\xBFword\n", ',', true, {1}, {{"word"}}},
        {"spaces around plain fields", "  a , b\t\n", ',', true, {1}, {{"a", "b"}}},
        {"no final line end", "a\tb", '\t', false, {1}, {{"a", "b"}}},
        {"tabs do not quote", "\"a\tb\"\n", '\t', false, {1}, {{"\"a", "b\""}}},
        {"empty fields are kept", "q,,a3\n", ',', true, {1}, {{"q", "", "a3"}}},
    };
    for (const SplitCase& c : cases) {
        DelimitedRows split = SplitDelimited(c.text, c.delimiter, c.quoted);
        ASSERT_TRUE(split.ok) << c.name;
        ASSERT_EQ(split.rows.size(), c.rows.size()) << c.name;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(split.rows[i].fields, c.rows[i]) << c.name;
            EXPECT_EQ(split.rows[i].line, c.lines[i]) << c.name;
        }
    }
}

TEST(DelimitedText, AnUnclosedQuoteNamesTheLineWhereItOpens) {
    DelimitedRows split = SplitDelimited("a,b\nc,\"open\nmore\n", ',', true);
    EXPECT_FALSE(split.ok);
    EXPECT_EQ(split.problem, "line 2: a quoted field is not closed");
}

TEST(DelimitedText, RecognisesALineOfColumnNamesOnly) {
    EXPECT_TRUE(IsColumnNames({1, {"Question", "Answer 1", "Answer 2", "answer3"}}));
    EXPECT_TRUE(IsColumnNames({1, {"Front", "Back"}}));
    EXPECT_TRUE(IsColumnNames({1, {"word"}}));
    EXPECT_FALSE(IsColumnNames({1, {"question", "pytanie"}}));
    EXPECT_FALSE(IsColumnNames({1, {"dog", "pies"}}));
    EXPECT_FALSE(IsColumnNames({1, {"word1", "answer1"}}));
}

TEST(DelimitedText, LeavesOutRowsWithoutAnAnswerOrWithTooManyColumnsNamingTheirLines) {
    std::vector<std::string> warnings;
    SourceData data = DelimitedEntries("Question,Answer\nq1,a1\nq2\nq3,,\nq4,a,b,c,d\nq5,,x\n", ',', true, warnings);
    ASSERT_TRUE(data.ok);
    EXPECT_FALSE(data.wordList);
    ASSERT_EQ(data.entries.size(), 2u);
    EXPECT_EQ(data.entries[0].where, "line 2");
    EXPECT_EQ(data.entries[0].answers, Fields{"a1"});
    EXPECT_EQ(data.entries[1].answers, (Fields{"", "x"}));
    EXPECT_EQ(warnings, (Fields{"line 3: no answer, left out", "line 4: no answer, left out",
                                "line 5: more than 4 columns, left out"}));
}

TEST(DelimitedText, OneColumnIsAWordList) {
    std::vector<std::string> warnings;
    SourceData data = DelimitedEntries("apple\npear\n", '\t', false, warnings);
    EXPECT_TRUE(data.wordList);
    ASSERT_EQ(data.entries.size(), 2u);
    EXPECT_EQ(data.entries[1].question, "pear");
    EXPECT_TRUE(warnings.empty());
}

constexpr const char* TwoLanguages = R"(<?xml version="1.0"?>
<kvtml version="2.0">
 <information><title> Food
   words </title></information>
 <identifiers>
  <identifier id="0"><name>English</name><locale>en</locale></identifier>
  <identifier id="1"><name>German</name><locale>de</locale></identifier>
 </identifiers>
 <entries>
  <entry id="7"><translation id="1"><text>Brot</text></translation><translation id="0"><text>bread</text></translation></entry>
  <entry id="8"><translation id="0"><text>milk</text></translation></entry>
 </entries>
</kvtml>)";

TEST(Kvtml, ReadsTitleIdentifiersAndEntriesWithTheirLines) {
    KvtmlDocument document = ParseKvtml(TwoLanguages);
    ASSERT_TRUE(document.ok) << document.problem;
    EXPECT_EQ(document.title, "Food words");
    ASSERT_EQ(document.identifiers.size(), 2u);
    EXPECT_EQ(document.identifiers[1].locale, "de");
    KvtmlColumns columns = ChooseKvtmlColumns(document, false);
    ASSERT_TRUE(columns.ok);
    EXPECT_EQ(columns.kind, OutputKind::Ntd);
    EXPECT_EQ(columns.nativeLocale, "de");
    SourceData data = KvtmlEntries(document, columns);
    ASSERT_EQ(data.entries.size(), 2u);
    EXPECT_EQ(data.entries[0].where, "entry 7 (line 10)");
    EXPECT_EQ(data.entries[0].question, "Brot");
    EXPECT_EQ(data.entries[0].answers, Fields{"bread"});
    EXPECT_EQ(data.entries[1].question, "");  // left out later, with its warning
}

TEST(Kvtml, RefusesWhatIsNotKvtmlNamingTheLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<kvtml>\n<entries>\n<entry></entries>\n</kvtml>", "line 3: Start-end tags mismatch"},
        {"<?xml version=\"1.0\"?>\n<html/>", "line 2: the root element is <html>, not <kvtml>"},
        {"<kvtml><entries/></kvtml>", "no <identifier> in <identifiers>"},
        {"", "line 1: No document element found"},
    };
    for (const auto& [xml, problem] : cases) {
        KvtmlDocument document = ParseKvtml(xml);
        EXPECT_FALSE(document.ok) << xml;
        EXPECT_EQ(document.problem, problem);
    }
}

KvtmlDocument withLocales(const std::vector<std::string>& locales) {
    KvtmlDocument document;
    for (std::size_t i = 0; i < locales.size(); ++i) document.identifiers.push_back({std::to_string(i), "", locales[i]});
    return document;
}

TEST(Kvtml, TheLocalesChooseTheKindAndTheColumns) {
    struct Case {
        std::vector<std::string> locales;
        bool nativeNamed;
        bool ok;
        OutputKind kind;
        std::string question, answer;
    };
    const std::vector<Case> cases = {
        {{"en"}, false, true, OutputKind::Lew, "0", ""},
        {{"pl", "en_GB"}, false, true, OutputKind::Ntd, "0", "1"},
        {{"EN-us", "ru"}, false, true, OutputKind::Ntd, "1", "0"},
        {{"en", "en_US"}, false, true, OutputKind::End, "0", "1"},
        {{"en", "en_US"}, true, true, OutputKind::Ntd, "1", "0"},
        {{"eng", "pl"}, false, false, OutputKind::End, "", ""},
        {{"pl", "de"}, true, false, OutputKind::End, "", ""},
    };
    for (const Case& c : cases) {
        KvtmlColumns columns = ChooseKvtmlColumns(withLocales(c.locales), c.nativeNamed);
        ASSERT_EQ(columns.ok, c.ok) << c.locales[0];
        if (!c.ok) continue;
        EXPECT_EQ(columns.kind, c.kind) << c.locales[0];
        EXPECT_EQ(columns.questionId, c.question) << c.locales[0];
        EXPECT_EQ(columns.answerId, c.answer) << c.locales[0];
    }
}

TEST(LanguageLookup, FindsRowsByNameOrLocaleCode) {
    const options::LanguageTable table = options::BuildLanguageTable();
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"Polish", 97},  {"polish", 97},    {"pl_PL", 97},         {"pl-PL", 97}, {"pl", 97},
        {"German", 65},  {"de_CH", 66},     {"Arabic Iraq", 4},    {"Ukrainian", 153}, {"uk_UA", 153},
        {"English United States", 40},      {"Klingon", 0},        {"", 0},       {"xx_YY", 0},
    };
    for (const auto& [name, row] : cases) EXPECT_EQ(FindLanguageRow(table, name), row) << name;
}

TEST(LanguageLookup, ANewFileTakesTheLanguagesFirstLayoutAndItsCharacterSetCode) {
    testfiles::NtdSettings polish = NtdSettingsForLanguage(97);
    EXPECT_EQ(polish.NativeLanguage, 97);
    EXPECT_EQ(polish.KeyboardLayout, 0);
    EXPECT_EQ(polish.CharsetCode, 238);
    EXPECT_EQ(NtdSettingsForLanguage(105).CharsetCode, 204);
    EXPECT_EQ(NtdSettingsForLanguage(65).CharsetCode, 0);
}

std::vector<SourceEntry> numbered(int count) {
    std::vector<SourceEntry> entries;
    for (int i = 1; i <= count; ++i)
        entries.push_back({"line " + std::to_string(i), "question " + std::to_string(i), {"answer " + std::to_string(i)}});
    return entries;
}

ImportRequest request(OutputKind kind, const std::string& codePage = "windows-1252") {
    return {kind, "words", "Words", {238, 97, 0}, codePage};
}

TEST(ImportPlan, SplitsEntriesNinetyNineToAFileNamedAfterTheInput) {
    ImportPlan plan = PlanImport(request(OutputKind::End), numbered(150));
    ASSERT_EQ(plan.files.size(), 2u);
    EXPECT_EQ(plan.files[0].name, "words.end");
    EXPECT_EQ(plan.files[1].name, "words_2.end");
    EXPECT_EQ(plan.files[0].records, 99);
    EXPECT_EQ(plan.files[1].records, 51);
    testfiles::TestFile second;
    ASSERT_TRUE(testfiles::ParseEndFile(plan.files[1].bytes, second).accepted);
    EXPECT_EQ(second.Description, "Words");
    EXPECT_EQ(second.RecordCount, 51);
    EXPECT_EQ(second.Questions[1], "question 100");
    EXPECT_EQ(second.Answers[1][51], "answer 150");
    EXPECT_TRUE(plan.warnings.empty());
    EXPECT_EQ(OutputName("w", OutputKind::Lew, 3), "w_3.lew");
    EXPECT_EQ(OutputName("w", OutputKind::Ntd, 1), "w.ntd");
}

TEST(ImportPlan, LeavesOutEntriesPastTheFormatsLimitsNamingThem) {
    struct Case {
        OutputKind kind;
        SourceEntry entry;
        std::string warning;  // empty: kept
    };
    const std::string s255(255, 'q'), s256(256, 'q');
    const std::string units50(50, 'n'), units51(51, 'n');
    const std::vector<Case> cases = {
        {OutputKind::End, {"line 1", s255, {"a"}}, ""},
        {OutputKind::End, {"line 2", s256, {"a"}}, "line 2: the question is longer than 255 characters, left out"},
        {OutputKind::End, {"line 3", "q", {"a", s256}}, "line 3: answer 2 is longer than 255 characters, left out"},
        {OutputKind::Ntd, {"entry 4", units50, {"a"}}, ""},
        {OutputKind::Ntd, {"entry 5", units51, {"a"}}, "entry 5: the question is longer than 50 units, left out"},
        {OutputKind::Ntd, {"entry 6", "\xC5\x82\xC3\xB3\xC5\xBC\x6B\x6F", {"bed"}}, ""},  // UTF-16 needs no code page
        {OutputKind::Lew, {"line 7", s256, {}}, "line 7: the word is longer than 255 characters, left out"},
        {OutputKind::End, {"line 8", "", {"a"}}, "line 8: no question, left out"},
        {OutputKind::Ntd, {"entry 9", "kot", {""}}, "entry 9: no answer, left out"},
        {OutputKind::End, {"line 10", "bee", {"pszczo\xC5\x82" "a"}},
         "line 10: answer 1 has characters outside the code page windows-1252, left out"},
        {OutputKind::Lew, {"line 11", "\xC5\x82\xC3\xB3\xC5\xBC\x6B\x6F", {}},
         "line 11: the word has characters outside the code page windows-1252, left out"},
        {OutputKind::Ntd, {"entry 12", "\xFF\xFE", {"x"}}, "entry 12: the question is not UTF-8 text, left out"},
    };
    for (const Case& c : cases) {
        ImportPlan plan = PlanImport(request(c.kind), {c.entry});
        if (c.warning.empty()) {
            EXPECT_EQ(plan.files.size(), 1u) << c.entry.where;
            EXPECT_TRUE(plan.warnings.empty()) << c.entry.where;
        } else {
            EXPECT_TRUE(plan.files.empty()) << c.entry.where;
            EXPECT_EQ(plan.warnings, Fields{c.warning});
        }
    }
}

TEST(ImportPlan, EightBitTextsAreWrittenInTheGivenCodePage) {
    ImportPlan plan = PlanImport(request(OutputKind::End, "windows-1250"), {{"line 1", "bee", {"pszczo\xC5\x82" "a"}}});
    ASSERT_EQ(plan.files.size(), 1u);
    EXPECT_EQ(plan.files[0].bytes, "Words\r\n1\r\nbee\r\npszczo\xB3" "a\r\n\r\n\r\n");
    std::string bytes;
    EXPECT_TRUE(ToCodePage("caf\xC3\xA9", "windows-1252", bytes));
    EXPECT_EQ(bytes, "caf\xE9");
    EXPECT_FALSE(ToCodePage("\xE4\xB8\xAD", "windows-1252", bytes));
}

TEST(ImportPlan, NativeFilesCarryTheLanguageAndAListeningFileTheWords) {
    ImportPlan ntd = PlanImport(request(OutputKind::Ntd), {{"entry 1", "kot", {"cat", "puss", "kitty"}}});
    ASSERT_EQ(ntd.files.size(), 1u);
    testfiles::TestFile file;
    ASSERT_TRUE(testfiles::ParseNtdFile(ntd.files[0].bytes, file).accepted);
    EXPECT_EQ(file.FileCharset, 238);
    EXPECT_EQ(file.FileLanguage, 97);
    EXPECT_EQ(file.FileLayout, 0);
    EXPECT_EQ(file.NativeQuestions[1], u"kot");
    EXPECT_EQ(file.Answers[3][1], "kitty");

    ImportPlan lew = PlanImport(request(OutputKind::Lew), {{"line 1", "apple", {}}, {"line 2", "pear", {}}});
    ASSERT_EQ(lew.files.size(), 1u);
    EXPECT_EQ(lew.files[0].bytes, "Words\r\n2\r\napple\r\npear\r\n");
}

TEST(ImportPlan, ADescriptionThatDoesNotFitIsCutOrReplacedWithAWarning) {
    ImportRequest r = request(OutputKind::Ntd);
    r.description = std::string(120, 'd');
    ImportPlan plan = PlanImport(r, {{"entry 1", "kot", {"cat"}}});
    ASSERT_EQ(plan.files.size(), 1u);
    testfiles::TestFile file;
    ASSERT_TRUE(testfiles::ParseNtdFile(plan.files[0].bytes, file).accepted);
    EXPECT_EQ(file.Description, std::string(99, 'd'));
    EXPECT_EQ(plan.warnings, Fields{"the description is longer than 99 characters and is cut there"});

    r = request(OutputKind::End);
    r.description = "\xE4\xB8\xAD words";
    plan = PlanImport(r, {{"line 1", "q", {"a"}}});
    ASSERT_EQ(plan.files.size(), 1u);
    EXPECT_TRUE(plan.files[0].bytes.starts_with("? words\r\n"));
    EXPECT_EQ(plan.warnings, Fields{"the description has characters outside the code page windows-1252, written as \"?\""});
}

}  // namespace
}  // namespace importing
