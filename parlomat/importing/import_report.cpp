#include "parlomat/importing/import_report.h"

#include <algorithm>
#include <array>

namespace importing {
namespace {

struct ReasonWords {
    const char* one;
    const char* many;
};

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
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string LeftOutCounts(const ImportPlan& plan) {
    std::array<long long, Reasons.size()> counts{};
    for (const LeftOutEntry& entry : plan.leftOut) ++counts[static_cast<std::size_t>(entry.reason)];
    std::string text;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] == 0) continue;
        if (!text.empty()) text += ", ";
        text += counted(counts[i], Reasons[i].one, Reasons[i].many);
    }
    return text;
}

std::string CountsLine(const ImportPlan& plan, std::size_t files) {
    std::string line = counted(plan.read, "entry read", "entries read") + ", " + WithThousands(plan.imported) +
                       " imported into " + counted(static_cast<long long>(files), "file", "files");
    if (plan.leftOut.empty()) return line;
    return line + ", " + WithThousands(static_cast<long long>(plan.leftOut.size())) + " left out: " + LeftOutCounts(plan);
}

std::vector<std::string> LeftOutLines(const ImportPlan& plan, bool all) {
    std::vector<const LeftOutEntry*> ordered;
    for (const LeftOutEntry& entry : plan.leftOut) ordered.push_back(&entry);
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) { return a->line < b->line; });
    std::size_t listed = all ? ordered.size() : std::min(ordered.size(), ListedLeftOut);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < listed; ++i) lines.push_back(ordered[i]->where + ": " + wordsOf(ordered[i]->reason).one);
    if (listed < ordered.size())
        lines.push_back("and " + WithThousands(static_cast<long long>(ordered.size() - listed)) +
                        " more left out (--verbose lists them all)");
    return lines;
}

}  // namespace importing
