/*
 * Checks the in-memory rules of a TestFile: clearing its parts, finding the last filled record,
 * counting mistaken and remaining records, and preparing a retest. The clearing tests start from
 * filledTestFile(), and expectKept() then compares the records with a Kept row that says which
 * parts must still hold something. The other tests fill a few records by hand, some of them past
 * the record count, so that the expected numbers show which records were looked at.
 */
#include <gtest/gtest.h>

#include "parlomat/testfiles/rules/records.h"

#include <string>

namespace testfiles {
namespace {

// Texts are built as strings before they are assigned: GCC 12 at -O3 takes the assignment of a
// literal to an array's string for an overlapping copy (a false alarm of its restrict check).

// Every field of every record holds something, so that a clear shows what it left alone.
TestFile filledTestFile() {
    TestFile file;
    file.Description = "Animals";
    file.RecordCount = 99;
    // Records count from 1; index 0 is neither filled here nor looked at by expectKept().
    for (std::size_t r = 1; r <= MaxRecords; ++r) {
        file.Questions[r] = std::string("q").append(std::to_string(r));
        file.NativeQuestions[r] = std::u16string(u"n");
        for (std::size_t column = 1; column <= AnswerColumns; ++column) file.Answers[column][r] = std::string("a");
        file.Mistakes[r] = 1;
        file.Answered[r] = true;
    }
    file.MistakenRecords = 99;
    file.DurationMinutes = 12;
    return file;
}

// True means that the part must still hold something, false that it must be empty or zero in all
// records.
struct Kept {
    bool description, count, questions, natives, answers, mistakes, answered;
};

void expectKept(const TestFile& file, const Kept& kept, const std::string& row) {
    EXPECT_EQ(!file.Description.empty(), kept.description) << row;
    EXPECT_EQ(file.RecordCount != 0, kept.count) << row;
    // A failed ASSERT leaves just this helper, so one wrong part is reported once and not for
    // every record, and the caller goes on with its next row.
    for (std::size_t r = 1; r <= MaxRecords; ++r) {
        ASSERT_EQ(!file.Questions[r].empty(), kept.questions) << row << " record " << r;
        ASSERT_EQ(!file.NativeQuestions[r].empty(), kept.natives) << row << " record " << r;
        for (std::size_t column = 1; column <= AnswerColumns; ++column)
            ASSERT_EQ(!file.Answers[column][r].empty(), kept.answers) << row << " record " << r;
        ASSERT_EQ(file.Mistakes[r] != 0, kept.mistakes) << row << " record " << r;
        ASSERT_EQ(file.Answered[r], kept.answered) << row << " record " << r;
    }
}

TEST(TestFileRecord, EachClearEmptiesItsPartOnly) {
    struct Row {
        TestFilePart part;
        const char* name;
        Kept kept;
    };
    // Answers go with either kind of question: clearing the questions empties them but keeps the
    // native questions, and clearing the native questions does the reverse.
    const Row rows[] = {
        {TestFilePart::Description, "description", {false, true, true, true, true, true, true}},
        {TestFilePart::RecordCount, "record count", {true, false, true, true, true, true, true}},
        {TestFilePart::QuestionsAndAnswers, "questions", {true, true, false, true, false, true, true}},
        {TestFilePart::Mistakes, "mistakes", {true, true, true, true, true, false, true}},
        {TestFilePart::Answered, "answered", {true, true, true, true, true, true, false}},
        {TestFilePart::NativeQuestionsAndAnswers, "native questions", {true, true, true, false, false, true, true}},
        {TestFilePart::MistakesAndAnswered, "mistakes and answered", {true, true, true, true, true, false, false}},
    };
    for (const Row& row : rows) {
        // Filled anew for each row, since the row before has emptied a part.
        TestFile file = filledTestFile();
        ClearTestFile(file, row.part);
        expectKept(file, row.kept, row.name);
    }
}

TEST(TestFileRecord, ResetEmptiesEveryPartAndTheResults) {
    TestFile file = filledTestFile();
    ResetTestFile(file);
    expectKept(file, {false, false, false, false, false, false, false}, "reset");
    EXPECT_EQ(file.MistakenRecords, 0);
    EXPECT_EQ(file.DurationMinutes, 0);
}

// The result is the highest filled index, not the number of filled records: questions 3 and 7 give
// 7. The test sets no record count, so the search cannot be bounded by one.
TEST(TestFileRecord, LastFilledRecordLooksOnlyAtTheChosenTexts) {
    TestFile file;
    EXPECT_EQ(LastFilledRecord(file, RecordText::Questions), 0);
    file.Questions[7] = std::string("q");
    file.Questions[3] = std::string("q");
    file.NativeQuestions[99] = std::u16string(u"n");
    file.Answers[1][4] = std::string("a");
    file.Answers[2][50] = "second answers do not count";
    EXPECT_EQ(LastFilledRecord(file, RecordText::Questions), 7);
    EXPECT_EQ(LastFilledRecord(file, RecordText::NativeQuestions), 99);
    EXPECT_EQ(LastFilledRecord(file, RecordText::FirstAnswers), 4);
}

TEST(TestFileRecord, CountsStayWithinTheRecordCount) {
    TestFile file;
    file.RecordCount = 4;
    file.Mistakes[2] = 1;
    // Records are counted, not mistakes: 1 and 255 together make 2 mistaken records.
    file.Mistakes[4] = 255;
    file.Mistakes[5] = 3;  // past the count
    file.Answered = {};
    file.Answered[1] = true;
    file.Answered[6] = true;
    EXPECT_EQ(CountMistakenRecords(file), 2);
    // Of the 4 records one is answered, which leaves 3; the answered record 6 lies past the count
    // and must not lower the number.
    EXPECT_EQ(CountRemaining(file), 3);
}

TEST(TestFileRecord, RetestAsksOnlyTheMistakenRecords) {
    TestFile file;
    file.RecordCount = 4;
    file.Mistakes[2] = 3;
    file.Mistakes[3] = 1;
    file.MistakenRecords = 2;
    ASSERT_TRUE(PrepareRetest(file));
    EXPECT_EQ(file.MistakenRecords, 0);
    for (std::size_t r = 1; r <= 4; ++r) {
        // Records 1 and 4 had no mistakes and are marked as answered, so that the run passes over
        // them; 2 and 3 are open again with their mistakes cleared.
        EXPECT_EQ(file.Answered[r], r == 1 || r == 4) << r;
        EXPECT_EQ(file.Mistakes[r], 0) << r;
    }
    EXPECT_EQ(CountRemaining(file), 2);
}

TEST(TestFileRecord, RetestAfterARunWithoutMistakesLeavesAnsweredAlone) {
    TestFile file;
    file.RecordCount = 3;
    file.Answered[2] = true;
    // Without a mistaken record the answer is false and Answered stays as it was: record 2 is
    // done, 1 and 3 remain.
    EXPECT_FALSE(PrepareRetest(file));
    EXPECT_FALSE(file.Answered[1]);
    EXPECT_TRUE(file.Answered[2]);
    EXPECT_EQ(CountRemaining(file), 2);

    // This one goes ahead even without mistakes. With nothing to ask again, all 3 records count as
    // answered and none remains.
    PrepareRetestAlways(file);
    EXPECT_EQ(CountRemaining(file), 0);
}

}  // namespace
}  // namespace testfiles
