/*
 * Builds one test out of the due records of several files and starts it. findDueRecords goes
 * through the file list and the history to collect what is due, StartDueReview speaks the result,
 * and fillReview reads the files again and copies the chosen records into form.TestFile. A due
 * record names its file by its index in form.browser.FileList, so the list must not be rebuilt
 * between the two passes.
 */
#include "parlomat/testfiles/screens/browser_progress.h"

#include "parlomat/progress/clock.h"
#include "parlomat/progress/due_review.h"
#include "parlomat/progress/file_records.h"
#include "parlomat/testfiles/screens/browser_files.h"
#include "parlomat/testfiles/screens/browser_screen.h"
#include "parlomat/testfiles/rules/file_names.h"
#include "parlomat/testruns/screens/begin_run.h"
#include "parlomat/testruns/screens/run_engine.h"

#include <map>
#include <memory>

namespace testfiles {
namespace {

using Answers = std::vector<progress::AnswerEntry>;
using LoadedFiles = std::map<std::size_t, std::unique_ptr<TestFile>>;

constexpr const char* ReviewTitle = "Due records";

std::map<std::string, Answers> answersByFile(Answers all) {
    std::map<std::string, Answers> byFile;
    // std::move is only a cast here: entry.File is read for the key before push_back takes the
    // entry. Answers keep their order within a file.
    for (auto& entry : all) byFile[entry.File].push_back(std::move(entry));
    return byFile;
}

std::unique_ptr<TestFile> loadListed(const ui::TForm1& form, std::size_t index) {
    auto file = std::make_unique<TestFile>();
    if (!browsedKind(form).browser.load(pathInWorkFolder(form, form.browser.FileList[index]), *file).ok()) return nullptr;
    return file;
}

// Only files with answers of the kind are read: the others have nothing due.
progress::DueReview findDueRecords(ui::TForm1& form) {
    auto answers = answersByFile(progress::AnswersOfKind(form.progress, form.ScreenMode));
    bool native = testruns::asksNativeQuestion(form.ScreenMode);
    std::int64_t today = progress::LocalDay(progress::NowSeconds());
    progress::DueReview review;
    // Entry 0 is not a file, so the files start at 1.
    for (std::size_t i = 1; i < form.browser.FileList.size(); ++i) {
        auto found = answers.find(std::string(BaseName(form.browser.FileList[i])));
        if (found == answers.end()) continue;
        auto file = loadListed(form, i);
        // A file that does not load is passed over here, while fillReview gives up the whole
        // review for one.
        if (!file) continue;
        auto schedules = progress::SchedulesOf(progress::RecordKeysOf(*file, native), found->second);
        progress::AddDueRecords(review, i, schedules, today);
    }
    return review;
}

void copyRecord(const TestFile& from, int record, TestFile& to, int slot) {
    std::size_t r = Slot(record), s = Slot(slot);
    to.Questions[s] = from.Questions[r];
    to.NativeQuestions[s] = from.NativeQuestions[r];
    for (std::size_t column = 1; column <= AnswerColumns; ++column) to.Answers[column][s] = from.Answers[column][r];
}

// The native language and layout of a review are those of the file of its first record.
void takeHeader(const TestFile& from, TestFile& to) {
    to.FileCharset = from.FileCharset;
    to.FileLanguage = from.FileLanguage;
    to.FileLayout = from.FileLayout;
}

// The review's records into form.TestFile, each one's file title beside it; false when a file
// changed so that a record is gone.
bool fillReview(ui::TForm1& form, const std::vector<progress::DueRecord>& records) {
    LoadedFiles loaded;
    // The blank title at index 0 makes titles.size() the slot of the next record: 1 for the first,
    // 2 after its title is added.
    std::vector<std::string> titles(1);
    for (const auto& due : records) {
        auto& file = loaded[due.File];
        if (!file) file = loadListed(form, due.File);
        // The file is read a second time, after the count was spoken, so the record number is
        // checked against its present length.
        if (!file || due.Record > RecordsInUse(*file)) return false;
        if (titles.size() == 1) takeHeader(*file, form.TestFile);
        copyRecord(*file, due.Record, form.TestFile, static_cast<int>(titles.size()));
        titles.emplace_back(BaseName(form.browser.FileList[due.File]));
    }
    // The count is kept in eight bits, so the caller must pass 255 records or fewer.
    form.TestFile.RecordCount = static_cast<std::uint8_t>(records.size());
    form.TestFile.Description = "The records due today, from " + std::to_string(loaded.size()) + " files";
    form.run.File = {ReviewTitle, "", form.TestFile.Description, form.TestFile.RecordCount};
    form.run.RecordTitles = std::move(titles);
    return true;
}

}  // namespace

// The count is heard before the first question; the review keeps no results file.
void StartDueReview(ui::TForm1& form) {
    progress::DueReview review = findDueRecords(form);
    // Asked before the test for an empty review, so that trouble with the history is not told as
    // nothing due.
    std::string_view trouble = progress::HistoryTrouble(form.progress);
    if (!trouble.empty()) return ui::say(form, ui::Voice::English1, trouble);
    if (review.Due.empty()) return ui::say(form, ui::Voice::English1, progress::DueSpoken(review));
    // Heard to its end before the first question.
    ui::sayToEnd(form, ui::Voice::English1, progress::DueSpoken(review));
    // Must come before fillReview, which writes its records into form.TestFile.
    ResetTest(form);
    if (!fillReview(form, progress::RecordsToReview(review))) return ShowLoadError(form);
    form.run.SaveResultsOnEnd = false;
    testruns::BeginRun(form);
    ui::askRepaint(form);
}

}  // namespace testfiles
