/*
 * Makes the figures of a folder's test files, kind by kind, and writes them as text or CSV.
 * ReportOfFolder lists the files of each kind's format, loads each one, and has its records
 * matched with the answers kept under its base name and kind. Both writers take the finished list
 * and keep its order. ReportText relies on the reports of one kind standing together.
 */
#include "parlomat/progress/progress_report.h"

#include "parlomat/progress/file_records.h"
#include "parlomat/testfiles/rules/file_list.h"
#include "parlomat/testfiles/rules/file_names.h"
#include "parlomat/testfiles/rules/file_access.h"

#include <array>
#include <memory>

namespace progress {
namespace {

// The test kinds by their numbers in the history (their screens' numbers), as the menu names them.
struct ReportKind {
    int kind;
    const char* name;
    testfiles::FileFormat format;
    // Fills `file` from `path`; an outcome that is not ok leaves the file out of the report.
    testfiles::FileOutcome (*load)(const testfiles::Path& path, testfiles::TestFile& file);
    bool nativeQuestion;  // its records are known by the native question, as its runs ask them
};

// Kinds 2 and 4 share the ".ntd" format, so such a file is reported twice: once with its records
// known by Questions, once by NativeQuestions. The order here is the order of the report.
constexpr std::array<ReportKind, 4> Kinds = {{
    {1, "English definitions - English", testfiles::FileFormat::End, testfiles::LoadEndFile, false},
    {2, "Native language - English", testfiles::FileFormat::Ntd, testfiles::LoadNtdFile, false},
    {3, "Listening English words", testfiles::FileFormat::Lew, testfiles::LoadLewFile, false},
    {4, "English native-language", testfiles::FileFormat::Ntd, testfiles::LoadNtdFile, true},
}};

std::optional<FileFigures> figuresOfFile(const std::filesystem::path& folder, const std::string& name,
                                         const ReportKind& kind, Keeping& keeping, std::int64_t today) {
    // A fresh TestFile for each load, so nothing of the file before can carry over into this one's
    // records.
    auto file = std::make_unique<testfiles::TestFile>();
    if (!kind.load(folder / name, *file).ok()) return std::nullopt;
    // Answers are looked up under the base name, so the name given to AnswersOfFile must be formed
    // as it was when the answers were kept, or all records would seem never asked.
    auto answers = AnswersOfFile(keeping, std::string(testfiles::BaseName(name)), kind.kind);
    return FiguresOf(RecordKeysOf(*file, kind.nativeQuestion), answers, today);
}

// A field that a spreadsheet would take for a formula begins with an apostrophe, so that a file's
// name can never run one; a field with a delimiter, a quote or a line end is quoted.
std::string csvField(const std::string& text) {
    // The apostrophe goes on before the quoting, so that it ends up inside the quotes: =a,b
    // becomes '=a,b and then "'=a,b". An empty text is tested first because it has no first
    // character.
    std::string field = !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos
                            ? "'" + text
                            : text;
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    // A quote inside a quoted field is doubled, as CSV readers expect: a"b becomes "a""b".
    for (char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string csvLine(const FileReport& report) {
    const FileFigures& f = report.Figures;
    std::string line = csvField(report.Kind) + "," + csvField(report.Name);
    // This order must match the header line in ReportCsv, or the numbers would stand under the
    // wrong titles. Numbers need no csvField, as they hold no delimiter.
    for (int value : {f.Records, f.Learnt, f.DueToday, f.NeverAsked, f.RecentAnswers, f.RecentRightPercent}) {
        line += ',';
        line += std::to_string(value);
    }
    return line + "\r\n";
}

}  // namespace

std::vector<FileReport> ReportOfFolder(const std::filesystem::path& folder, Keeping& keeping, std::int64_t today) {
    std::vector<FileReport> reports;
    for (const ReportKind& kind : Kinds) {
        std::vector<std::string> names = testfiles::ListTestFiles(folder, kind.format);
        // Starts at 1, so entry 0 of the list is never reported, and a list of one entry or none
        // adds nothing.
        for (std::size_t i = 1; i < names.size(); ++i)
            if (auto figures = figuresOfFile(folder, names[i], kind, keeping, today))
                reports.push_back({kind.name, names[i], *figures});
    }
    return reports;
}

std::string ReportText(const std::vector<FileReport>& reports) {
    std::string text;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        // The kind is written as a heading when it differs from the report before, with an empty
        // line ahead of each heading but the first.
        if (i == 0 || reports[i].Kind != reports[i - 1].Kind) text += (i == 0 ? "" : "\n") + reports[i].Kind + "\n";
        std::string line = FiguresSpoken(std::string(testfiles::BaseName(reports[i].Name)), reports[i].Figures);
        // FiguresSpoken ends with a space, meant for speech that goes on; it is trimmed here so
        // that no line of the text ends in one.
        text += "  " + line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
    }
    return text;
}

std::string ReportCsv(const std::vector<FileReport>& reports) {
    // The header is written even when there are no reports, so the CSV file is never empty.
    std::string csv = "kind,file,records,learnt,due today,never asked,answers in the last seven days,"
                      "percent right the first time\r\n";
    for (const FileReport& report : reports) csv += csvLine(report);
    return csv;
}

}  // namespace progress
