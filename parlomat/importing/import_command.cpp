/*
 * Runs one command-line import from arguments to exit code. RunImport parses the arguments into an
 * Options and hands it to runImport, which fills in the system's code page and language, calls
 * ImportFile and prints the report. Failures travel upward as an optional Stop, where an empty one
 * means go on, so RunImport alone writes to the error stream. Parsing has to end without a Stop
 * before the import starts, as only then is an input path set.
 */
#include "parlomat/importing/import_command.h"

#include "parlomat/importing/import_report.h"
#include "parlomat/importing/import_source.h"
#include "parlomat/options/rules/languages.h"
#include "platform/codepage.h"
#include "platform/locale_id.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

namespace importing {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t MaxInputBytes = std::size_t{2} << 30;
constexpr const char* Usage =
    "usage: parlomat-import [--language NAME] [--direction native-first|english-first]\n"
    "                       [--columns ROLE,...] [--delimiter CHAR] [--output FOLDER] [--force] [--verbose] INPUT\n"
    "  INPUT        a KVTML file (.kvtml) or delimited text (.csv, .tsv, .txt)\n"
    "  --columns    native, english, question or skip for each column, such as native,english,skip\n"
    "  --delimiter  tab, comma, semicolon, pipe or the character itself\n";

struct Options {
    ImportSettings settings;
    fs::path output = ".";
    bool force = false;
    bool verbose = false;
    fs::path input;
};

// A problem for the user: the message, and the exit code it ends with.
struct Stop {
    int code;
    std::string message;
};

// Empty items are kept, so that positions still match columns: "native,,skip" gives three items,
// the second one empty, and an empty text gives one empty item. At the last item `end` is the
// text's size, so the next `start` lies one past it and ends the loop.
std::vector<std::string> commaList(const std::string& text) {
    std::vector<std::string> items;
    for (std::size_t start = 0, end; start <= text.size(); start = end + 1) {
        end = std::min(text.find(',', start), text.size());
        items.push_back(text.substr(start, end - start));
    }
    return items;
}

// 0 means that the name is no delimiter, which valueOption turns into a refusal. A quote or a line
// end is not accepted even as a single character.
char delimiterOf(const std::string& name) {
    if (name == "tab" || name == "\\t") return '\t';
    if (name == "comma") return ',';
    if (name == "semicolon") return ';';
    if (name == "pipe") return '|';
    return name.size() == 1 && name[0] != '"' && name[0] != '\n' && name[0] != '\r' ? name[0] : 0;
}

// One option with its value; false when `a` is none of them.
std::optional<Stop> valueOption(const std::string& a, const std::string& value, Options& options, bool& known) {
    // Set first and cleared only in the last branch. A known option with a bad value leaves
    // through Stop, so "--direction sideways" is told as a bad value and not as an unexpected
    // argument.
    known = true;
    if (a == "--language") options.settings.language = value;
    else if (a == "--output") options.output = value;
    else if (a == "--columns") options.settings.columns = commaList(value);
    else if (a == "--direction" && (value == "native-first" || value == "english-first")) options.settings.direction = value;
    else if (a == "--delimiter" && delimiterOf(value) != 0) options.settings.delimiter = delimiterOf(value);
    else if (a == "--direction" || a == "--delimiter") return Stop{ExitRefused, a + ": \"" + value + "\" is not one it takes\n" + Usage};
    else known = false;
    return std::nullopt;
}

std::optional<Stop> parseOptions(const std::vector<std::string>& arguments, Options& options) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        bool known = false;
        // A value option in last place has no value: valueOption is not asked, and the option ends
        // below as an unexpected argument. Otherwise the next argument is taken as the value
        // whatever it looks like, even "--force".
        if (i + 1 < arguments.size())
            if (auto stop = valueOption(a, arguments[i + 1], options, known)) return stop;
        if (known) ++i;
        else if (a == "--force") options.force = true;
        else if (a == "--verbose") options.verbose = true;
        else if (a.starts_with("-") || !options.input.empty()) return Stop{ExitRefused, "unexpected argument " + a + "\n" + Usage};
        else options.input = a;
    }
    if (options.input.empty()) return Stop{ExitRefused, std::string("no input file\n") + Usage};
    return std::nullopt;
}

// The system's language, for a list that names none.
std::int32_t systemLanguage() {
    std::uint32_t lcid = locale_id::systemDefaultLcid();
    return lcid == 0 ? 0 : options::LanguageRowOfLcid(options::BuildLanguageTable(), static_cast<std::uint16_t>(lcid));
}

using Spill = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

void report(const ImportResult& result, std::FILE* everyLeftOut, std::ostream& out) {
    for (const WrittenFile& file : result.files)
        out << file.name << ": " << file.records << (file.records == 1 ? " record\n" : " records\n");
    for (const std::string& note : result.plan.notes) out << note << "\n";
    out << CountsLine(result.plan, result.files.size()) << "\n";
    if (everyLeftOut == nullptr) {
        for (const std::string& line : LeftOutLines(result.plan.leftOut)) out << line << "\n";
        return;
    }
    // The stream stands behind the last line written. Rewinding goes back to the first one and is
    // also the positioning call that C asks for between writing and reading the same stream.
    std::rewind(everyLeftOut);
    std::array<char, 4096> buffer;
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), everyLeftOut)) > 0;)
        out.write(buffer.data(), static_cast<std::streamsize>(got));
}

// With --verbose every left-out entry is listed: their lines wait in a temporary file, so that a
// list of millions of them does not have to be in memory.
ImportTarget targetOf(const Options& options, const Spill& spill) {
    // The lambda holds the bare FILE pointer, so the spill must stay open for as long as the
    // target is used. Without a spill `everyLeftOut` stays empty.
    ImportTarget target{options.output, options.force, {}};
    if (spill) target.everyLeftOut = [file = spill.get()](const LeftOutEntry& entry) {
        std::string line = LeftOutLine(entry) + "\n";
        std::fwrite(line.data(), 1, line.size(), file);
    };
    return target;
}

std::optional<Stop> runImport(Options& options, std::ostream& out, int& code) {
    options.settings.codePage = codepage::systemCodePage();
    options.settings.defaultLanguage = systemLanguage();
    Spill spill(options.verbose ? std::tmpfile() : nullptr, std::fclose);
    // Checked before ImportFile, so that a missing temporary file ends the command while no test
    // file has been written yet.
    if (options.verbose && !spill) return Stop{ExitRefused, std::string("no temporary file for --verbose: ") + std::strerror(errno)};
    ImportResult result = ImportFile(options.input, options.settings, MaxInputBytes, targetOf(options, spill));
    if (!result.ok) return Stop{ExitRefused, result.problem};
    if (result.written.status != WriteStatus::Written)
        return Stop{result.written.status == WriteStatus::TargetExists ? ExitTargetExists : ExitRefused, result.written.problem};
    report(result, spill.get(), out);
    // Comes after the report, so that the user still gets the counts and reasons that explain why
    // no entry was usable.
    if (result.files.empty()) return Stop{ExitRefused, "no usable entry; nothing written"};
    code = result.plan.leftOut.total == 0 ? ExitWritten : ExitSomeLeftOut;
    return std::nullopt;
}

}  // namespace

int RunImport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    Options options;
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << Usage;
        return ExitWritten;
    }
    int code = ExitWritten;
    std::optional<Stop> stop = parseOptions(arguments, options);
    if (!stop) stop = runImport(options, out, code);
    if (!stop) return code;
    // Parsing may stop before an input was seen; the message then starts with the program's name
    // instead of the path.
    std::string input = options.input.string();
    err << (input.empty() ? "parlomat-import" : input) << ": " << stop->message << "\n";
    return stop->code;
}

}  // namespace importing
