/*
 * Opens the history when it is first needed and passes answers in and out of it. Writing goes
 * through store(), which makes the History, while reading goes through existingStore(), which
 * first checks that there is a file. Once made, the History stays in Keeping, even when it has
 * failed, so its notice is given once and it is not opened again.
 */
#include "parlomat/progress/keeping.h"

#include <system_error>

namespace progress {
namespace {

History& store(Keeping& keeping) {
    if (!keeping.Store) keeping.Store = std::make_unique<History>(keeping.Folder);
    return *keeping.Store;
}

// Reading never makes the file: without it there is nothing to read.
History* existingStore(Keeping& keeping) {
    // With an error code, exists() does not throw; a folder that cannot be examined reads as
    // having no history.
    std::error_code error;
    if (!keeping.Store && !std::filesystem::exists(keeping.Folder / HistoryFileName, error)) return nullptr;
    return &store(keeping);
}

}  // namespace

std::string KeepAnswer(Keeping& keeping, const AnswerEntry& entry) {
    // The result is not needed here: a failed write makes the history unusable, and takeNotice()
    // reports that.
    store(keeping).record(entry);
    return store(keeping).takeNotice();
}

std::vector<AnswerEntry> AnswersOfKind(Keeping& keeping, int kind) {
    History* history = existingStore(keeping);
    return history ? history->answersOfKind(kind) : std::vector<AnswerEntry>{};
}

std::vector<AnswerEntry> AnswersOfFile(Keeping& keeping, const std::string& file, int kind) {
    History* history = existingStore(keeping);
    return history ? history->answersOfFile(file, kind) : std::vector<AnswerEntry>{};
}

std::string_view HistoryTrouble(Keeping& keeping) {
    if (!keeping.Store || keeping.Store->usable()) return "";
    // Called only to mark the notice as given; the text is returned each time, whether or not it
    // was heard before.
    keeping.Store->takeNotice();
    return HistoryUnreadable;
}

}  // namespace progress
