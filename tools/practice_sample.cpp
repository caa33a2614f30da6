/*
 * Joins the records of one prefix's practice files into a single list and draws distinct ones from
 * it by seeded random index. DrawSample lists the files, loads them one after another, then picks
 * positions in the joined list. The same seed gives the same sample as long as the files and their
 * records stay unchanged.
 */
#include "tools/practice_sample.h"

#include <algorithm>
#include <random>
#include <set>

#include "common/program_folder.h"
#include "parlomat/testfiles/rules/file_access.h"
#include "platform/codepage.h"

namespace practice {
namespace {

std::vector<std::filesystem::path> filesOf(const std::filesystem::path& programFolder, const std::string& prefix) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    std::filesystem::path folder = programFolder / program_folder::PracticeFolder / prefix;
    // A folder that cannot be opened yields no entries, so the list stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(prefix + "_") && entry.path().extension() == ".ntd") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting fixes each record's position, on which the seeded
    // draw depends.
    std::sort(files.begin(), files.end());
    return files;
}

void addRecords(const std::filesystem::path& path, std::vector<SampledRecord>& records) {
    testfiles::TestFile file;
    if (!testfiles::LoadNtdFile(path, file).ok()) return;
    for (std::size_t r = 1; r <= file.RecordCount; ++r) {
        std::string answers = file.Answers[1][r];
        for (std::size_t a = 2; a <= 3; ++a)
            if (!file.Answers[a][r].empty()) answers += " / " + file.Answers[a][r];
        records.push_back({path.filename().string(), codepage::utf16ToUtf8(file.NativeQuestions[r]), answers});
    }
}

}  // namespace

std::vector<SampledRecord> DrawSample(const std::filesystem::path& programFolder, const std::string& prefix,
                                      std::size_t count, unsigned seed) {
    std::vector<SampledRecord> records;
    for (const auto& path : filesOf(programFolder, prefix)) addRecords(path, records);
    std::mt19937 engine(seed);
    std::set<std::size_t> drawn;
    std::vector<SampledRecord> sample;
    // The cap ends the loop once every record is drawn: 12 records and a count of 30 give 12. With
    // no records the modulo by zero is never reached.
    while (sample.size() < std::min(count, records.size())) {
        std::size_t at = engine() % records.size();
        if (drawn.insert(at).second) sample.push_back(records[at]);
    }
    return sample;
}

}  // namespace practice
