#include "parlomat/importing/import_write.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <set>
#include <unordered_map>

#include "platform/file_io.h"

namespace importing {
namespace {

namespace fs = std::filesystem;
constexpr std::size_t MaxStagedBytes = std::size_t{1} << 20;
constexpr std::size_t RoundQuestions = 32768;  // questions compared exactly in one pass over the files

// The share of the perhaps repeated questions that one pass over a group's files compares, so
// that however many the filter lets through, only so many are held at once.
struct Round {
    std::size_t index = 0;
    std::size_t count = 1;
};

// A repeated question: the answers of all its entries and whether its record is placed yet.
struct Merged {
    std::vector<std::string> answers;
    int entries = 0;
    bool placed = false;
};

using MergeTable = std::unordered_map<std::string, Merged>;

bool writeWhole(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool writeNew(const fs::path& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool wrote = writeWhole(fd, bytes);
    int saved = errno;
    bool closed = ::close(fd) == 0;
    if (!wrote) errno = saved;
    return wrote && closed;
}

void fail(ImportOutput& output, WriteStatus status, std::string problem) {
    if (output.outcome.status == WriteStatus::Written) output.outcome = {status, std::move(problem)};
}

void failWith(ImportOutput& output, const fs::path& path) {
    fail(output, WriteStatus::Failed, path.string() + ": " + std::strerror(errno) + "; nothing written");
}

bool ok(const ImportOutput& output) { return output.outcome.status == WriteStatus::Written; }

bool makeStaging(ImportOutput& output) {
    if (!output.staging.empty()) return true;
    std::error_code error;
    if (!fs::is_directory(output.folder, error)) {
        fail(output, WriteStatus::Failed, output.folder.string() + ": no such folder");
        return false;
    }
    std::string pattern = (output.folder / ".import.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        failWith(output, output.folder);
        return false;
    }
    output.staging = pattern;
    return true;
}

fs::path stagedPath(const ImportOutput& output, std::size_t group, const FileSeries& series, int part) {
    return output.staging / (std::to_string(group) + "." + std::to_string(series.generation) + "." + std::to_string(part));
}

fs::path targetPath(const ImportOutput& output, const ImportPlan& plan, std::size_t group, int part) {
    return output.folder / OutputName(plan.groups.at(group).stem, plan.kind, part);
}

bool targetFree(ImportOutput& output, const fs::path& target) {
    std::error_code error;
    if (output.overwrite || !fs::exists(fs::symlink_status(target, error))) return true;
    fail(output, WriteStatus::TargetExists, target.string() + " exists; nothing written (--force overwrites)");
    return false;
}

// The group's pending records as its next file.
void writeFile(ImportOutput& output, const ImportPlan& plan, std::size_t group) {
    FileSeries& series = output.series[group];
    int part = series.files + 1;
    if (series.generation == 0 && !targetFree(output, targetPath(output, plan, group, part))) return;
    if (!makeStaging(output)) return;
    if (!writeNew(stagedPath(output, group, series, part), FileBytes(plan, group, series.pending)))
        return failWith(output, targetPath(output, plan, group, part));
    series.files = part;
    series.pending.clear();
}

void addToSeries(ImportOutput& output, const ImportPlan& plan, std::size_t group, PlanRecord&& record) {
    FileSeries& series = output.series[group];
    series.pending.push_back(std::move(record));
    ++series.records;
    if (series.pending.size() == static_cast<std::size_t>(testfiles::MaxRecords)) writeFile(output, plan, group);
}

bool readStaged(ImportOutput& output, const ImportPlan& plan, const fs::path& path, std::vector<PlanRecord>& records) {
    file_io::ReadResult read = file_io::readFile(path, MaxStagedBytes);
    if (read.error == file_io::ReadError::None && RecordsOfFile(plan, read.bytes, records)) return true;
    fail(output, WriteStatus::Failed, path.string() + ": a file just written does not read back; nothing written");
    return false;
}

bool perhapsRepeated(const ImportOutput& output, const ImportPlan& plan, std::size_t group, const PlanRecord& record,
                     Round round) {
    std::uint64_t hash = QuestionHash(group, record, plan.kind);
    return (hash >> 40) % round.count == round.index && PerhapsRepeated(output.repeats, hash);
}

// The questions of the group that the filter let through, each with the answers of all its
// entries; true when one of them really is repeated.
bool collectRepeats(ImportOutput& output, const ImportPlan& plan, std::size_t group, Round round, MergeTable& table) {
    const FileSeries& series = output.series[group];
    std::vector<PlanRecord> records;
    bool repeated = false;
    for (int part = 1; part <= series.files; ++part) {
        if (!readStaged(output, plan, stagedPath(output, group, series, part), records)) return false;
        for (const PlanRecord& record : records) {
            if (!perhapsRepeated(output, plan, group, record, round)) continue;
            Merged& merged = table[QuestionKey(record, plan.kind)];
            repeated = repeated || merged.entries > 0;
            ++merged.entries;
            for (const std::string& answer : record.answers) AddAnswer(merged.answers, answer);
        }
    }
    return repeated;
}

// A record as it goes into the merged files; false for a repeat of a question placed before.
bool mergedRecord(const ImportOutput& output, const ImportPlan& plan, std::size_t group, Round round,
                  MergeTable& table, PlanRecord& record) {
    if (!perhapsRepeated(output, plan, group, record, round)) return true;
    auto found = table.find(QuestionKey(record, plan.kind));
    if (found == table.end()) return true;
    if (found->second.placed) return false;
    found->second.placed = true;
    record.answers = found->second.answers;
    return true;
}

// The group's files written anew: each repeated question once, where it first came, with the
// answers of all its entries.
void rewriteMerged(ImportOutput& output, const ImportPlan& plan, std::size_t group, Round round, MergeTable& table) {
    FileSeries old = std::move(output.series[group]);
    output.series[group] = FileSeries{0, 0, old.generation + 1, {}};
    std::vector<PlanRecord> records;
    for (int part = 1; part <= old.files && ok(output); ++part) {
        fs::path path = stagedPath(output, group, old, part);
        if (!readStaged(output, plan, path, records)) return;
        ::unlink(path.c_str());
        for (PlanRecord& record : records)
            if (mergedRecord(output, plan, group, round, table, record))
                addToSeries(output, plan, group, std::move(record));
    }
    if (!output.series[group].pending.empty()) writeFile(output, plan, group);
}

void mergeRepeats(ImportOutput& output, const ImportPlan& plan) {
    SettleRepeats(output.repeats);
    if (output.repeats.perhaps.empty()) return;
    std::size_t rounds = (output.repeats.perhaps.size() + RoundQuestions - 1) / RoundQuestions;
    for (std::size_t group = 0; group < output.series.size(); ++group)
        for (Round round{0, rounds}; round.index < rounds && ok(output); ++round.index) {
            MergeTable table;
            if (collectRepeats(output, plan, group, round, table)) rewriteMerged(output, plan, group, round, table);
        }
}

int recordsIn(const FileSeries& series, int part) {
    return part < series.files ? testfiles::MaxRecords : series.records - testfiles::MaxRecords * (series.files - 1);
}

// The files' contents on the disk before they take their names (one sync for them all), or the
// names on the disk after.
bool flushFolder(const fs::path& folder, bool contents) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = (contents ? ::syncfs(fd) : ::fsync(fd)) == 0;
    ::close(fd);
    return synced;
}

// The file's name, unless a file of another group has it ("words_2.ntd" of a lesson "words_2" and
// the second file of "words"): then "words_2 (2).ntd", so that neither replaces the other.
std::string freeName(std::set<std::string>& taken, const std::string& stem, OutputKind kind, int part) {
    std::string name = OutputName(stem, kind, part);
    for (int n = 2; !taken.insert(name).second; ++n) name = OutputName(stem + " (" + std::to_string(n) + ")", kind, part);
    return name;
}

// One group's names never meet, so only a list of lessons keeps the names taken.
std::vector<WrittenFile> filesToPlace(const ImportOutput& output, const ImportPlan& plan) {
    std::vector<WrittenFile> files;
    std::set<std::string> taken;
    bool lessons = output.series.size() > 1;
    for (std::size_t group = 0; group < output.series.size(); ++group)
        for (int part = 1; part <= output.series[group].files; ++part) {
            const std::string& stem = plan.groups[group].stem;
            std::string name = lessons ? freeName(taken, stem, plan.kind, part) : OutputName(stem, plan.kind, part);
            files.push_back({std::move(name), recordsIn(output.series[group], part), group, part});
        }
    return files;
}

// Every file renamed into place; on a failure the ones placed are removed again.
bool placeAll(ImportOutput& output, const std::vector<WrittenFile>& files) {
    for (const WrittenFile& file : files)
        if (!targetFree(output, output.folder / file.name)) return false;
    if (!flushFolder(output.folder, true)) {
        failWith(output, output.folder);
        return false;
    }
    std::vector<fs::path> placed;
    for (const WrittenFile& file : files) {
        fs::path target = output.folder / file.name;
        if (::rename(stagedPath(output, file.group, output.series[file.group], file.part).c_str(), target.c_str()) != 0) {
            failWith(output, target);
            for (const fs::path& path : placed) ::unlink(path.c_str());
            return false;
        }
        placed.push_back(target);
    }
    flushFolder(output.folder, false);
    return true;
}

}  // namespace

ImportOutput::ImportOutput(fs::path outputFolder, bool overwriteFiles, std::size_t inputBytes)
    : folder(std::move(outputFolder)), overwrite(overwriteFiles) {
    SizeRepeatFilter(repeats, inputBytes);
}

ImportOutput::~ImportOutput() {
    std::error_code ignored;
    if (!staging.empty()) fs::remove_all(staging, ignored);
}

void AddRecord(ImportOutput& output, const ImportPlan& plan, std::size_t group, PlanRecord&& record) {
    if (!ok(output)) return;
    if (group >= output.series.size()) output.series.resize(group + 1);
    NoteQuestion(output.repeats, QuestionHash(group, record, plan.kind));
    addToSeries(output, plan, group, std::move(record));
}

WriteOutcome FinishOutput(ImportOutput& output, const ImportPlan& plan, std::vector<WrittenFile>& written) {
    written.clear();
    for (std::size_t group = 0; group < output.series.size() && ok(output); ++group)
        if (!output.series[group].pending.empty()) writeFile(output, plan, group);
    if (ok(output)) mergeRepeats(output, plan);
    std::vector<WrittenFile> files = ok(output) ? filesToPlace(output, plan) : std::vector<WrittenFile>{};
    if (ok(output) && !files.empty() && placeAll(output, files)) written = std::move(files);
    return output.outcome;
}

}  // namespace importing
