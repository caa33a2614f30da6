/*
 * Puts the numbers and left-out entries of an import into words. CountsLine and LeftOutCounts give
 * the totals, LeftOutLines the single entries; all take their wording from one table indexed by
 * LeftOut.
 */
#include "parlomat/importing/import_report.h"

#include <array>

namespace importing {
namespace {

struct ReasonWords {
    const char* one;
    const char* many;
};

// The rows must stand in the order of LeftOut, since its value is the index. A new reason needs
// its row at the same place: a row missing at the end would still compile, but with null pointers
// for its words.
constexpr std::array<ReasonWords, static_cast<std::size_t>(LeftOut::Reasons)> Reasons = {{
    {"without an English side", "without an English side"},
    {"without a question", "without a question"},
    {"answer too long to type", "answers too long to type"},
    {"answer that cannot be typed", "answers that cannot be typed"},
    {"question too long", "questions too long"},
    {"question with characters the file cannot hold", "questions with characters the file cannot hold"},
}};

const ReasonWords& wordsOf(LeftOut reason) { return Reasons[static_cast<std::size_t>(reason)]; }

std::string counted(long long number, const char* one, const char* many) {
    return WithThousands(number) + " " + (number == 1 ? one : many);
}

}  // namespace

std::string WithThousands(long long number) {
    std::string digits = std::to_string(number < 0 ? -number : number);
    std::string grouped = number < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: in "2119" at i =
        // 1, with three left. The test for i > 0 keeps "119" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string LeftOutCounts(const LeftOutTally& leftOut) {
    std::string text;
    // The reasons come in the order of LeftOut, not by size: 40 answers too long and 23 entries
    // without an English side are told with the 23 first.
    for (std::size_t i = 0; i < Reasons.size(); ++i) {
        if (leftOut.byReason[i] == 0) continue;
        if (!text.empty()) text += ", ";
        text += counted(leftOut.byReason[i], Reasons[i].one, Reasons[i].many);
    }
    return text;
}

std::string CountsLine(const ImportPlan& plan, std::size_t files) {
    std::string line = counted(plan.read, "entry read", "entries read") + ", " + WithThousands(plan.imported) +
                       " imported into " + counted(static_cast<long long>(files), "file", "files");
    if (plan.leftOut.total == 0) return line;
    return line + ", " + WithThousands(plan.leftOut.total) + " left out: " + LeftOutCounts(plan.leftOut);
}

std::string LeftOutLine(const LeftOutEntry& entry) { return entry.where + ": " + wordsOf(entry.reason).one; }

std::vector<std::string> LeftOutLines(const LeftOutTally& leftOut) {
    std::vector<std::string> lines;
    for (const LeftOutEntry& entry : leftOut.first) lines.push_back(LeftOutLine(entry));
    // `first` is capped while `total` is not: with 63 left out and ten kept, 53 remain to be
    // mentioned.
    long long more = leftOut.total - static_cast<long long>(leftOut.first.size());
    if (more > 0) lines.push_back("and " + WithThousands(more) + " more left out (--verbose lists them all)");
    return lines;
}

}  // namespace importing
