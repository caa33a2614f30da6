/*
 * Runs the progress command: checks the arguments, works out the report of the current folder, and
 * writes it as text or CSV. The history is checked between working out and writing, so an
 * unreadable one gives no figures at all instead of misleading zeros. Each way out returns one of
 * the header's exit codes.
 */
#include "parlomat/progress/progress_command.h"

#include "parlomat/progress/clock.h"
#include "parlomat/progress/progress_report.h"
#include "platform/file_io.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <ostream>

namespace progress {
namespace {

constexpr const char* Usage =
    "usage: parlomat-progress [--csv FILE]\n"
    "The figures of every test file of the program folder (the current folder) from the learner's\n"
    "history: records, learnt, due today, never asked, and the last seven days' answers.\n"
    "  --csv FILE   write them to FILE as CSV instead\n";

// Without a value in csv the figures go to the output as text.
struct Request {
    std::optional<std::string> csv;
};

// Accepts no arguments, or "--csv" with a name that is not empty. Anything else gives nullopt,
// which RunProgress answers with the usage.
std::optional<Request> parse(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return Request{};
    if (arguments.size() == 2 && arguments[0] == "--csv" && !arguments[1].empty()) return Request{arguments[1]};
    return std::nullopt;
}

int writeCsv(const std::string& file, const std::vector<FileReport>& reports, std::ostream& out, std::ostream& err) {
    if (!file_io::replaceFile(file, ReportCsv(reports))) {
        err << "parlomat-progress: " << file << " could not be written: " << std::strerror(errno) << "\n";
        return ExitRefused;
    }
    out << "The figures of " << reports.size() << " files are in " << file << ".\n";
    return ExitReported;
}

}  // namespace

int RunProgress(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    // Help is asked for, so the usage goes to `out` with success; after wrong arguments the same
    // text goes to `err`.
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << Usage;
        return ExitReported;
    }
    auto request = parse(arguments);
    if (!request) {
        err << "parlomat-progress: unexpected arguments\n" << Usage;
        return ExitRefused;
    }
    Keeping keeping;
    auto reports = ReportOfFolder(".", keeping, LocalDay(NowSeconds()));
    // Has to follow ReportOfFolder, since the history is first opened while the figures are read;
    // asked earlier, it would find no trouble. A folder without a history file is no trouble
    // either: its records are reported as never asked.
    if (std::string_view trouble = HistoryTrouble(keeping); !trouble.empty()) {
        // Only the first sentence, "Your progress could not be read.", is printed; the rest speaks
        // of tests. The cut depends on the wording of HistoryUnreadable.
        err << "parlomat-progress: " << trouble.substr(0, trouble.find(" Tests")) << "\n";
        return ExitHistoryUnreadable;
    }
    if (request->csv) return writeCsv(*request->csv, reports, out, err);
    // Still a success: ReportText then adds nothing, and with --csv this hint is not given.
    if (reports.empty()) out << "There are no test files in this folder: run parlomat-progress in Parlomat's program folder.\n";
    out << ReportText(reports);
    return ExitReported;
}

}  // namespace progress
