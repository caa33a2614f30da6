#include "parlomat/importing/import_command.h"

#include "parlomat/importing/delimited_text.h"
#include "parlomat/importing/import_plan.h"
#include "parlomat/importing/kvtml.h"
#include "parlomat/importing/language_lookup.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>

namespace importing {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t MaxInputBytes = std::size_t{256} << 20;
constexpr const char* Usage =
    "usage: parlomat-import [--language NAME] [--output FOLDER] [--force] INPUT\n"
    "  INPUT    a KVTML file (.kvtml) or delimited text (.csv, .tsv, .txt)\n";

struct Options {
    std::string language;
    fs::path output = ".";
    bool force = false;
    fs::path input;
};

// A problem for the user: the message, and the exit code it ends with.
struct Stop {
    int code;
    std::string message;
};

std::optional<Stop> parseOptions(const std::vector<std::string>& arguments, Options& options) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        bool hasValue = i + 1 < arguments.size();
        if (a == "--force")
            options.force = true;
        else if (a == "--language" && hasValue)
            options.language = arguments[++i];
        else if (a == "--output" && hasValue)
            options.output = arguments[++i];
        else if (a.starts_with("-") || !options.input.empty())
            return Stop{ExitRefused, "unexpected argument " + a + "\n" + Usage};
        else
            options.input = a;
    }
    if (options.input.empty()) return Stop{ExitRefused, std::string("no input file\n") + Usage};
    return std::nullopt;
}

std::string lowerExtension(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return extension;
}

// What the input holds, and the kind and language of the files it gives.
struct Source {
    SourceData data;
    OutputKind kind = OutputKind::End;
    std::string nativeLocale;
};

std::optional<Stop> readKvtml(const std::string& bytes, bool languageGiven, Source& source) {
    KvtmlDocument document = ParseKvtml(bytes);
    if (!document.ok) return Stop{ExitRefused, document.problem};
    KvtmlColumns columns = ChooseKvtmlColumns(document, languageGiven);
    if (!columns.ok) return Stop{ExitRefused, columns.problem};
    source = {KvtmlEntries(document, columns), columns.kind, columns.nativeLocale};
    return std::nullopt;
}

std::optional<Stop> readDelimited(const std::string& bytes, char delimiter, bool quoted, bool languageGiven,
                                  Source& source, std::vector<std::string>& warnings) {
    source.data = DelimitedEntries(bytes, delimiter, quoted, warnings);
    if (!source.data.ok) return Stop{ExitRefused, source.data.problem};
    source.kind = source.data.wordList ? OutputKind::Lew : languageGiven ? OutputKind::Ntd : OutputKind::End;
    return std::nullopt;
}

std::optional<Stop> readSource(const Options& options, Source& source, std::vector<std::string>& warnings) {
    std::string extension = lowerExtension(options.input);
    bool known = extension == ".kvtml" || extension == ".csv" || extension == ".tsv" || extension == ".txt";
    if (!known) return Stop{ExitRefused, "not a file type this command reads (.kvtml, .csv, .tsv, .txt)"};
    file_io::ReadResult whole = file_io::readFile(options.input, MaxInputBytes);
    if (whole.error != file_io::ReadError::None)
        return Stop{ExitRefused, options.input.string() + " " + file_io::describe(whole.error)};
    bool languageGiven = !options.language.empty();
    if (extension == ".kvtml") return readKvtml(whole.bytes, languageGiven, source);
    return readDelimited(whole.bytes, extension == ".csv" ? ',' : '\t', extension == ".csv", languageGiven, source,
                         warnings);
}

std::optional<Stop> chooseLanguage(const Options& options, const Source& source, ImportRequest& request) {
    if (source.kind != OutputKind::Ntd) return std::nullopt;
    std::string named = options.language.empty() ? source.nativeLocale : options.language;
    std::int32_t row = FindLanguageRow(options::BuildLanguageTable(), named);
    if (row == 0)
        return Stop{ExitRefused, "unknown language \"" + named +
                                     "\" (a name or locale code of the language table, such as Polish or pl_PL)"};
    request.ntd = NtdSettingsForLanguage(row);
    return std::nullopt;
}

std::optional<Stop> checkTargets(const Options& options, const ImportPlan& plan) {
    if (!fs::is_directory(options.output)) return Stop{ExitRefused, options.output.string() + ": no such folder"};
    for (const PlannedFile& file : plan.files)
        if (fs::exists(fs::symlink_status(options.output / file.name)) && !options.force)
            return Stop{ExitTargetExists,
                        (options.output / file.name).string() + " exists; nothing written (--force overwrites)"};
    return std::nullopt;
}

std::optional<Stop> writeFiles(const Options& options, const ImportPlan& plan, std::ostream& out) {
    for (const PlannedFile& file : plan.files) {
        if (!file_io::replaceFile(options.output / file.name, file.bytes))
            return Stop{ExitRefused, (options.output / file.name).string() + ": " + std::strerror(errno)};
        out << file.name << ": " << file.records << (file.records == 1 ? " record\n" : " records\n");
    }
    return std::nullopt;
}

std::optional<Stop> runImport(const Options& options, std::ostream& out, std::vector<std::string>& warnings) {
    Source source;
    if (auto stop = readSource(options, source, warnings)) return stop;
    std::string stem = options.input.stem().string();
    ImportRequest request{
        source.kind, stem, source.data.title.empty() ? stem : source.data.title, {}, codepage::systemCodePage()};
    if (auto stop = chooseLanguage(options, source, request)) return stop;
    ImportPlan plan = PlanImport(request, source.data.entries);
    warnings.insert(warnings.end(), plan.warnings.begin(), plan.warnings.end());
    if (plan.files.empty()) return Stop{ExitRefused, "no usable entry; nothing written"};
    if (auto stop = checkTargets(options, plan)) return stop;
    return writeFiles(options, plan, out);
}

}  // namespace

int RunImport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    Options options;
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << Usage;
        return ExitWritten;
    }
    std::optional<Stop> stop = parseOptions(arguments, options);
    std::vector<std::string> warnings;
    if (!stop) stop = runImport(options, out, warnings);
    std::string input = options.input.string();
    for (const std::string& warning : warnings) err << input << ": " << warning << "\n";
    if (!stop) return ExitWritten;
    err << (input.empty() ? "parlomat-import" : input) << ": " << stop->message << "\n";
    return stop->code;
}

}  // namespace importing
