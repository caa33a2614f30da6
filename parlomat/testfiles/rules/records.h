#pragma once
// The one in-memory test that the browser, the test runs and the editor work on, and the small
// operations over its records. Records are numbered 1 to 99; index 0 of every array is unused.

#include <array>
#include <cstdint>
#include <string>

namespace testfiles {

constexpr int MaxRecords = 99;
constexpr int AnswerColumns = 3;

template <typename T>
using RecordArray = std::array<T, MaxRecords + 1>;

// 8-bit texts are bytes in the system code page, kept exactly as read; native texts are UTF-16.
struct TestFile {
    std::string Description;
    std::uint8_t RecordCount = 0;
    RecordArray<std::string> Questions;
    RecordArray<std::u16string> NativeQuestions;
    std::array<RecordArray<std::string>, AnswerColumns + 1> Answers;  // Answers[1..3][record]
    std::uint8_t FileCharset = 0;   // the font character-set code a ".ntd" file was made with
    std::uint8_t FileLanguage = 0;  // its native-language row
    std::uint8_t FileLayout = 0;    // its keyboard-layout index within that language
    RecordArray<std::uint8_t> Mistakes{};
    RecordArray<bool> Answered{};
    std::uint16_t MistakenRecords = 0;
    std::uint16_t DurationMinutes = 0;
    std::uint16_t ResultYear = 0;
    std::uint16_t ResultMonth = 0;
    std::uint16_t ResultDay = 0;

    friend bool operator==(const TestFile&, const TestFile&) = default;
};

// The array index of a record or an answer column.
constexpr std::size_t Slot(int index) { return static_cast<std::size_t>(index); }

enum class TestFilePart {
    Description,
    RecordCount,
    QuestionsAndAnswers,
    Mistakes,
    Answered,
    NativeQuestionsAndAnswers,
    MistakesAndAnswered,
};

enum class RecordText { Questions, NativeQuestions, FirstAnswers };

// The records that exist: RecordCount, never more than the arrays hold.
int RecordsInUse(const TestFile& file);

void ClearTestFile(TestFile& file, TestFilePart part);

// Every part cleared, and no results. The editor resets its own entry state beside this.
void ResetTestFile(TestFile& file);

// The highest record 1..99 whose chosen text is not empty; 0 when all are empty.
int LastFilledRecord(const TestFile& file, RecordText which);

// Records 1..RecordCount with mistakes, and those still to be asked.
int CountMistakenRecords(const TestFile& file);
int CountRemaining(const TestFile& file);

// Turns the stored mistakes into a run over only the mistaken records. False, leaving Answered
// as it is, when the last run had none.
bool PrepareRetest(TestFile& file);

// The same, whether or not the last run had mistakes.
void PrepareRetestAlways(TestFile& file);

}  // namespace testfiles
