/*
 * Checks the reading and writing of two line-based test file formats, End and Lew, and of the
 * header they share. Byte strings are parsed into a TestFile whose fields all hold "old", so a
 * field that a load leaves alone can be told from one it sets to empty. The writers are compared
 * with exact bytes, and for End a full file also goes through writer and parser and back. One
 * table of malformed files serves all three parsers, which must refuse the same inputs.
 */
#include <gtest/gtest.h>

#include "parlomat/testfiles/rules/text_formats.h"
#include "tests/support/header_checks.h"

#include <array>
#include <string>
#include <vector>

namespace testfiles {
namespace {

using Record = std::array<std::string, 4>;  // question, answers 1..3

// A test whose every text reads "old", to show which fields a load leaves as they were.
TestFile oldTestFile() {
    TestFile file;
    file.Description = "old";
    // No accepted row has a count of 42, so a count left unset by a load can't pass for a loaded
    // one.
    file.RecordCount = 42;
    // Records and answer columns are numbered from 1; index 0 is left out here and in the
    // comparisons.
    for (std::size_t r = 1; r <= MaxRecords; ++r) {
        file.Questions[r] = "old";
        for (std::size_t column = 1; column <= AnswerColumns; ++column) file.Answers[column][r] = "old";
    }
    return file;
}

// Answers are stored by column first and record second; this gathers one record across the columns
// so that a single comparison covers it.
Record recordOf(const TestFile& file, std::size_t r) {
    return {file.Questions[r], file.Answers[1][r], file.Answers[2][r], file.Answers[3][r]};
}

// Texts are cut to 255 bytes on loading. Both strings repeat one letter, so the comparison shows
// the length that was kept.
const std::string Long300(300, 'x');
const std::string Long255(255, 'x');

struct EndCase {
    const char* name;
    std::string bytes;
    std::string description;
    int count;
    std::vector<Record> records;  // records 1..n as they are after loading; the rest stay "old"
};

TEST(EndFormat, LoadsTheFixtures) {
    const EndCase cases[] = {
        {"two records", "Animals\r\n2\r\ndog\r\nhund\r\n\r\nchien\r\ncat\r\nkatze\r\nchat\r\n\r\n", "Animals", 2,
         {{"dog", "hund", "", "chien"}, {"cat", "katze", "chat", ""}}},
        {"LF line ends", "d\n1\nq\na\nb\nc\n", "d", 1, {{"q", "a", "b", "c"}}},
        {"CR line ends", "d\r1\rq\ra\rb\rc\r", "d", 1, {{"q", "a", "b", "c"}}},
        {"no line end after the last line", "d\r\n1\r\nq\r\na\r\nb\r\nc", "d", 1, {{"q", "a", "b", "c"}}},
        {"count 0 reads only the description", "Empty\r\n0\r\nq\r\na\r\n", "Empty", 0, {}},
        {"short file: count 3, two records", "d\r\n3\r\nq1\r\na\r\nb\r\nc\r\nq2\r\nd\r\ne\r\nf\r\n", "d", 3,
         {{"q1", "a", "b", "c"}, {"q2", "d", "e", "f"}, {"old", "old", "old", "old"}}},
        {"ends after a question", "d\r\n2\r\nq1\r\na\r\nb\r\nc\r\nq2\r\n", "d", 2,
         {{"q1", "a", "b", "c"}, {"q2", "old", "old", "old"}}},
        {"ends after the count line", "d\r\n1\r\n", "d", 1, {{"", "old", "old", "old"}}},
        {"300-character question", "d\r\n1\r\n" + Long300 + "\r\ncat\r\n\r\n\r\n", "d", 1, {{Long255, "cat", "", ""}}},
        {"300-character description", Long300 + "\r\n0\r\n", Long255, 0, {}},
        {"count with blanks and a plus", "d\r\n +1 \r\nq\r\na\r\nb\r\nc\r\n", "d", 1, {{"q", "a", "b", "c"}}},
        {"bytes kept as they are", "\xE9t\xE9\r\n1\r\n\xB1\r\n\x01\r\n\xFF\r\n\r\n", "\xE9t\xE9", 1,
         {{"\xB1", "\x01", "\xFF", ""}}},
    };
    for (const EndCase& row : cases) {
        // Each row needs a new file, because a load overwrites only part of it and the rest would
        // come from the row before.
        TestFile file = oldTestFile();
        ParseOutcome outcome = ParseEndFile(row.bytes, file);
        ASSERT_TRUE(outcome.accepted) << row.name << ": " << outcome.problem;
        EXPECT_EQ(file.Description, row.description) << row.name;
        EXPECT_EQ(file.RecordCount, row.count) << row.name;
        for (std::size_t r = 1; r <= MaxRecords; ++r) {
            // Records count from 1 and the vector from 0, so record 2 is compared with records[1];
            // past the vector's end all four fields must still read "old".
            Record expected = r <= row.records.size() ? row.records[r - 1] : Record{"old", "old", "old", "old"};
            ASSERT_EQ(recordOf(file, r), expected) << row.name << ", record " << r;
        }
    }
}

struct RefusedCase {
    const char* name;
    std::string bytes;
};

const RefusedCase RefusedTextFiles[] = {
    {"empty file", ""},
    {"only a description line", "Animals\r\n"},
    {"only a description without line end", "Animals"},
    {"empty count line", "d\r\n\r\nq\r\n"},
    {"count not a number", "d\r\nthree\r\n"},
    {"count with letters after it", "d\r\n3x\r\n"},
    {"count with two signs", "d\r\n+-3\r\n"},
    {"negative count", "d\r\n-1\r\n"},
    {"count above 99", "d\r\n100\r\n"},
    {"count beyond 32 bits", "d\r\n99999999999\r\n"},
    {"hexadecimal count", "d\r\n$10\r\n"},
};

TEST(EndFormat, RefusesMalformedFilesAndChangesNothing) {
    for (const RefusedCase& row : RefusedTextFiles) {
        TestFile file = oldTestFile();
        ParseOutcome outcome = ParseEndFile(row.bytes, file);
        EXPECT_FALSE(outcome.accepted) << row.name;
        // The same message is expected for a missing, unreadable or too large count, so callers
        // can't tell these apart by its text.
        EXPECT_EQ(outcome.problem, "line 2 is not a number from 0 to 99") << row.name;
        EXPECT_EQ(file.Description, "old") << row.name;
        EXPECT_EQ(file.RecordCount, 42) << row.name;
    }
}

TEST(EndFormat, WritesCrLfLinesOfEachRecord) {
    TestFile file = oldTestFile();
    file.Description = "Animals";
    file.RecordCount = 2;
    file.Questions[1] = "dog";
    file.Answers[1][1] = "hund";
    file.Answers[2][1] = "";
    file.Answers[3][1] = "chien";
    file.Answers[1][2] = "";
    file.Answers[2][2] = "";
    file.Answers[3][2] = "";
    // The second question was never set and is written as "old". Its three empty answers become
    // three bare line ends, since a record must keep its four lines for the next one to start in
    // the right place.
    EXPECT_EQ(EndFileBytes(file), "Animals\r\n2\r\ndog\r\nhund\r\n\r\nchien\r\nold\r\n\r\n\r\n\r\n");

    // The records still hold their texts, but the count alone decides how many are written.
    file.RecordCount = 0;
    EXPECT_EQ(EndFileBytes(file), "Animals\r\n0\r\n");
}

TEST(EndFormat, SavedFilesLoadBackAsTheyWere) {
    TestFile saved;
    saved.Description = "\xE9very byte but line ends";
    saved.RecordCount = 99;
    // Question r ends in 2r copies of the byte 0x80 + r. For r = 99 that is 198 bytes of 0xE3
    // after "question 99", 209 in all, which stays below the 255 where a load would cut. None of
    // these bytes is a CR or LF, which would split the line.
    for (std::size_t r = 1; r <= MaxRecords; ++r) {
        // Built as strings first: GCC 12 at -O3 takes "literal" + string, and a literal assigned to
        // an array's string, for an overlapping copy (a false alarm of its restrict check).
        saved.Questions[r] = std::string("question ").append(std::to_string(r)).append(r * 2, static_cast<char>(0x80 + r));
        saved.Answers[1][r] = std::string("a").append(std::to_string(r));
        // Odd records get an empty third answer, so the round trip also covers records whose last
        // line is empty.
        saved.Answers[3][r] = std::string(r % 2 ? "" : "third");
    }
    TestFile loaded;
    ASSERT_TRUE(ParseEndFile(EndFileBytes(saved), loaded).accepted);
    EXPECT_EQ(loaded.Description, saved.Description);
    EXPECT_EQ(loaded.RecordCount, 99);
    for (std::size_t r = 1; r <= MaxRecords; ++r) ASSERT_EQ(recordOf(loaded, r), recordOf(saved, r)) << r;
}

TEST(LewFormat, LoadsOneWordPerRecordAndMissingLinesAsEmpty) {
    struct Row {
        const char* name;
        std::string bytes;
        int count;
        std::vector<std::string> words;  // Answers[1] of records 1..n; the rest stay "old"
    };
    // Unlike an End file, a Lew file that runs out fills up with empty words: count 3 with only
    // "apple" sets records 2 and 3 to empty instead of leaving "old". With count 0 the line after
    // it is not taken in.
    const Row rows[] = {
        {"three words", "Listen\r\n3\r\napple\r\n\r\npear\r\n", 3, {"apple", "", "pear"}},
        {"lines missing at the end", "Listen\r\n3\r\napple\r\n", 3, {"apple", "", ""}},
        {"count 0", "Listen\r\n0\r\napple\r\n", 0, {}},
        {"300-character word", "Listen\r\n2\r\n" + Long300 + "\r\nnext\r\n", 2, {Long255, "next"}},
    };
    for (const Row& row : rows) {
        TestFile file = oldTestFile();
        ASSERT_TRUE(ParseLewFile(row.bytes, file).accepted) << row.name;
        EXPECT_EQ(file.Description, "Listen") << row.name;
        EXPECT_EQ(file.RecordCount, row.count) << row.name;
        for (std::size_t r = 1; r <= MaxRecords; ++r) {
            std::string expected = r <= row.words.size() ? row.words[r - 1] : "old";
            // Words go to answer column 1 alone; the questions and column 2 must keep what they
            // held before the load.
            ASSERT_EQ(file.Answers[1][r], expected) << row.name << ", record " << r;
            ASSERT_EQ(file.Questions[r], "old") << row.name << ", record " << r;
            ASSERT_EQ(file.Answers[2][r], "old") << row.name << ", record " << r;
        }
    }
}

TEST(LewFormat, RefusesMalformedFilesAndChangesNothing) {
    for (const RefusedCase& row : RefusedTextFiles) {
        TestFile file = oldTestFile();
        EXPECT_FALSE(ParseLewFile(row.bytes, file).accepted) << row.name;
        EXPECT_EQ(file.Description, "old") << row.name;
        EXPECT_EQ(file.Answers[1][1], "old") << row.name;
    }
}

TEST(LewFormat, WritesTheFirstAnswersOfRecordCountRecords) {
    TestFile file = oldTestFile();
    file.Description = "Listen";
    file.RecordCount = 3;
    // An empty word is still written as a line of its own; without it the third word would load as
    // the second.
    file.Answers[1][2] = "";
    EXPECT_EQ(LewFileBytes(file), "Listen\r\n3\r\nold\r\n\r\nold\r\n");
}

TEST(TextHeader, ReadsTheDescriptionAndTheCountOnly) {
    struct Row {
        const char* name;
        std::string bytes;
        std::string description;
        int count;
    };
    // The count is taken at its word: "Animals" with 10 and no record lines is accepted. The
    // description is cut to 255 bytes as in a full load.
    const Row rows[] = {
        {"whole file", "Animals\r\n10\r\ndog\r\n", "Animals", 10},
        {"records missing", "Animals\r\n10\r\n", "Animals", 10},
        {"no line end", "Animals\n7", "Animals", 7},
        {"long description", Long300 + "\r\n0\r\n", Long255, 0},
    };
    for (const Row& row : rows) {
        TestHeader header;
        ASSERT_TRUE(ParseTextHeader(row.bytes, header).accepted) << row.name;
        EXPECT_EQ(header.HeaderDescription, row.description) << row.name;
        EXPECT_EQ(header.HeaderRecordCount, row.count) << row.name;
    }
    // The parser itself is handed to the helper, so the header reader faces the same refused rows
    // as the two full parsers.
    for (const RefusedCase& row : RefusedTextFiles)
        testing_support::expectHeaderRefusedAndKept(ParseTextHeader, row.bytes, row.name);
}

}  // namespace
}  // namespace testfiles
