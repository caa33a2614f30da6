/*
 * Builds the keys by which a test file's records are matched with their kept answers.
 */
#include "parlomat/progress/file_records.h"

#include "platform/codepage.h"

namespace progress {

RecordKey RecordKeyOf(const testfiles::TestFile& file, int record, bool nativeQuestion) {
    std::size_t r = testfiles::Slot(record);
    // The key must equal the question stored with the answer byte for byte, or the record counts
    // as never asked; changing this conversion would cut records off from their history.
    std::string question = nativeQuestion ? codepage::utf16ToUtf8(file.NativeQuestions[r]) : file.Questions[r];
    return {std::move(question), file.Answers[1][r]};
}

std::vector<RecordKey> RecordKeysOf(const testfiles::TestFile& file, bool nativeQuestion) {
    std::vector<RecordKey> keys;
    for (int record = 1; record <= testfiles::RecordsInUse(file); ++record)
        keys.push_back(RecordKeyOf(file, record, nativeQuestion));
    return keys;
}

}  // namespace progress
