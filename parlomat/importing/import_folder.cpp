/*
 * Imports the word lists waiting in a folder and sums up the result in one text to be spoken.
 * ImportWaitingLists takes the lists one at a time; importList either adds to the shared Outcome
 * and moves the list away, or hands the reason to refuse. The sentence is built after the last
 * list, because its wording depends on how many came through. `told` belongs to the caller and has
 * to outlive the call, or refusals would be repeated.
 */
#include "parlomat/importing/import_folder.h"

#include <algorithm>

#include "parlomat/importing/import_report.h"
#include "parlomat/importing/import_source.h"
#include "platform/codepage.h"

namespace importing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Imported {
    std::string list;  // the list's name without its extension
    int entries = 0;
};

// What came through, what was left out and what could not be imported.
struct Outcome {
    std::vector<Imported> imported;
    std::size_t files = 0;
    LeftOutTally leftOut;  // of all the lists, for their counts by reason
    std::vector<std::string> refused;
};

std::vector<fs::path> waitingLists(const fs::path& folder) {
    std::vector<fs::path> lists;
    std::error_code error;
    // With the error code a missing folder gives an empty range instead of an exception. The
    // folder "done" lies here too but is no regular file, so the lists in it are not found again.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && IsImportable(entry.path())) lists.push_back(entry.path());
    std::sort(lists.begin(), lists.end());
    return lists;
}

// The list moved to "done", beside any list of the same name moved there before.
void moveToDone(const fs::path& list) {
    std::error_code error;
    fs::path done = list.parent_path() / DoneFolderName;
    fs::create_directories(done, error);
    fs::path target = done / list.filename();
    // Looks for a free name, "animals.csv", "animals (2).csv", "animals (3).csv", because a rename
    // can replace an existing file. symlink_status makes a dangling link count as taken too.
    for (int n = 2; fs::exists(fs::symlink_status(target, error)); ++n)
        target = done / (list.stem().string() + " (" + std::to_string(n) + ")" + list.extension().string());
    fs::rename(list, target, error);
}

// A reason as a short spoken clause: no options of the command, no "nothing written".
std::string spokenReason(std::string problem) {
    // Each marker cuts what the ones before it left, so the earliest in the text wins: "x; nothing
    // written (y)" becomes "x; nothing written" and then "x". Without a marker find gives npos and
    // the text stays whole.
    for (std::string_view end : {" (", "; nothing written", "; name it", ", and the answers"}) problem = problem.substr(0, problem.find(end));
    return problem;
}

void refuse(Outcome& outcome, const fs::path& list, const std::string& problem, std::vector<std::string>& told) {
    std::string name = list.filename().string();
    // Compared with the extension, so "food.csv" and "food.txt" are told separately, though the
    // spoken name has none.
    if (std::find(told.begin(), told.end(), name) != told.end()) return;
    told.push_back(name);
    outcome.refused.push_back(list.stem().string() + " was not imported: " + spokenReason(problem) + ". ");
}

void addLeftOut(LeftOutTally& all, const LeftOutTally& list) {
    // Only the counts are summed; `first` stays empty, as the spoken sentence names no single
    // entries.
    for (std::size_t i = 0; i < all.byReason.size(); ++i) all.byReason[i] += list.byReason[i];
    all.total += list.total;
}

void importList(const fs::path& list, const fs::path& programFolder, std::int32_t language, Outcome& outcome,
                std::vector<std::string>& told) {
    ImportResult result = ImportFile(list, {"", language, "", {}, 0, codepage::systemCodePage()}, MaxFolderListBytes,
                                     {programFolder, false, {}});
    if (!result.ok) return refuse(outcome, list, result.problem, told);
    if (result.written.status == WriteStatus::TargetExists) return refuse(outcome, list, "a test file of its name exists", told);
    if (result.written.status != WriteStatus::Written) return refuse(outcome, list, result.written.problem, told);
    if (result.files.empty()) return refuse(outcome, list, "it holds no entry a test can use", told);
    outcome.imported.push_back({list.stem().string(), result.plan.imported});
    outcome.files += result.files.size();
    addLeftOut(outcome.leftOut, result.plan.leftOut);
    moveToDone(list);
}

// "Imported 40 entries of animals and 25 of food into 3 test files, 2 left out: 2 answers too long to type. "
std::string importedSentence(const Outcome& outcome) {
    if (outcome.imported.empty()) return {};
    std::string sentence = "Imported ";
    for (std::size_t i = 0; i < outcome.imported.size(); ++i) {
        const Imported& list = outcome.imported[i];
        // Of three lists the second is joined by ", " and the third by " and "; the word "entries"
        // is spoken for the first one only.
        if (i > 0) sentence += i + 1 == outcome.imported.size() ? " and " : ", ";
        sentence += WithThousands(list.entries) + (i == 0 ? (list.entries == 1 ? " entry" : " entries") : "") + " of " + list.list;
    }
    sentence += " into " + WithThousands(static_cast<long long>(outcome.files)) + (outcome.files == 1 ? " test file" : " test files");
    if (outcome.leftOut.total > 0)
        sentence += ", " + WithThousands(outcome.leftOut.total) + " left out: " + LeftOutCounts(outcome.leftOut);
    return sentence + ". ";
}

}  // namespace

std::string ImportWaitingLists(const fs::path& programFolder, std::int32_t nativeLanguage,
                               std::vector<std::string>& told, std::chrono::milliseconds budget) {
    Clock::time_point end = Clock::now() + budget;
    Outcome outcome;
    for (const fs::path& list : waitingLists(programFolder / ImportFolderName)) {
        // Looked at between lists only, so a list once begun is finished even past the end. A
        // budget of zero imports nothing.
        if (Clock::now() >= end) break;
        importList(list, programFolder, nativeLanguage, outcome, told);
    }
    std::string spoken = importedSentence(outcome);
    for (const std::string& refused : outcome.refused) spoken += refused;
    return spoken;
}

}  // namespace importing
