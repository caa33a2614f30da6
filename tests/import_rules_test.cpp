/*
 * Checks the way from a foreign word list to written exercise files, first step by step and then
 * end to end. Delimited text is split into rows and KVTML is parsed into entries; the layout or
 * the languages then decide which side is English and what kind of file results. AddEntry turns an
 * entry into a record or a left-out reason, and the record leaves through the plan's take
 * callback, into memory in Taken or through AddRecord to files in WrittenImport. The ImportPlan
 * carries settings, groups, counts and callbacks between these steps, so take is set before
 * entries are added, and FinishOutput runs after the last one.
 */
#include <gtest/gtest.h>

#include "parlomat/importing/delimited_layout.h"
#include "parlomat/importing/delimited_text.h"
#include "parlomat/importing/english_words.h"
#include "parlomat/importing/export_headers.h"
#include "parlomat/importing/import_plan.h"
#include "parlomat/importing/import_report.h"
#include "parlomat/importing/import_source.h"
#include "parlomat/importing/import_write.h"
#include "parlomat/importing/repeat_filter.h"
#include "parlomat/importing/kvtml.h"
#include "parlomat/importing/language_lookup.h"
#include "parlomat/importing/text_clean.h"
#include "parlomat/testfiles/rules/ntd_format.h"
#include "parlomat/testfiles/rules/text_formats.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "tests/support/temp_registry.h"

namespace importing {
namespace {

using Fields = std::vector<std::string>;

// A plan whose usable records are kept by group as they are handed on.
struct Taken {
    ImportPlan plan;
    std::vector<std::vector<PlanRecord>> groups;
    // Keeps the order of arrival, which differs from the line order that the report prints.
    std::vector<LeftOutEntry> everyLeftOut;
    Taken() {
        plan.take = [this](std::size_t group, PlanRecord&& record) {
            // Grows only when a record arrives, so groups stays empty if nothing was usable, and a
            // first record for group 2 makes three lists at once.
            if (group >= groups.size()) groups.resize(group + 1);
            groups[group].push_back(std::move(record));
        };
        plan.everyLeftOut = [this](const LeftOutEntry& entry) { everyLeftOut.push_back(entry); };
    }
    // Both callbacks hold this; a copied plan would go on writing into the lists of the object it
    // was copied from.
    Taken(const Taken&) = delete;
    Taken& operator=(const Taken&) = delete;
};

// lines[i] is the input line on which rows[i] begins, counted from 1; a delimiter of 0 means that
// the whole line is one field.
struct SplitCase {
    const char* name;
    std::string text;
    char delimiter;
    std::vector<int> lines;
    std::vector<Fields> rows;
};

TEST(DelimitedText, SplitsRowsAndFieldsInPiecesOfAnySize) {
    const std::vector<SplitCase> cases = {
        {"comma in quotes", "\"a, b\",c\n", ',', {1}, {{"a, b", "c"}}},
        {"doubled quote", "\"say \"\"hi\"\"\",x\n", ',', {1}, {{"say \"hi\"", "x"}}},
        {"line break in quotes is a space", "\"one\r\ntwo\",x\nnext,y\n", ',', {1, 3}, {{"one two", "x"}, {"next", "y"}}},
        {"CR LF and a blank line", "a,b\r\n\r\nc,d\r\n", ',', {1, 3}, {{"a", "b"}, {"c", "d"}}},
        {"old Mac line ends", "a\tb\rc\td\r", '\t', {1, 2}, {{"a", "b"}, {"c", "d"}}},
        {"byte order mark", "\xEF\xBB\xBFword\n", ',', {1}, {{"word"}}},
        {"padding spaces", "  a  |  b  \n", '|', {1}, {{"a", "b"}}},
        {"no final line end", "a\tb", '\t', {1}, {{"a", "b"}}},
        {"tabs quote too", "\"a\tb\"\tc\n", '\t', {1}, {{"a\tb", "c"}}},
        {"one field a line", "a, b; c\n", 0, {1}, {{"a, b; c"}}},
        {"empty fields are kept", "q,,a3\n", ',', {1}, {{"q", "", "a3"}}},
    };
    for (const SplitCase& c : cases) {
        std::vector<DelimitedRow> rows;
        std::string problem;
        ASSERT_TRUE(SplitDelimited(c.text, c.delimiter, rows, problem)) << c.name;
        ASSERT_EQ(rows.size(), c.rows.size()) << c.name;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(rows[i].fields, c.rows[i]) << c.name;
            EXPECT_EQ(rows[i].line, c.lines[i]) << c.name;
        }
        // The same rows when the text comes a byte at a time.
        RowSplitter splitter(c.delimiter);
        std::vector<Fields> bytewise;
        RowSink sink = [&](DelimitedRow& row) { bytewise.push_back(row.fields); };
        std::string_view text = c.text;
        // SplitDelimited was given the byte order mark and dropped it; the splitter is fed here
        // without one, so the mark cannot end up in the first field.
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        // One byte per call puts CR and LF, and the two halves of a doubled quote, into different
        // calls. The splitter therefore has to carry its state from one feed to the next.
        for (char ch : text) splitter.feed(std::string_view(&ch, 1), sink);
        // A last row without a line end, as in "a\tb", is complete only once finish says that no
        // more text follows.
        ASSERT_TRUE(splitter.finish(sink, problem)) << c.name;
        EXPECT_EQ(bytewise, c.rows) << c.name;
    }
}

TEST(DelimitedText, AnUnclosedQuoteNamesTheLineWhereItOpens) {
    std::vector<DelimitedRow> rows;
    std::string problem;
    EXPECT_FALSE(SplitDelimited("a,b\nc,\"open\nmore\n", ',', rows, problem));
    EXPECT_EQ(problem, "line 2: a quoted field is not closed");
}

TEST(DelimitedText, TheDelimiterIsTheOneThatSplitsTheLinesAlike) {
    // A comma in one line of three does not beat the tab, and one inside quotes does not count as
    // a split. In the slash sample both lines hold two commas, yet the answer is 0: the commas
    // only part English alternatives, and the line stays whole for a pair separator to divide.
    const std::vector<std::pair<std::string, char>> cases = {
        {"perro\tdog\ngato\tcat, puss\ncasa\thouse\n", '\t'},
        {"dog,pies\ncat,kot\nbee,\"pszczo\u0142a, owad\"\n", ','},
        {" Hund | dog\n Katze | cat\n", '|'},
        {"sol;sun\nluna;moon\n", ';'},
        {"uroczy/cute, adorable, lovely\nszybki/fast, quick, rapid\n", 0},
        {"cz\u0142owiek (m) - man (m)\nkobieta (f) - woman (f)\n", 0},
        {"apple\npear\n", 0},
    };
    for (const auto& [sample, delimiter] : cases) EXPECT_EQ(SniffDelimiter(sample), delimiter) << sample;
}

TEST(DelimitedText, ExportHeadersSayTheSeparatorHtmlAndTheColumnsToSkip) {
    // The column names are divided by the separator given two lines earlier, here the pipe. The
    // guid line has no usable number, so it adds no skipped column but still counts as one of the
    // seven header lines.
    ExportHeaders headers = ReadExportHeaders("#separator:Pipe\n#html:true\n#columns:Front|Back|Tags\n"
                                              "#notetype:Basic\n#deck:French\n#tags column:3\n#guid column:x\nfront|back\n");
    EXPECT_EQ(headers.lines, 7);
    EXPECT_EQ(headers.separator, '|');
    EXPECT_TRUE(headers.html);
    EXPECT_EQ(headers.columns, (Fields{"Front", "Back", "Tags"}));
    // Headers count columns from 1 and the code from 0, so "tags column:3" becomes 2.
    EXPECT_EQ(headers.skipped, std::vector<int>{2});
    // The byte count tells where the records begin and includes both characters of the line end:
    // 14 for "#separator:tab" and 2 for CR LF make 16.
    EXPECT_EQ(ReadExportHeaders("#separator:tab\r\nx\ty\r\n").bytes, 16u);
    // A line that starts with # but holds no known header is left in place as data.
    EXPECT_EQ(ReadExportHeaders("# a comment\nx\n").lines, 0);
}

TEST(DelimitedText, RecognisesALineOfColumnNamesOnly) {
    const std::vector<DelimitedRow> below = {{2, {"dom", "house"}}, {3, {"kot", "cat"}}};
    // A number after a name does not settle the matter: "Answer 1" passes beside "Question", while
    // "word1" with "answer1" is a record. Taking a record for names would lose the first entry of
    // a list, and the reverse would import the names as a word pair.
    const std::vector<std::pair<Fields, bool>> cases = {
        {{"Question", "Answer 1", "Answer 2", "answer3"}, true},
        {{"Front", "Back"}, true},
        {{"english", "spanish", "category"}, true},
        {{"bare", "accented", "translations_en", "translations_de"}, true},
        {{"word"}, true},
        {{"dog", "pies"}, false},
        {{"word1", "answer1"}, false},
        {{"dom", "house"}, false},  // it appears below: a record
        {{"question?", "pytanie"}, false},
    };
    for (const auto& [fields, names] : cases) EXPECT_EQ(IsColumnNames({1, fields}, below), names) << fields[0];
}

TEST(TextClean, FieldsBecomeOneLineOfPlainText) {
    EXPECT_EQ(OneLine(" a\r\n b\t\tc  "), "a b c");
    EXPECT_EQ(WithoutHtml("le pain<br>&middot; m"), "le pain \u00b7 m");
    // Tags have to go before entities are decoded. In the other order &lt;x&gt; would turn into a
    // tag and vanish instead of staying as the text <x>. An unknown entity and a lone ampersand
    // are kept as they are.
    EXPECT_EQ(WithoutHtml("<b>bold</b> &amp; &#65;&#x42; &lt;x&gt; [sound:a.mp3]&unknown; a & b"), "bold & AB <x> &unknown; a & b");
    EXPECT_EQ(PlainPunctuation("it\u2019s \u201cok\u201d \u2013 fine\u2026"), "it's \"ok\" - fine...");
    // The comma inside the parentheses belongs to a remark, so it does not start a new
    // alternative.
    EXPECT_EQ(SplitAlternatives("cute, adorable; lovely (very, very)"), (Fields{"cute", "adorable", "lovely (very, very)"}));
}

TEST(TextClean, OnlyAnswersALearnerCanTypeAreKept) {
    struct Case {
        std::string field;
        Fields answers;
        // Compared only when no answer is left; in rows with answers it is a filler.
        LeftOut reason;
    };
    const std::string long60(60, 'a');
    // The limit applies to each alternative, not to the field: 30 + 1 + 30 characters are too many
    // together, but each half fits. A single answer of 50 passes and one of 60 does not. At most
    // three answers are kept, so "moggy" is dropped, and an untypable alternative is dropped
    // without losing the typable one beside it.
    const std::vector<Case> cases = {
        {"cat, puss; kitty, moggy", {"cat", "puss", "kitty"}, LeftOut::NoEnglish},
        {"it\u2019s", {"it's"}, LeftOut::NoEnglish},
        {"caf\u00e9", {}, LeftOut::AnswerUntypable},
        {long60, {}, LeftOut::AnswerTooLong},
        {std::string(30, 'b') + "/" + std::string(30, 'c'), {std::string(30, 'b'), std::string(30, 'c')}, LeftOut::NoEnglish},
        {"na\u00efve, simple", {"simple"}, LeftOut::AnswerUntypable},
        {"", {}, LeftOut::NoEnglish},
        {std::string(50, 'd'), {std::string(50, 'd')}, LeftOut::NoEnglish},
    };
    for (const Case& c : cases) {
        // Starts as a value that no case expects, so a reason that was never set cannot pass for
        // the right one.
        LeftOut reason = LeftOut::Reasons;
        EXPECT_EQ(TypableAnswers(c.field, reason), c.answers) << c.field;
        if (c.answers.empty()) {
            EXPECT_EQ(reason, c.reason) << c.field;
        }
    }
}

EnglishTally tallyOf(const Fields& texts) {
    EnglishTally tally;
    for (const std::string& text : texts) CountEnglish(text, tally);
    return tally;
}

TEST(EnglishWords, TheEnglishSideIsTheOneWhoseWordsAreKnownOrThePlainAsciiOne) {
    EXPECT_TRUE(IsEnglishWord("dog"));
    // Inflected forms count as known words too, while the lookup takes case as it stands, so "Dog"
    // below is not found.
    EXPECT_TRUE(IsEnglishWord("cities"));
    EXPECT_TRUE(IsEnglishWord("running"));
    EXPECT_TRUE(IsEnglishWord("the"));
    EXPECT_FALSE(IsEnglishWord("perro"));
    EXPECT_FALSE(IsEnglishWord("Dog"));
    struct Case {
        Fields first, second;
        EnglishSide side;
    };
    // Known words decide first. In the fourth case "Xqzt" and "Vrrk" win only because they are
    // plain ASCII while the other side has a Polish letter. With words known on both sides the
    // answer is Both, and with Cyrillic on both sides it is Neither.
    const std::vector<Case> cases = {
        {{"perro", "gato", "casa"}, {"dog", "cat", "house"}, EnglishSide::Second},
        {{"the window", "the door"}, {"das Fenster", "die T\u00fcr"}, EnglishSide::First},
        {{"a domestic animal that barks", "the opposite of cold"}, {"dog", "hot"}, EnglishSide::Both},
        {{"cz\u0142owiek", "kobieta"}, {"Xqzt", "Vrrk"}, EnglishSide::Second},
        {{"\u0434\u043e\u043c", "\u043a\u043e\u0442"}, {"\u0437\u0434\u0430\u043d\u0438\u0435", "\u043a\u043e\u0448\u043a\u0430"}, EnglishSide::Neither},
    };
    for (const Case& c : cases) EXPECT_EQ(FindEnglishSide(tallyOf(c.first), tallyOf(c.second)), c.side) << c.first[0];
}

TEST(DelimitedLayout, ThePairSeparatorIsTheOneThatDividesTheLanguages) {
    // The third sample holds " - " in each line as well, but dividing there would leave Polish and
    // English together on the second side. Only the ", " before "to accept" and "to build" parts
    // the languages, so being present in every line is not enough for a separator.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"cz\u0142owiek (m) - man (m)\nkobieta (f) - woman (f)\n", " - "},
        {"uroczy/cute, adorable, lovely\nszybki/fast, quick\nwolny/slow\n", "/"},
        {"\"akceptowa\u0107 - akceptuj\u0119 (imp.), to accept (imp.)\"\n\"budowa\u0107 - buduj\u0119 (imp.), to build (imp.)\"\n", ", "},
        {"dom = house\nkot = cat\n", " = "},
    };
    for (const auto& [sample, separator] : cases) {
        DelimitedLayout layout = ChooseLayout(sample, {});
        ASSERT_TRUE(layout.ok) << sample << layout.problem;
        EXPECT_EQ(layout.delimiter, 0) << sample;
        EXPECT_EQ(layout.pairSeparator, separator) << sample;
        EXPECT_EQ(layout.kind, OutputKind::Ntd) << sample;
        EXPECT_EQ(layout.roles, (std::vector<ColumnRole>{ColumnRole::Question, ColumnRole::English})) << sample;
    }
}

TEST(DelimitedLayout, ColumnNamesAndExportHeadersChooseTheColumns) {
    DelimitedLayout layout = ChooseLayout("english,spanish,category\ndog,perro,animals\n", {});
    EXPECT_TRUE(layout.namesRow);
    // The name of the column that is not English is kept, as it tells the language of the
    // questions.
    EXPECT_EQ(layout.namedLanguage, "spanish");
    EXPECT_EQ(layout.roles, (std::vector<ColumnRole>{ColumnRole::English, ColumnRole::Question, ColumnRole::Skip}));
    layout = ChooseLayout("#separator:tab\n#html:true\n#columns:Front\tBack\tTags\n#tags column:3\nle pain\tthe bread\tfood\n", {});
    EXPECT_EQ(layout.delimiter, '\t');
    EXPECT_TRUE(layout.html);
    // The names came from the #columns header, so the first line after the headers is already a
    // record and must not be skipped as a row of names.
    EXPECT_FALSE(layout.namesRow);
    EXPECT_EQ(layout.roles, (std::vector<ColumnRole>{ColumnRole::Question, ColumnRole::English, ColumnRole::Skip}));
    layout = ChooseLayout("perro,dog,A1::vocab\ngato,cat,A1::vocab\n", {});
    // The third column holds the same tag in both rows and gets no role: the list ends after two
    // entries, where the named columns above are listed as Skip.
    EXPECT_EQ(layout.roles, (std::vector<ColumnRole>{ColumnRole::Question, ColumnRole::English}));
}

TEST(DelimitedLayout, AListThatIsNotEnglishIsRefused) {
    // The first sample has one field a line and the second has two columns; neither holds an
    // English word, and both end in the same refusal.
    for (std::string sample : {"\u0447\u0435\u043b\u043e\u0432\u0435\u043a\n\u0436\u0435\u043d\u0449\u0438\u043d\u0430\n",
                               "\u0434\u043e\u043c\t\u0437\u0434\u0430\u043d\u0438\u0435\n\u043a\u043e\u0442\t\u043a\u043e\u0448\u043a\u0430\n"}) {
        DelimitedLayout layout = ChooseLayout(sample, {});
        EXPECT_FALSE(layout.ok) << sample;
        EXPECT_TRUE(layout.problem.starts_with("no side of the list reads as English")) << layout.problem;
    }
}

constexpr const char* TwoLanguages = R"(<?xml version="1.0"?>
<kvtml version="2.0">
 <information><title> Food
   words </title></information>
 <identifiers>
  <identifier id="0"><name>English</name><locale>en</locale></identifier>
  <identifier id="1"><name>Spalte</name><locale>Deutsch</locale></identifier>
 </identifiers>
 <entries>
  <entry id="7"><translation id="1"><text>Brot</text></translation><translation id="0"><text>bread</text></translation></entry>
  <entry id="8"><translation id="0"><text>milk</text></translation></entry>
 </entries>
 <lessons><container><name>Outer</name><entry id="8"/><container><name>Inner</name><entry id="7"/></container></container></lessons>
</kvtml>)";

TEST(Kvtml, ReadsTitleIdentifiersEntriesAndNestedLessons) {
    KvtmlDocument document = ParseKvtml(TwoLanguages);
    ASSERT_TRUE(document.ok) << document.problem;
    EXPECT_EQ(document.title, "Food words");
    ASSERT_EQ(document.identifiers.size(), 2u);
    EXPECT_EQ(document.identifiers[1].locale, "Deutsch");
    ASSERT_EQ(document.entries.size(), 2u);
    EXPECT_EQ(document.entries[0].line, 10);
    EXPECT_EQ(TranslationOf(document.entries[0], "1"), "Brot");
    EXPECT_EQ(TranslationOf(document.entries[1], "1"), "");
    // Nested containers come out as one flat list, the outer one before the inner one.
    ASSERT_EQ(document.lessons.size(), 2u);
    EXPECT_EQ(document.lessons[1].name, "Inner");
    EXPECT_EQ(document.lessons[1].entryIds, Fields{"7"});

    Taken imported;
    auto problem = ReadKvtml(TwoLanguages, "food", {"", 0, "", {}, 0, "windows-1252"}, imported.plan);
    ASSERT_FALSE(problem) << *problem;
    EXPECT_EQ(imported.plan.kind, OutputKind::Ntd);
    // The locale holds the language's own name instead of a code; "Deutsch" still leads to row 65,
    // as in the lookup test below.
    EXPECT_EQ(imported.plan.ntd.NativeLanguage, 65);
    ASSERT_EQ(imported.plan.groups.size(), 3u);
    EXPECT_EQ(imported.plan.groups[2].stem, "Inner");
    // Entry 7 is the only usable one, and its record for group 2 makes Taken grow to three lists.
    ASSERT_EQ(imported.groups.size(), 3u);
    EXPECT_EQ(imported.groups[2].at(0).nativeQuestion, u"Brot");
    EXPECT_EQ(imported.plan.leftOut.total, 1);  // entry 8 has no German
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

// The ids are positions, so texts[i] is the translation into locales[i]. Values are pasted in
// without escaping and must hold no < or &.
std::string kvtmlWith(const Fields& locales, const Fields& texts) {
    std::string xml = "<kvtml><identifiers>";
    for (std::size_t i = 0; i < locales.size(); ++i)
        xml += "<identifier id=\"" + std::to_string(i) + "\"><locale>" + locales[i] + "</locale></identifier>";
    xml += "</identifiers><entries><entry id=\"0\">";
    for (std::size_t i = 0; i < texts.size(); ++i)
        xml += "<translation id=\"" + std::to_string(i) + "\"><text>" + texts[i] + "</text></translation>";
    return xml + "</entry></entries></kvtml>";
}

TEST(Kvtml, TheLanguagesChooseTheKindTheQuestionAndTheAnswer) {
    struct Case {
        Fields locales, texts;
        bool ok;
        OutputKind kind;
        std::string question, answer;
    };
    // English alone gives a Lew list with the word as question and no answers. English with
    // another language gives Ntd, where the other language is the question whichever comes first.
    // Two kinds of English give End. "Column 1" names no language, yet its English text still
    // becomes the answer. Without any English side the import is refused.
    const std::vector<Case> cases = {
        {{"en"}, {"dog"}, true, OutputKind::Lew, "dog", ""},
        {{"pl", "en_GB"}, {"pies", "dog"}, true, OutputKind::Ntd, "pies", "dog"},
        {{"EN-us", "ru"}, {"cat", "\u043a\u043e\u0442"}, true, OutputKind::Ntd, "\u043a\u043e\u0442", "cat"},
        {{"English", "FRENCH"}, {"bread", "pain"}, true, OutputKind::Ntd, "pain", "bread"},
        {{"Column 1", "Deutsch"}, {"the door", "die T\u00fcr"}, true, OutputKind::Ntd, "die T\u00fcr", "the door"},
        {{"en", "en_US"}, {"a thing that barks", "dog"}, true, OutputKind::End, "a thing that barks", "dog"},
        {{"pl", "de"}, {"pies", "Hund"}, false, OutputKind::End, "", ""},
        {{"ru"}, {"\u043a\u043e\u0442"}, false, OutputKind::End, "", ""},
    };
    for (const Case& c : cases) {
        Taken imported;
        auto problem = ReadKvtml(kvtmlWith(c.locales, c.texts), "w", {"", 97, "", {}, 0, "windows-1252"}, imported.plan);
        ASSERT_EQ(!problem, c.ok) << c.locales[0] << problem.value_or("");
        // A refused import has no record, and at(0) below would throw.
        if (!c.ok) continue;
        EXPECT_EQ(imported.plan.kind, c.kind) << c.locales[0];
        const PlanRecord& record = imported.groups.at(0).at(0);
        // Ntd records carry the question as UTF-16 in nativeQuestion; the other kinds use the
        // 8-bit question field.
        EXPECT_EQ(c.kind == OutputKind::Ntd ? codepage::utf16ToUtf8(record.nativeQuestion) : record.question, c.question);
        EXPECT_EQ(record.answers, c.answer.empty() ? Fields{} : Fields{c.answer}) << c.locales[0];
    }
}

TEST(LanguageLookup, FindsRowsByNameOrLocaleCode) {
    const options::LanguageTable table = options::BuildLanguageTable();
    // Row 0 means not found. A language without a country leads to one fixed row, so "English"
    // gives the same 40 as "English United States", while de_CH has its own row. Case is ignored
    // beyond ASCII too, outer spaces are trimmed, and a mere part of a name such as "State" does
    // not match.
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"Polish", 97},  {"polish", 97},    {"pl_PL", 97},         {"pl-PL", 97}, {"pl", 97},
        {"German", 65},  {"de_CH", 66},     {"Arabic Iraq", 4},    {"Ukrainian", 153}, {"uk_UA", 153},
        {"English United States", 40},      {"Klingon", 0},        {"", 0},       {"xx_YY", 0},
        {"Deutsch", 65}, {"FRAN\u00c7AIS", 57}, {"fran\u00e7ais", 57}, {"\u0420\u0443\u0441\u0441\u043a\u0438\u0439", 105},
        {"Espa\u00f1ol", 124}, {"English", 40},  {"State", 0},        {" polski ", 97},
    };
    for (const auto& [name, row] : cases) EXPECT_EQ(FindLanguageRow(table, name), row) << name;
}

TEST(LanguageLookup, ANewFileTakesTheLanguagesFirstLayoutAndItsCharacterSetCode) {
    testfiles::NtdSettings polish = NtdSettingsForLanguage(97);
    EXPECT_EQ(polish.NativeLanguage, 97);
    EXPECT_EQ(polish.KeyboardLayout, 0);
    EXPECT_EQ(polish.CharsetCode, 238);
    // The code follows the language: 204 for Russian and 0 for German, against 238 for Polish
    // above.
    EXPECT_EQ(NtdSettingsForLanguage(105).CharsetCode, 204);
    EXPECT_EQ(NtdSettingsForLanguage(65).CharsetCode, 0);
}

// Uses the settings that the lookup test expects for Polish and opens group 0, so a group that a
// test adds afterwards has index 1. The code page limits only texts stored in 8 bits.
void startPlan(ImportPlan& plan, OutputKind kind, const std::string& codePage = "windows-1252") {
    plan.kind = kind;
    plan.codePage = codePage;
    plan.ntd = {238, 97, 0};
    AddGroup(plan, "words", "Words");
}

// "q7" (built by appending: GCC 12 at -O3 warns falsely of "q" + std::to_string(7)).
std::string withNumber(const char* prefix, int number) {
    std::string text = prefix;
    text += std::to_string(number);
    return text;
}

// The last value is the group, here the one opened by startPlan.
SourceEntry numbered(int i, const std::string& question, const std::string& answer) {
    return {i, withNumber("line ", i), question, {answer}, 0};
}

// The records written through the files of an import, as they load back from the folder.
struct WrittenImport {
    testing_support::TempFolder folder;
    ImportPlan plan;
    std::vector<WrittenFile> files;
    WriteOutcome outcome;

    template <typename AddEntries>
    WrittenImport(OutputKind kind, bool tinyFilter, AddEntries addEntries) {
        startPlan(plan, kind);
        ImportOutput output(folder.path, false, 0);
        // Replaced before the first record is added, since marks already set in the old bits would
        // be lost. Questions that collide in the tiny filter must still be compared as text, so
        // the results have to equal those of the full-sized one.
        if (tinyFilter) output.repeats.bits.assign(1, 0);
        plan.take = [&](std::size_t group, PlanRecord&& record) { AddRecord(output, plan, group, std::move(record)); };
        addEntries(plan);
        // The callback refers to output, which ends with this constructor, while the plan lives on
        // as a member. Leaving it set would let a later AddEntry write through a dangling
        // reference.
        plan.take = nullptr;
        outcome = FinishOutput(output, plan, files);
    }
    std::vector<PlanRecord> records(std::size_t file) const {
        std::vector<PlanRecord> loaded;
        // The index is a place in files, not a group number. ASSERT cannot be used in a function
        // that returns a value, so a file that does not load is reported and the caller gets
        // whatever was read.
        EXPECT_TRUE(RecordsOfFile(plan, testing_support::fileContents(folder.path / files.at(file).name), loaded));
        return loaded;
    }
};

TEST(ImportPlan, SplitsRecordsNinetyNineToAFileNamedAfterTheGroup) {
    WrittenImport written(OutputKind::End, false, [](ImportPlan& plan) {
        for (int i = 1; i <= 150; ++i) AddEntry(plan, numbered(i, withNumber("question ", i), withNumber("answer ", i)));
    });
    ASSERT_EQ(written.outcome.status, WriteStatus::Written) << written.outcome.problem;
    const std::vector<WrittenFile>& files = written.files;
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "words.end");
    EXPECT_EQ(files[1].name, "words_2.end");
    EXPECT_EQ(files[0].records, 99);
    EXPECT_EQ(files[1].records, 51);
    testfiles::TestFile second;
    ASSERT_TRUE(testfiles::ParseEndFile(testing_support::fileContents(written.folder.path / files[1].name), second).accepted);
    EXPECT_EQ(second.Description, "Words");
    // Questions are numbered from 1 within a file. The first file takes 99, so this one starts
    // with question 100, and its record 51 is number 99 + 51 = 150.
    EXPECT_EQ(second.Questions[1], "question 100");
    EXPECT_EQ(second.Answers[1][51], "answer 150");
    EXPECT_EQ(written.plan.leftOut.total, 0);
    EXPECT_EQ(OutputName("w", OutputKind::Lew, 3), "w_3.lew");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(written.folder.path)) names.push_back(entry.path().filename());
    // The directory iterator gives no fixed order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Fields{"words.end", "words_2.end"}));  // no staging folder is left
}

// A lesson named like another lesson's second file keeps its own file beside it.
TEST(ImportPlan, ALessonNamedLikeAnotherLessonsSecondFileReplacesNoFile) {
    WrittenImport written(OutputKind::End, false, [](ImportPlan& plan) {
        std::size_t other = AddGroup(plan, "words_2", "Words 2");
        // One entry more than a file holds, so the first group needs a second file, whose name is
        // the very one the other group would take.
        for (int i = 1; i <= 100; ++i) AddEntry(plan, numbered(i, withNumber("q", i), "a"));
        AddEntry(plan, {101, "entry 101", "lone", {"b"}, other});
    });
    ASSERT_EQ(written.outcome.status, WriteStatus::Written) << written.outcome.problem;
    ASSERT_EQ(written.files.size(), 3u);
    EXPECT_EQ(written.files[1].name, "words_2.end");
    EXPECT_EQ(written.files[2].name, "words_2 (2).end");
    EXPECT_EQ(written.records(1).at(0).question, "q100");
    EXPECT_EQ(written.records(2).at(0).question, "lone");
}

TEST(ImportPlan, LeavesOutEntriesALearnerCannotAnswerOrTheFormatCannotHold) {
    struct Case {
        OutputKind kind;
        SourceEntry entry;
        std::optional<LeftOut> reason;  // none: kept
    };
    const std::string s255(255, 'q'), s256(256, 'q');
    // The limit on questions depends on the kind: 255 characters for End, 50 for Ntd. A Lew word
    // is what the learner types, so one that is too long or untypable is reported as an answer.
    // Entry 6 holds letters outside windows-1252 and is kept, because Ntd stores the question as
    // UTF-16, but bytes that are not valid UTF-8 fail for Ntd as well.
    const std::vector<Case> cases = {
        {OutputKind::End, {1, "line 1", s255, {"a"}, 0}, std::nullopt},
        {OutputKind::End, {2, "line 2", s256, {"a"}, 0}, LeftOut::QuestionTooLong},
        {OutputKind::Ntd, {4, "entry 4", std::string(50, 'n'), {"a"}, 0}, std::nullopt},
        {OutputKind::Ntd, {5, "entry 5", std::string(51, 'n'), {"a"}, 0}, LeftOut::QuestionTooLong},
        {OutputKind::Ntd, {6, "entry 6", "\xC5\x82\xC3\xB3\xC5\xBC\x6B\x6F", {"bed"}, 0}, std::nullopt},
        {OutputKind::Lew, {7, "line 7", std::string(51, 'w'), {}, 0}, LeftOut::AnswerTooLong},
        {OutputKind::Lew, {8, "line 8", "na\xC3\xAFve", {}, 0}, LeftOut::AnswerUntypable},
        {OutputKind::End, {9, "line 9", "", {"a"}, 0}, LeftOut::NoQuestion},
        {OutputKind::Ntd, {10, "entry 10", "kot", {""}, 0}, LeftOut::NoEnglish},
        {OutputKind::Ntd, {11, "entry 11", "kot", {}, 0}, LeftOut::NoEnglish},
        {OutputKind::End, {12, "line 12", "\xE4\xB8\xAD", {"a"}, 0}, LeftOut::QuestionCodePage},
        {OutputKind::Ntd, {13, "entry 13", "\xFF\xFE", {"x"}, 0}, LeftOut::QuestionCodePage},
        {OutputKind::Ntd, {14, "entry 14", "kot", {std::string(51, 'c')}, 0}, LeftOut::AnswerTooLong},
    };
    for (const Case& c : cases) {
        Taken taken;
        startPlan(taken.plan, c.kind);
        AddEntry(taken.plan, SourceEntry(c.entry));
        EXPECT_EQ(taken.groups.size(), c.reason ? 0u : 1u) << c.entry.where;
        ASSERT_EQ(taken.plan.leftOut.total, c.reason ? 1 : 0) << c.entry.where;
        ASSERT_EQ(taken.plan.leftOut.first.size(), c.reason ? 1u : 0u) << c.entry.where;
        if (c.reason) {
            EXPECT_EQ(taken.plan.leftOut.first[0].reason, *c.reason) << c.entry.where;
            EXPECT_EQ(taken.plan.leftOut.first[0].where, c.entry.where);
        }
    }
}

// Repeats are merged once the files are written, wherever they are: beside each other, across
// files, and (with a filter so small that every question looks repeated) among questions that
// only share a hash bit pattern.
TEST(ImportPlan, IdenticalQuestionsShareOneRecordWithUpToThreeAnswers) {
    for (bool tinyFilter : {false, true}) {
        WrittenImport written(OutputKind::Ntd, tinyFilter, [](ImportPlan& plan) {
            for (const char* answer : {"castle", "lock", "castle", "zip", "zipper"}) AddEntry(plan, {1, "line 1", "zamek", {answer}, 0});
            AddEntry(plan, {2, "line 2", "kot", {"cat"}, 0});
        });
        ASSERT_EQ(written.files.size(), 1u);
        std::vector<PlanRecord> records = written.records(0);
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(written.files[0].records, 2);
        // The second "castle" adds nothing, and "zipper" would be the fourth answer, so it is
        // dropped.
        EXPECT_EQ(records[0].answers, (Fields{"castle", "lock", "zip"}));
        EXPECT_EQ(written.plan.read, 6);
        // Merged entries count as imported, even the one whose answer found no room: five for
        // "zamek" and one for "kot".
        EXPECT_EQ(written.plan.imported, 6);

        // 300 entries, the last hundred repeating the first hundred: 200 records, in the order of
        // their first entries, the repeats' answers in the first files.
        WrittenImport many(OutputKind::End, tinyFilter, [](ImportPlan& plan) {
            // Entries 201 to 300 ask q1 to q100 again with new answers. The 200 distinct questions
            // fill files of 99, 99 and 2, so q100 opens the second file and its repeat, entry 300,
            // has to reach back to that file.
            for (int i = 1; i <= 300; ++i) AddEntry(plan, numbered(i, withNumber("q", i > 200 ? i - 200 : i), withNumber("a", i)));
        });
        ASSERT_EQ(many.outcome.status, WriteStatus::Written) << many.outcome.problem;
        ASSERT_EQ(many.files.size(), 3u);
        EXPECT_EQ(many.files[2].records, 2);
        std::vector<PlanRecord> first = many.records(0), second = many.records(1), last = many.records(2);
        EXPECT_EQ(first[0].question, "q1");
        EXPECT_EQ(first[0].answers, (Fields{"a1", "a201"}));
        EXPECT_EQ(second[0].question, "q100");
        EXPECT_EQ(second[0].answers, (Fields{"a100", "a300"}));
        EXPECT_EQ(second[1].answers, Fields{"a101"});
        EXPECT_EQ(last[1].question, "q200");
        EXPECT_EQ(last[1].answers, Fields{"a200"});
        EXPECT_EQ(many.plan.imported, 300);
    }
}

TEST(ImportPlan, EightBitTextsAreWrittenInTheGivenCodePage) {
    ImportPlan plan;
    startPlan(plan, OutputKind::End, "windows-1250");
    // Records already hold code page bytes, and FileBytes writes them unchanged. The unused second
    // and third answers still take an empty line each. The literal is split because "a" is a hex
    // digit and would otherwise be read as part of the escape.
    EXPECT_EQ(FileBytes(plan, 0, {{"pszczo\xB3" "a", u"", {"bee"}}}), "Words\r\n1\r\npszczo\xB3" "a\r\nbee\r\n\r\n\r\n");
    Taken taken;
    startPlan(taken.plan, OutputKind::End, "windows-1250");
    AddEntry(taken.plan, {1, "line 1", "pszczo\xC5\x82" "a", {"bee"}, 0});
    ASSERT_EQ(taken.groups.size(), 1u);
    // AddEntry does the conversion: the two UTF-8 bytes C5 82 become the single byte B3 of
    // windows-1250.
    EXPECT_EQ(taken.groups[0].at(0).question, "pszczo\xB3" "a");
    std::string bytes;
    EXPECT_TRUE(ToCodePage("caf\xC3\xA9", "windows-1252", bytes));
    EXPECT_EQ(bytes, "caf\xE9");
    EXPECT_FALSE(ToCodePage("\xE4\xB8\xAD", "windows-1252", bytes));
}

TEST(ImportPlan, ADescriptionThatDoesNotFitIsCutOrReplacedWithANote) {
    ImportPlan plan;
    startPlan(plan, OutputKind::Ntd);
    AddGroup(plan, "long", std::string(120, 'd'));
    testfiles::TestFile file;
    ASSERT_TRUE(testfiles::ParseNtdFile(FileBytes(plan, 1, {{"", u"kot", {"cat"}}}), file).accepted);
    EXPECT_EQ(file.Description, std::string(99, 'd'));
    EXPECT_EQ(plan.notes, Fields{"the description is longer than 99 characters and is cut there"});

    // Starting afresh also clears the notes, so the comparison below sees only the note of the
    // second case.
    plan = {};
    startPlan(plan, OutputKind::End);
    AddGroup(plan, "wide", "\xE4\xB8\xAD words");
    // A question with this character is left out, but a description only labels the file, so the
    // character is replaced and a note is made instead of losing the group.
    EXPECT_TRUE(FileBytes(plan, 1, {{"q", u"", {"a"}}}).starts_with("? words\r\n"));
    EXPECT_EQ(plan.notes, Fields{"the description \"\xE4\xB8\xAD words\" has characters outside the code page windows-1252, written as \"?\""});
}

TEST(ImportReport, CountsWithThousandsAndTheLeftOutInLineOrder) {
    EXPECT_EQ(WithThousands(2119), "2,119");
    EXPECT_EQ(WithThousands(1000000), "1,000,000");
    EXPECT_EQ(WithThousands(999), "999");
    Taken taken;
    ImportPlan& plan = taken.plan;
    startPlan(plan, OutputKind::Ntd);
    for (int line = 14; line >= 1; --line) AddEntry(plan, {line, "line " + std::to_string(line), "kot", {line % 2 ? std::string(60, 'x') : ""}, 0});
    EXPECT_EQ(CountsLine(plan, 0), "14 entries read, 0 imported into 0 files, 14 left out: 7 without an English side, 7 answers too long to type");
    Fields lines = LeftOutLines(plan.leftOut);
    // Ten entries and one closing line for the other 14 - 10 = 4. The ten shown are those with the
    // lowest line numbers, though they arrived last, so keeping simply the first ten to arrive
    // would be wrong.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "line 1: answer too long to type");
    EXPECT_EQ(lines[1], "line 2: without an English side");
    EXPECT_EQ(lines[10], "and 4 more left out (--verbose lists them all)");
    ASSERT_EQ(taken.everyLeftOut.size(), 14u);
    EXPECT_EQ(LeftOutLine(taken.everyLeftOut[13]), "line 1: answer too long to type");
}

}  // namespace
}  // namespace importing
