/*
 * Checks the writer, the full reader and the header reader of the ".ntd" test file format against
 * bytes put together by hand. Units builds the expected or malformed bytes as 16-bit units,
 * independently of the code under test, and ParseNtdFile, ParseNtdHeader and NtdFileBytes are then
 * run on them. Files prefilled with "old" values show which fields a load overwrites and that a
 * refused load overwrites none of those checked. The table of malformed files serves both readers,
 * with a flag marking the faults the header reader must notice too.
 */
#include <gtest/gtest.h>

#include "parlomat/testfiles/rules/ntd_format.h"
#include "tests/support/header_checks.h"

#include <string>
#include <vector>

namespace testfiles {
namespace {

// ".ntd" bytes written unit by unit, as the format describes them.
struct Units {
    // Each builder call appends here and returns the same object. A chain that starts from a
    // temporary Units() must have its bytes copied out within the same statement, because the
    // temporary ends there.
    std::string bytes;

    // Units are little-endian: 0x17C is appended as 7C 01. A zero or negative times appends
    // nothing, so text that already fills or exceeds its block gets no padding and is not cut.
    Units& unit(int value, int times = 1) {
        for (int i = 0; i < times; ++i) {
            bytes += static_cast<char>(value & 0xFF);
            bytes += static_cast<char>((value >> 8) & 0xFF);
        }
        return *this;
    }
    // The text's bytes, then zero units up to `block` units.
    Units& text(std::string_view text, int block) {
        // Going through unsigned char keeps 0xE9 as the unit 0x00E9; a signed char would be
        // sign-extended and give 0xFFE9.
        for (unsigned char c : text) unit(c);
        return unit(0, block - static_cast<int>(text.size()));
    }
    // Same layout as text(), but the characters are 16-bit already, so their high bytes reach the
    // file.
    Units& wide(std::u16string_view text, int block) {
        for (char16_t c : text) unit(c);
        return unit(0, block - static_cast<int>(text.size()));
    }
    Units& noDescription() { return unit(0); }
    // The record count stands between the character set and the language, so the order differs
    // from that of the three NtdSettings values.
    Units& header(int charset, int count, int language, int layout) {
        return unit(charset).unit(count).unit(language).unit(layout);
    }
    // 14 units: question length 0, its block of 10, and three answer lengths of 0. An empty
    // question still takes its block, while an empty answer has neither text nor closing 0.
    Units& emptyRecord() { return unit(0).unit(0, 10).unit(0).unit(0).unit(0); }
};

// Gives the fields recognisable values, so that a test can tell "cleared by the load" from "was
// empty anyway". Records and answer columns count from 1; index 0 keeps its default.
TestFile oldTestFile() {
    TestFile file;
    file.Description = "old";
    file.RecordCount = 42;
    for (std::size_t r = 1; r <= MaxRecords; ++r) {
        file.Questions[r] = "old";
        file.NativeQuestions[r] = u"old";
        for (std::size_t column = 1; column <= AnswerColumns; ++column) file.Answers[column][r] = "old";
        file.Mistakes[r] = 7;
    }
    return file;
}

// Character set, language and layout; the writer puts them in the header around the record count,
// giving 238, count, 97, 1.
const NtdSettings Polish{238, 97, 1};

// Sets the first answer column of record 1; the other two columns stay empty and come out as a
// single 0 unit each.
TestFile oneRecord(std::string description, std::u16string question, std::string answer1) {
    TestFile file;
    file.Description = std::move(description);
    file.RecordCount = 1;
    file.NativeQuestions[1] = std::move(question);
    file.Answers[1][1] = std::move(answer1);
    return file;
}

// The rows sit on the edges where the layout changes: no description block at length 0, a question
// block of 10 or 50 units, and cuts at 99, 50 and 255 characters. In each cut row the length unit
// holds the shortened length, for example 99 for a description of 120.
TEST(NtdFormat, WritesEachFieldInItsUnits) {
    // The longest question that fits the short block with a 0 after it, and the shortest that
    // needs the long one.
    const std::u16string nine = u"123456789", ten = u"1234567890";
    const std::string desc99(99, 'd');
    struct Row {
        const char* name;
        TestFile file;
        std::string bytes;
    };
    const Row rows[] = {
        {"empty description: one unit", oneRecord("", u"", ""),
         Units().noDescription().header(238, 1, 97, 1).emptyRecord().bytes},
        {"description of 1 character: 100 units", oneRecord("A", u"", ""),
         Units().unit(1).text("A", 99).header(238, 1, 97, 1).emptyRecord().bytes},
        {"description of 99 characters", oneRecord(desc99, u"", ""),
         Units().unit(99).text(desc99, 99).header(238, 1, 97, 1).emptyRecord().bytes},
        {"description of 120 characters is cut to 99", oneRecord(std::string(120, 'd'), u"", ""),
         Units().unit(99).text(desc99, 99).header(238, 1, 97, 1).emptyRecord().bytes},
        {"question of 9 units: 1 + 10", oneRecord("", nine, ""),
         Units().noDescription().header(238, 1, 97, 1).unit(9).wide(nine, 10).unit(0).unit(0).unit(0).bytes},
        {"question of 10 units: 1 + 50", oneRecord("", ten, ""),
         Units().noDescription().header(238, 1, 97, 1).unit(10).wide(ten, 50).unit(0).unit(0).unit(0).bytes},
        {"question of 60 units is cut to 50", oneRecord("", std::u16string(60, u'\x17C'), ""),
         Units().noDescription().header(238, 1, 97, 1).unit(50).wide(std::u16string(50, u'\x17C'), 50)
             .unit(0).unit(0).unit(0).bytes},
        {"answer cat: 3, c, a, t, 0", oneRecord("", u"kot", "cat"),
         Units().noDescription().header(238, 1, 97, 1).unit(3).wide(u"kot", 10).unit(3).text("cat", 4)
             .unit(0).unit(0).bytes},
        {"8-bit characters become units with high byte 0", oneRecord("\xE9", u"", "\xFF"),
         Units().unit(1).unit(0xE9).unit(0, 98).header(238, 1, 97, 1).unit(0).unit(0, 10)
             .unit(1).unit(0xFF).unit(0).unit(0).unit(0).bytes},
        {"answer of 300 characters is cut to 255", oneRecord("", u"", std::string(300, 'a')),
         Units().noDescription().header(238, 1, 97, 1).unit(0).unit(0, 10).unit(255).text(std::string(255, 'a'), 256)
             .unit(0).unit(0).bytes},
    };
    for (const Row& row : rows) EXPECT_EQ(NtdFileBytes(row.file, Polish), row.bytes) << row.name;
}

TEST(NtdFormat, LoadsTheFixtures) {
    // High bytes are set on purpose: 0x0104 must load as 4, 0x0261 as 0x61 and the answer
    // character 0x1E9 as E9. The second question has exactly 10 units, so its block is 50 units
    // long.
    std::string bytes = Units().unit(7).text("Animals", 99).header(0x0104, 2, 0x0261, 4)
                            .unit(3).wide(u"kot", 10).unit(3).text("cat", 4).unit(0).unit(0)
                            .unit(10).wide(u"\x17C\xF3\x142w123456", 50).unit(0).unit(1).unit(0x1E9).unit(0)
                            .unit(2).text("ab", 3)
                            .bytes;
    TestFile file = oldTestFile();
    ParseOutcome outcome = ParseNtdFile(bytes, file);
    ASSERT_TRUE(outcome.accepted) << outcome.problem;
    EXPECT_EQ(file.Description, "Animals");
    EXPECT_EQ(file.FileCharset, 4);  // every header unit is kept as its low byte
    EXPECT_EQ(file.RecordCount, 2);
    EXPECT_EQ(file.FileLanguage, 0x61);
    EXPECT_EQ(file.FileLayout, 4);
    EXPECT_EQ(file.NativeQuestions[1], u"kot");
    EXPECT_EQ(file.NativeQuestions[2], u"\x17C\xF3\x142w123456");
    EXPECT_EQ(file.Answers[1][1], "cat");
    EXPECT_EQ(file.Answers[2][1], "");
    EXPECT_EQ(file.Answers[3][1], "");
    EXPECT_EQ(file.Answers[1][2], "");
    EXPECT_EQ(file.Answers[2][2], "\xE9");  // characters too keep their low byte
    EXPECT_EQ(file.Answers[3][2], "ab");
    // The load clears the questions, the answers and the mistakes; native questions past the
    // count are left as they were.
    for (std::size_t r = 3; r <= MaxRecords; ++r) {
        // ASSERT ends the test at the first wrong record instead of repeating the failure for the
        // rest.
        ASSERT_EQ(file.Questions[r], "") << r;
        ASSERT_EQ(file.Answers[1][r], "") << r;
        ASSERT_EQ(file.Mistakes[r], 0) << r;
        ASSERT_EQ(file.NativeQuestions[r], u"old") << r;
    }
}

// An answer length above 255 is accepted. Its 300 characters and closing 0 must all be consumed
// though 255 are kept, or the reader would take a leftover 'a' (97) for the next answer's length.
TEST(NtdFormat, LoadsEmptyAndLongFields) {
    std::string bytes = Units().noDescription().header(0, 1, 0, 0)
                            .unit(0).unit(0, 10).unit(300).text(std::string(300, 'a'), 301).unit(0).unit(0)
                            .unit(0, 5)  // what follows the last record is not read
                            .bytes;
    TestFile file = oldTestFile();
    ASSERT_TRUE(ParseNtdFile(bytes, file).accepted);
    EXPECT_EQ(file.Description, "");
    EXPECT_EQ(file.NativeQuestions[1], u"");
    EXPECT_EQ(file.Answers[1][1], std::string(255, 'a'));
}

TEST(NtdFormat, SavedFilesLoadBackAsTheyWere) {
    TestFile saved;
    saved.Description = "Zwierz\xEAta";
    saved.RecordCount = 99;
    for (std::size_t r = 1; r <= MaxRecords; ++r) {
        // Lengths run from 0 to 50 and start again at record 51, so both block sizes occur. The
        // characters from 0x401 up have a high byte that must survive, unlike those of the
        // answers.
        saved.NativeQuestions[r] = std::u16string(r % 51, static_cast<char16_t>(0x400 + r));
        saved.Answers[1][r] = std::string(r, 'a');
        saved.Answers[2][r] = r % 3 ? "" : "b\xB1";
    }
    TestFile loaded;
    ASSERT_TRUE(ParseNtdFile(NtdFileBytes(saved, Polish), loaded).accepted);
    EXPECT_EQ(loaded.Description, saved.Description);
    EXPECT_EQ(loaded.FileCharset, 238);
    EXPECT_EQ(loaded.FileLanguage, 97);
    EXPECT_EQ(loaded.FileLayout, 1);
    EXPECT_EQ(loaded.RecordCount, 99);
    for (std::size_t r = 1; r <= MaxRecords; ++r) {
        ASSERT_EQ(loaded.NativeQuestions[r], saved.NativeQuestions[r]) << r;
        for (std::size_t column = 1; column <= AnswerColumns; ++column)
            ASSERT_EQ(loaded.Answers[column][r], saved.Answers[column][r]) << r;
    }
}

struct RefusedCase {
    const char* name;
    std::string bytes;
    const char* problem;
    bool inHeader = false;  // the fault lies within what the header reader reads too
};

// The unit in a problem text counts from 1 and names where the incomplete piece starts, not where
// the bytes stop. With a 5-unit header, record 1 has its question length at unit 6, its block at 7
// to 16 and its first answer length at 17. An empty record 1 ends at unit 19, so the question
// block of record 2 starts at 21.
std::vector<RefusedCase> refusedNtdFiles() {
    std::string header = Units().noDescription().header(0, 1, 0, 0).bytes;
    return {
        {"empty file", "", "the file ends inside the description (unit 1)", true},
        {"half a unit", "\x05", "the file ends inside the description (unit 1)", true},
        {"description length above 99", Units().unit(100).text("", 99).bytes, "the description length 100 is above 99", true},
        {"ends inside the description", Units().unit(5).text("abcde", 50).bytes,
         "the file ends inside the description (unit 2)", true},
        {"ends inside the header", Units().noDescription().unit(0).unit(1).bytes,
         "the file ends inside the header (unit 2)", true},
        {"count above 99", Units().noDescription().header(0, 100, 0, 0).bytes, "the record count 100 is above 99", true},
        {"count whose low byte is above 99", Units().noDescription().header(0, 0x1FF, 0, 0).bytes,
         "the record count 255 is above 99", true},
        {"ends before a record", header, "the file ends inside the question of record 1 (unit 6)"},
        {"question length above 50", header + Units().unit(51).unit(0, 50).bytes,
         "the length of the question of record 1 is above 50"},
        {"ends inside a question", header + Units().unit(10).unit(65, 49).bytes,
         "the file ends inside the question of record 1 (unit 7)"},
        {"ends before an answer", header + Units().unit(0).unit(0, 10).unit(0).bytes,
         "the file ends inside an answer of record 1 (unit 18)"},
        {"answer without its closing 0", header + Units().unit(0).unit(0, 10).unit(3).text("cat", 3).bytes,
         "the file ends inside an answer of record 1 (unit 18)"},
        {"ends inside a later record", Units().noDescription().header(0, 2, 0, 0).emptyRecord().unit(1).bytes,
         "the file ends inside the question of record 2 (unit 21)"},
    };
}

// The row with a faulty second record matters most here: record 1 was already read without error,
// and still its question must stay "old" and its mistakes 7.
TEST(NtdFormat, RefusesMalformedFilesAndChangesNothing) {
    for (const RefusedCase& row : refusedNtdFiles()) {
        TestFile file = oldTestFile();
        ParseOutcome outcome = ParseNtdFile(row.bytes, file);
        EXPECT_FALSE(outcome.accepted) << row.name;
        EXPECT_EQ(outcome.problem, row.problem) << row.name;
        EXPECT_EQ(file.Description, "old") << row.name;
        EXPECT_EQ(file.RecordCount, 42) << row.name;
        EXPECT_EQ(file.Mistakes[1], 7) << row.name;
        EXPECT_EQ(file.NativeQuestions[1], u"old") << row.name;
    }
}

TEST(NtdHeader, ReadsTheDescriptionAndCountWithoutTheRecords) {
    TestHeader header;
    // The count promises 12 records but a single unit follows, which the full reader would refuse;
    // the header reader must not look that far.
    std::string truncatedRecords = Units().unit(7).text("Animals", 99).header(238, 12, 97, 0).unit(3).bytes;
    ASSERT_TRUE(ParseNtdHeader(truncatedRecords, header).accepted);
    EXPECT_EQ(header.HeaderDescription, "Animals");
    EXPECT_EQ(header.HeaderRecordCount, 12);

    // The same header object is used again, so the description "Animals" has to be replaced by an
    // empty one. A count of 0 is accepted.
    ASSERT_TRUE(ParseNtdHeader(Units().noDescription().header(0, 0, 0, 0).bytes, header).accepted);
    EXPECT_EQ(header.HeaderDescription, "");
    EXPECT_EQ(header.HeaderRecordCount, 0);
}

TEST(NtdHeader, RefusesAFileThatEndsInsideItsHeader) {
    for (const RefusedCase& row : refusedNtdFiles()) {
        // The other rows have a complete header and fail in a record, so the header reader has no
        // fault to find in them.
        if (row.inHeader) testing_support::expectHeaderRefusedAndKept(ParseNtdHeader, row.bytes, row.name);
    }
}

}  // namespace
}  // namespace testfiles
