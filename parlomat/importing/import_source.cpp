/*
 * Turns one list file into records and hands them on while it reads. ImportFile ties the plan's
 * `take` to an ImportOutput, and readFile picks the reader by extension. Both readers go through
 * the same steps: settle the layout or the sides, let startPlan fix kind and language, add the
 * groups, and only then give entries to AddEntry. The state shared between reading and writing is
 * the output's outcome: a failed write there makes the delimited reader see an early end of input.
 */
#include "parlomat/importing/import_source.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <utility>

#include "parlomat/importing/delimited_layout.h"
#include "parlomat/importing/english_words.h"
#include "parlomat/importing/kvtml.h"
#include "parlomat/importing/language_lookup.h"
#include "parlomat/importing/import_write.h"
#include "platform/file_io.h"

namespace importing {
namespace {

namespace fs = std::filesystem;
// Bounds what the layout is chosen from. The sample is kept and fed to the splitter later, so the
// input needs no rewinding.
constexpr std::size_t SampleBytes = 64 * 1024;
constexpr std::size_t PieceBytes = 256 * 1024;
// Counted in bytes, before a part number and extension are added. A longer name gives way to the
// fallback instead of being cut, which could split a UTF-8 character.
constexpr std::size_t MaxStemBytes = 100;

const options::LanguageTable& languageTable() {
    static const options::LanguageTable table = options::BuildLanguageTable();
    return table;
}

// The range is tested first, so IsEnglishRow is asked only about rows from 1 to LanguageRows; row
// 0 means no language.
bool isNative(std::int32_t row) { return row > 0 && row <= options::LanguageRows && !IsEnglishRow(languageTable(), row); }

std::string unreadable(file_io::ReadError error) { return std::string("the file ") + file_io::describe(error); }

// The questions' language: the user's, else the one the file names, else the default.
std::optional<std::string> findLanguage(const ImportSettings& settings, const std::string& named, std::int32_t& row) {
    if (!settings.language.empty()) {
        // A language the user named is not replaced by the file's or the default: if the table
        // does not know it, the import ends with this problem.
        row = FindLanguageRow(languageTable(), settings.language);
        if (row != 0) return std::nullopt;
        return "unknown language \"" + settings.language +
               "\" (a name or locale code of the language table, such as Polish or pl_PL)";
    }
    row = named.empty() ? 0 : FindLanguageRow(languageTable(), named);
    // A file that names no language, an unknown one or English falls back to the default. The
    // default must pass the same test, so a default of 0 ends in the problem below.
    if (!isNative(row)) row = settings.defaultLanguage;
    if (isNative(row)) return std::nullopt;
    return std::string("the list does not say which language its questions are in; name it with --language "
                       "(such as Polish or pl_PL)");
}

std::optional<std::string> startPlan(ImportPlan& plan, OutputKind kind, const std::string& named,
                                     const ImportSettings& settings) {
    // The kind has to stand before the first entry: addKvtmlEntries, the question hashes and the
    // output names all read it from the plan.
    plan.kind = kind;
    plan.codePage = settings.codePage;
    // Only Ntd has questions in another language; the other kinds finish without any language
    // lookup.
    if (kind != OutputKind::Ntd) return std::nullopt;
    std::int32_t row = 0;
    if (auto problem = findLanguage(settings, named, row)) return problem;
    plan.ntd = NtdSettingsForLanguage(row);
    return std::nullopt;
}

// The first bytes of the input, the byte order mark left out; `ended` when that was all of it.
std::string readSample(const ReadPiece& read, bool& ended) {
    std::string sample(SampleBytes, '\0');
    std::size_t have = 0;
    // A reader may give fewer bytes than asked for, so only a 0 counts as the end.
    while (have < sample.size()) {
        std::size_t got = read(sample.data() + have, sample.size() - have);
        if (got == 0) break;
        have += got;
    }
    // Settled before the resize and before the byte order mark goes, as either would make a full
    // sample look short. An input of exactly 65536 bytes leaves this false, and the next read then
    // gives 0.
    ended = have < sample.size();
    sample.resize(have);
    return sample.starts_with("\xEF\xBB\xBF") ? sample.substr(3) : sample;
}

// The sample up to its last line end, so that no row in it is cut short.
std::string_view wholeLines(std::string_view sample, bool ended) {
    if (ended) return sample;
    // With "a;b\r\nc;d\r\ne;" the cut row "e;" is dropped and two rows remain. A sample without
    // any line end is used as it is.
    std::size_t end = sample.find_last_of("\r\n");
    return end == std::string_view::npos ? sample : sample.substr(0, end + 1);
}

// Counts "\n", "\r\n" and a lone "\r" as one line end each: "a\r\nb\rc\n" gives 3, since the first
// "\r" is passed over in favour of its "\n".
int lineEnds(std::string_view text) {
    int ends = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        ends += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    return ends;
}

bool unsafeInName(char c) {
    // Without the cast, the bytes of UTF-8 letters would be negative where char is signed, and
    // would pass for control characters.
    return static_cast<unsigned char>(c) < 0x20 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

// Characters a file name cannot hold, or should not, become '_'.
std::string fileStemOf(const std::string& name, const std::string& fallback) {
    std::string stem;
    for (char c : name) stem += unsafeInName(c) ? '_' : c;
    // Spaces and dots go from both ends, so "  Unit 1/2. " becomes "Unit 1_2", and a name such as
    // ".." leaves nothing and takes the fallback.
    std::size_t first = stem.find_first_not_of(" ."), last = stem.find_last_not_of(" .");
    stem = first == std::string::npos ? std::string() : stem.substr(first, last - first + 1);
    if (stem.size() > MaxStemBytes) stem = fallback;
    return stem.empty() ? fallback : stem;
}

// Identifiers in document order, each on one side only; chooseKvtml takes the first of a side.
struct KvtmlSides {
    std::vector<std::string> english;
    std::vector<std::string> native;
    std::string nativeName;  // the language the first native identifier names
};

bool textsReadAsEnglish(const KvtmlDocument& document, const std::string& id) {
    EnglishTally tally;
    for (const KvtmlEntry& entry : document.entries) CountEnglish(TranslationOf(entry, id), tally);
    return ReadsAsEnglish(tally);
}

// An identifier names English, another language, or nothing (then its texts tell).
KvtmlSides sidesOf(const KvtmlDocument& document) {
    KvtmlSides sides;
    for (const KvtmlIdentifier& identifier : document.identifiers) {
        // The locale is tried before the name, and `named` keeps whichever found the row, so that
        // findLanguage can look up the same text again. The texts are tallied only when neither is
        // known.
        std::int32_t row = FindLanguageRow(languageTable(), identifier.locale);
        std::string named = row != 0 ? identifier.locale : identifier.name;
        if (row == 0) row = FindLanguageRow(languageTable(), identifier.name);
        bool english = row != 0 ? IsEnglishRow(languageTable(), row) : textsReadAsEnglish(document, identifier.id);
        (english ? sides.english : sides.native).push_back(identifier.id);
        // Tested after the push, so only the first native identifier can set the name. If that one
        // is unknown, a later native one does not lend its name, because its texts are not the
        // questions.
        if (!english && sides.native.size() == 1 && row != 0) sides.nativeName = named;
    }
    return sides;
}

// The identifiers of question and answer, and the kind of file they make.
std::optional<std::string> chooseKvtml(const KvtmlDocument& document, const ImportSettings& settings,
                                       std::string& question, std::string& answer, OutputKind& kind,
                                       std::string& nativeName) {
    KvtmlSides sides = sidesOf(document);
    const auto& ids = document.identifiers;
    // A direction from the user overrules locales and texts and goes by the order of the first two
    // identifiers; others are then left out. With a single identifier it has no effect.
    if (settings.direction == "native-first" && ids.size() >= 2) sides = {{ids[1].id}, {ids[0].id}, sides.nativeName};
    if (settings.direction == "english-first" && ids.size() >= 2) sides = {{ids[0].id}, {ids[1].id}, sides.nativeName};
    if (sides.english.empty()) return std::string("no identifier of the list is English, and the answers of a test "
                                                  "are English; nothing written");
    nativeName = sides.nativeName;
    // A list with one identifier has no answers to offer, so `answer` stays empty and
    // addKvtmlEntries adds none.
    if (ids.size() == 1) {
        kind = OutputKind::Lew;
        question = sides.english[0];
    } else if (!sides.native.empty()) {
        kind = OutputKind::Ntd;
        question = sides.native[0];
        answer = sides.english[0];
    } else {
        kind = OutputKind::End;
        question = sides.english[0];
        // Here there are at least two identifiers and none is native, so all are on the English
        // side and the second one exists.
        answer = sides.english[1];
    }
    return std::nullopt;
}

// Each lesson's group, by the identifiers of the entries it holds.
std::map<std::string, std::size_t> lessonGroups(const KvtmlDocument& document, const std::string& stem,
                                                ImportPlan& plan) {
    std::map<std::string, std::size_t> groups;
    for (std::size_t i = 0; i < document.lessons.size(); ++i) {
        const KvtmlLesson& lesson = document.lessons[i];
        // A lesson without entries of its own, such as a mere parent of others, makes no group. It
        // still counts in the numbering: an unnamed third lesson of "words" becomes "words_3" even
        // if the second was empty.
        if (lesson.entryIds.empty()) continue;
        std::string description = lesson.name.empty() ? stem : lesson.name;
        std::size_t group = AddGroup(plan, fileStemOf(lesson.name, stem + "_" + std::to_string(i + 1)), description);
        // emplace keeps what is there, so an entry listed in several lessons goes to the first of
        // them only.
        for (const std::string& id : lesson.entryIds) groups.emplace(id, group);
    }
    return groups;
}

void addKvtmlEntries(const KvtmlDocument& document, const std::string& question, const std::string& answer,
                     const std::map<std::string, std::size_t>& groups, ImportPlan& plan) {
    for (const KvtmlEntry& entry : document.entries) {
        // Group 0 is the list's own group, added by ReadKvtml before the lessons; entries that no
        // lesson holds stay in it.
        SourceEntry source{entry.line, "entry " + entry.id + " (line " + std::to_string(entry.line) + ")",
                           TranslationOf(entry, question), {}, 0};
        if (plan.kind != OutputKind::Lew) source.answers.push_back(TranslationOf(entry, answer));
        auto group = groups.find(entry.id);
        if (group != groups.end()) source.group = group->second;
        AddEntry(plan, std::move(source));
    }
}

std::string lowerExtension(const fs::path& path) {
    std::string extension = path.extension().string();
    // Only ASCII letters are changed, so the result does not depend on the locale.
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension;
}

// The input's bytes, for the size of the filter of repeated questions; 0 when it cannot be told.
std::size_t sizeOf(const fs::path& file) {
    std::error_code error;
    std::uintmax_t size = fs::file_size(file, error);
    return error ? 0 : static_cast<std::size_t>(size);
}

std::optional<std::string> delimitedFile(const fs::path& file, const ImportSettings& settings, std::size_t maxBytes,
                                         ImportPlan& plan, const ImportOutput& output) {
    std::error_code error;
    // Tested before opening, because opening a pipe could wait without end for a writer.
    if (!fs::is_regular_file(file, error))
        return unreadable(fs::exists(file, error) ? file_io::ReadError::NotRegular : file_io::ReadError::Missing);
    if (sizeOf(file) > maxBytes) return unreadable(file_io::ReadError::TooLarge);
    std::ifstream in(file, std::ios::binary);
    if (!in) return unreadable(file_io::ReadError::Unreadable);
    // Reading stops at a failed write: nothing of the list will be written.
    ReadPiece read = [&](char* buffer, std::size_t size) -> std::size_t {
        if (output.outcome.status != WriteStatus::Written) return 0;
        in.read(buffer, static_cast<std::streamsize>(size));
        // The last read usually comes up short and sets the stream's fail state, yet gcount still
        // tells how many bytes arrived; the read after it gives 0.
        return static_cast<std::size_t>(in.gcount());
    };
    return ReadDelimited(read, file.stem().string(), settings, plan);
}

std::optional<std::string> readFile(const fs::path& file, const ImportSettings& settings, std::size_t maxBytes,
                                    ImportPlan& plan, const ImportOutput& output) {
    if (!IsImportable(file)) return std::string("not a file type this command reads (.kvtml, .csv, .tsv, .txt)");
    if (lowerExtension(file) != ".kvtml") return delimitedFile(file, settings, maxBytes, plan, output);
    file_io::ReadResult whole = file_io::readFile(file, maxBytes);
    if (whole.error != file_io::ReadError::None) return unreadable(whole.error);
    return ReadKvtml(whole.bytes, file.stem().string(), settings, plan);
}

}  // namespace

std::optional<std::string> ReadDelimited(const ReadPiece& read, const std::string& stem, const ImportSettings& settings,
                                         ImportPlan& plan) {
    bool ended = false;
    std::string sample = readSample(read, ended);
    // Only the layout is judged on whole lines. The splitter gets the full sample below, because
    // the rest of a cut row comes with the next piece.
    DelimitedLayout layout = ChooseLayout(wholeLines(sample, ended), settings);
    if (!layout.ok) return layout.problem;
    if (auto problem = startPlan(plan, layout.kind, layout.namedLanguage, settings)) return problem;
    AddGroup(plan, stem, stem);
    RowSplitter splitter(layout.delimiter);
    splitter.line = splitter.row.line = 1 + lineEnds(std::string_view(sample).substr(0, layout.headerBytes));
    bool namesPending = layout.namesRow;
    RowSink sink = [&](DelimitedRow& row) {
        // The row of column names is the first to arrive; the exchange skips it and clears the
        // flag, so later rows pass.
        if (std::exchange(namesPending, false)) return;
        SourceEntry entry;
        EntryOfRow(layout, row, entry);
        AddEntry(plan, std::move(entry));
    };
    splitter.feed(std::string_view(sample).substr(layout.headerBytes), sink);
    std::string piece(PieceBytes, '\0');
    // `ended` is tested before reading, so a reader that has already given its end is not called
    // again.
    for (std::size_t got; !ended && (got = read(piece.data(), piece.size())) > 0;)
        splitter.feed(std::string_view(piece).substr(0, got), sink);
    std::string problem;
    // Records taken before this problem are at most staged; ImportFile drops them with its output.
    if (!splitter.finish(sink, problem)) return problem;
    return std::nullopt;
}

std::optional<std::string> ReadKvtml(std::string_view bytes, const std::string& stem, const ImportSettings& settings,
                                     ImportPlan& plan) {
    KvtmlDocument document = ParseKvtml(bytes);
    if (!document.ok) return document.problem;
    std::string question, answer, nativeName;
    OutputKind kind = OutputKind::End;
    if (auto problem = chooseKvtml(document, settings, question, answer, kind, nativeName)) return problem;
    if (auto problem = startPlan(plan, kind, nativeName, settings)) return problem;
    // Must come before lessonGroups, which adds its groups after this one; entries outside all
    // lessons rely on it being the first.
    AddGroup(plan, stem, document.title.empty() ? stem : document.title);
    addKvtmlEntries(document, question, answer, lessonGroups(document, stem, plan), plan);
    return std::nullopt;
}

bool IsImportable(const fs::path& file) {
    std::string extension = lowerExtension(file);
    return extension == ".kvtml" || extension == ".csv" || extension == ".tsv" || extension == ".txt";
}

ImportResult ImportFile(const fs::path& file, const ImportSettings& settings, std::size_t maxBytes,
                        const ImportTarget& target) {
    ImportResult result;
    ImportOutput output(target.folder, target.overwrite, sizeOf(file));
    result.plan.everyLeftOut = target.everyLeftOut;
    // Called from within the reading, so full files reach the staging folder while the input is
    // still being read.
    result.plan.take = [&](std::size_t group, PlanRecord&& record) {
        AddRecord(output, result.plan, group, std::move(record));
    };
    std::optional<std::string> problem = readFile(file, settings, maxBytes, result.plan, output);
    // The plan is returned in the result, while the callback refers to the local `output`; left in
    // place it would dangle.
    result.plan.take = nullptr;
    // A failed write stopped the reading; what the reader found after it is no news.
    if (output.outcome.status != WriteStatus::Written) result.written = output.outcome;
    else if (problem) result = {false, *problem, std::move(result.plan), {}, {}};
    else result.written = FinishOutput(output, result.plan, result.files);
    return result;
}

}  // namespace importing
