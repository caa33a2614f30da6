/*
 * Checks the text format in which the results of a test run are stored, and the reading of a name
 * from an import file. A results file holds five header lines, namely mistaken records, minutes,
 * year, month and day, followed by one line of mistakes for each record of the test. The format
 * does not carry its own record count, so ParseResults takes it from the TestFile it is given and
 * writes the values into that same object. StampResults has to run before ResultsFileBytes,
 * because it fills in the count and date that the header lines carry.
 */
#include <gtest/gtest.h>

#include "parlomat/testfiles/rules/import_name.h"
#include "parlomat/testfiles/rules/results_format.h"

#include <string>

namespace testfiles {
namespace {

// The values 77 and old are markers: a test that still finds them afterwards knows the parser did
// not write there. They differ from the values the test's input would store.
TestFile withMistakes(int count, std::uint8_t old) {
    TestFile file;
    file.RecordCount = static_cast<std::uint8_t>(count);
    file.Mistakes.fill(old);
    file.MistakenRecords = 77;
    file.DurationMinutes = 77;
    return file;
}

// Both ends are included and each line ends in CR LF, so numberLines(1, 2) gives "1\r\n2\r\n".
std::string numberLines(int from, int to) {
    std::string lines;
    for (int n = from; n <= to; ++n) lines += std::to_string(n) + "\r\n";
    return lines;
}

TEST(ResultsFormat, NamesTheResultsFileAfterTheTestFile) {
    struct Row {
        const char* testFile;
        std::string_view extension;
        const char* results;
    };
    // Only the ending changes: folders and the case of the base name stay, while the new ending is
    // lower case even after "WORDS.END". A name too short to hold an ending, such as "ab", leaves
    // just "edr".
    const Row rows[] = {
        {"words.end", EndResultsExtension, "words.edr"},
        {"words.end", ListeningResultsExtension, "words.ler"},
        {"WORDS.END", EndResultsExtension, "WORDS.edr"},
        {"Words.END", EndResultsExtension, "Words.edr"},
        {"/home/u/tests/Birds.ntd", NtdResultsExtension, "/home/u/tests/Birds.ntr"},
        {"Birds.lew", ListeningResultsExtension, "Birds.ler"},
        {"ab", EndResultsExtension, "edr"},
    };
    for (const Row& row : rows) EXPECT_EQ(ResultsPathFor(row.testFile, row.extension), row.results) << row.testFile;
}

TEST(ResultsFormat, ReadsAsManyRecordLinesAsTheLoadedTestHas) {
    // A 10-record test reads 10 record lines, whatever the file holds after them.
    TestFile file = withMistakes(10, 200);
    std::string bytes = "2\r\n3\r\n2026\r\n12\r\n20\r\n" + numberLines(1, 10) + "99\r\nnot a number\r\n";
    ParseOutcome outcome = ParseResults(bytes, file);
    ASSERT_TRUE(outcome.accepted) << outcome.problem;
    EXPECT_EQ(file.MistakenRecords, 2);
    EXPECT_EQ(file.DurationMinutes, 3);
    EXPECT_EQ(file.ResultYear, 2026);
    EXPECT_EQ(file.ResultMonth, 12);
    EXPECT_EQ(file.ResultDay, 20);
    for (std::size_t r = 1; r <= 10; ++r) EXPECT_EQ(file.Mistakes[r], r) << r;
    EXPECT_EQ(file.Mistakes[11], 200);
}

TEST(ResultsFormat, WithoutALoadedTestReadsTheFiveValuesOnly) {
    TestFile file = withMistakes(0, 200);
    // Bare LF line ends are accepted, and so is a last line without one. 65535 is the largest
    // value a header line may hold.
    ASSERT_TRUE(ParseResults("0\n65535\n1999\n1\n31", file).accepted);
    EXPECT_EQ(file.MistakenRecords, 0);
    EXPECT_EQ(file.DurationMinutes, 65535);
    EXPECT_EQ(file.ResultDay, 31);
    EXPECT_EQ(file.Mistakes[1], 200);
}

TEST(ResultsFormat, RefusesMissingAndOutOfRangeValuesAndChangesNothing) {
    struct Row {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    const Row rows[] = {
        {"empty file", "", "line 1 is not a number from 0 to 65535"},
        {"date cut short", "1\r\n2\r\n2026\r\n", "line 4 is not a number from 0 to 65535"},
        {"minutes not a number", "1\r\nten\r\n2026\r\n1\r\n1\r\n", "line 2 is not a number from 0 to 65535"},
        {"minutes above 16 bits", "1\r\n65536\r\n2026\r\n1\r\n1\r\n", "line 2 is not a number from 0 to 65535"},
        {"negative year", "1\r\n2\r\n-2026\r\n1\r\n1\r\n", "line 3 is not a number from 0 to 65535"},
        {"a record line missing", "1\r\n2\r\n2026\r\n1\r\n1\r\n" + numberLines(1, 2), "line 8 is not a number from 0 to 255"},
        {"mistakes above 255", "1\r\n2\r\n2026\r\n1\r\n1\r\n1\r\n256\r\n3\r\n", "line 7 is not a number from 0 to 255"},
    };
    for (const Row& row : rows) {
        // A fresh file for each row, so that a value stored before the bad line was met would show
        // up as a lost marker.
        TestFile file = withMistakes(3, 200);
        ParseOutcome outcome = ParseResults(row.bytes, file);
        EXPECT_FALSE(outcome.accepted) << row.name;
        EXPECT_EQ(outcome.problem, row.problem) << row.name;
        EXPECT_EQ(file.MistakenRecords, 77) << row.name;
        EXPECT_EQ(file.DurationMinutes, 77) << row.name;
        EXPECT_EQ(file.Mistakes[1], 200) << row.name;
    }
}

TEST(ResultsFormat, StampedResultsCountTheMistakenRecordsAndCarryTheDate) {
    TestFile file = withMistakes(4, 0);
    file.Mistakes[2] = 2;
    file.Mistakes[4] = 255;
    file.Mistakes[5] = 9;  // past the count
    file.DurationMinutes = 7;
    // Records 2 and 4 have mistakes, which gives a count of 2. Entry 5 lies past RecordCount, so
    // it is neither counted nor written.
    StampResults(file, {2026, 12, 21});
    EXPECT_EQ(file.MistakenRecords, 2);
    EXPECT_EQ(ResultsFileBytes(file), "2\r\n7\r\n2026\r\n12\r\n21\r\n0\r\n2\r\n0\r\n255\r\n");

    // Filled with 100 so that the zeros of records 1 and 3 must come from the bytes read.
    TestFile read = withMistakes(4, 100);
    ASSERT_TRUE(ParseResults(ResultsFileBytes(file), read).accepted);
    for (std::size_t r = 1; r <= 4; ++r) EXPECT_EQ(read.Mistakes[r], file.Mistakes[r]) << r;
    EXPECT_EQ(read.ResultMonth, 12);
}

TEST(ImportName, IsTheFirstLineOfAtMost255Bytes) {
    struct Row {
        std::string bytes;
        std::string name;
    };
    // The first line is taken even when it is empty, so a leading CR LF gives an empty name and
    // not the name on the next line.
    const Row rows[] = {
        {"/home/u/Animals.end\r\nsecond line\r\n", "/home/u/Animals.end"},
        {"Animals.ntd\nx", "Animals.ntd"},
        {"Animals.lew", "Animals.lew"},
        {"", ""},
        {"\r\nAnimals.end", ""},
        {std::string(300, 'p') + "\r\n", std::string(255, 'p')},
    };
    for (const Row& row : rows) EXPECT_EQ(ParseImportName(row.bytes), row.name) << row.bytes;
}

}  // namespace
}  // namespace testfiles
