/*
 * Clears, counts and prepares the records of a TestFile. The functions hold no state of their own
 * and work on the object passed in. Loops over existing records take their end from RecordsInUse,
 * which keeps them inside the arrays. A retest depends on the Mistakes and MistakenRecords left by
 * the run before it.
 */
#include "parlomat/testfiles/rules/records.h"

#include <algorithm>

namespace testfiles {
namespace {

template <typename T>
void clearRecords(RecordArray<T>& records) {
    records.fill(T{});
}

void clearAnswers(TestFile& file) {
    for (auto& column : file.Answers) clearRecords(column);
}

// An answer counts by column 1 alone; texts in columns 2 and 3 make no difference.
bool textEmpty(const TestFile& file, RecordText which, int record) {
    switch (which) {
        case RecordText::Questions: return file.Questions[Slot(record)].empty();
        case RecordText::NativeQuestions: return file.NativeQuestions[Slot(record)].empty();
        case RecordText::FirstAnswers: return file.Answers[1][Slot(record)].empty();
    }
    return true;
}

}  // namespace

// RecordCount can hold up to 255, while the arrays end at index 99: a count of 120 gives 99.
int RecordsInUse(const TestFile& file) { return std::min<int>(file.RecordCount, MaxRecords); }

// Both kinds of question share one set of answers, so clearing either kind with its answers
// empties them for the other too.
void ClearTestFile(TestFile& file, TestFilePart part) {
    switch (part) {
        case TestFilePart::Description: file.Description.clear(); break;
        case TestFilePart::RecordCount: file.RecordCount = 0; break;
        case TestFilePart::QuestionsAndAnswers: clearRecords(file.Questions); clearAnswers(file); break;
        case TestFilePart::Mistakes: clearRecords(file.Mistakes); break;
        case TestFilePart::Answered: clearRecords(file.Answered); break;
        case TestFilePart::NativeQuestionsAndAnswers: clearRecords(file.NativeQuestions); clearAnswers(file); break;
        case TestFilePart::MistakesAndAnswered: clearRecords(file.Mistakes); clearRecords(file.Answered); break;
    }
}

// The file's character-set, language and layout codes are not among the parts and stay as they
// were.
void ResetTestFile(TestFile& file) {
    for (TestFilePart part : {TestFilePart::Description, TestFilePart::RecordCount, TestFilePart::QuestionsAndAnswers,
                              TestFilePart::Mistakes, TestFilePart::Answered,
                              TestFilePart::NativeQuestionsAndAnswers, TestFilePart::MistakesAndAnswered})
        ClearTestFile(file, part);
    file.MistakenRecords = 0;
    file.DurationMinutes = 0;
}

// Searches from the end and looks past RecordCount, so gaps do not matter: with records 1, 2 and 5
// filled the result is 5.
int LastFilledRecord(const TestFile& file, RecordText which) {
    for (int record = MaxRecords; record >= 1; --record)
        if (!textEmpty(file, which, record)) return record;
    return 0;
}

int CountMistakenRecords(const TestFile& file) {
    int count = 0;
    // Adds 1 for each record with mistakes, not the mistakes themselves: 0, 3 and 1 give 2.
    for (int record = 1; record <= RecordsInUse(file); ++record) count += file.Mistakes[Slot(record)] != 0;
    return count;
}

int CountRemaining(const TestFile& file) {
    int count = 0;
    for (int record = 1; record <= RecordsInUse(file); ++record) count += !file.Answered[Slot(record)];
    return count;
}

bool PrepareRetest(TestFile& file) {
    // Relies on the stored total, not on Mistakes, so StampResults or ParseResults must have set
    // it first.
    if (file.MistakenRecords == 0) return false;
    PrepareRetestAlways(file);
    return true;
}

void PrepareRetestAlways(TestFile& file) {
    file.MistakenRecords = 0;
    for (int record = 1; record <= RecordsInUse(file); ++record) {
        // Answered has to be taken from Mistakes before the next line zeroes them. Mistakes of 0,
        // 2, 0 mark records 1 and 3 as answered, and CountRemaining then gives 1.
        file.Answered[Slot(record)] = file.Mistakes[Slot(record)] == 0;
        file.Mistakes[Slot(record)] = 0;
    }
}

}  // namespace testfiles
