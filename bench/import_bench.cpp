// The import of a 10,000-entry word list, as parlomat-import runs it: reading the input, checking
// every entry and writing the 102 test files (goal: under a second). Delimited text and KVTML,
// both with a share of non-ASCII texts that go through the code page. Then the real command on a
// 100 MB CSV of the shape of a large vocabulary export (a native word, its English answers, an
// example sentence and tags, which are left aside): its time and its peak memory, beside the
// input and the largest file written (goal: the memory a small part of the input, since the
// input is read in pieces; every record is kept until the end, where identical questions have
// been merged, so the memory follows the records imported, not the input's bytes).

#include "bench/goals.h"
#include <benchmark/benchmark.h>

#include "parlomat/importing/import_command.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr int Entries = 10000;

std::string csvList() {
    std::string text = "Question,Answer 1,Answer 2,Answer 3\n";
    for (int i = 0; i < Entries; ++i)
        text += "\"a thing of kind " + std::to_string(i) + ", as people say\",word" + std::to_string(i) +
                ",caf\xC3\xA9" + std::to_string(i) + ",\n";
    return text;
}

std::string kvtmlList() {
    std::string text =
        "<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\"><information><title>Big</title></information>"
        "<identifiers><identifier id=\"0\"><locale>pl</locale></identifier>"
        "<identifier id=\"1\"><locale>en</locale></identifier></identifiers><entries>\n";
    for (int i = 0; i < Entries; ++i)
        text += "<entry id=\"" + std::to_string(i) +
                "\"><translation id=\"0\"><text>pszczo\xC5\x82"
                "a " +
                std::to_string(i) + "</text></translation><translation id=\"1\"><text>bee " + std::to_string(i) +
                "</text></translation></entry>\n";
    return text + "</entries></kvtml>\n";
}

void importList(benchmark::State& state, const std::string& name, const std::string& content) {
    fs::path folder = fs::temp_directory_path() / ("import_bench_" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << content;
    std::ostringstream out, err;
    for (auto _ : state) {
        out.str({});
        int code = importing::RunImport({"--force", "--output", folder.string(), (folder / name).string()}, out, err);
        if (code != 0) state.SkipWithError(err.str().c_str());
    }
    std::istringstream written(out.str());
    int files = 0;
    for (std::string line; std::getline(written, line);) files += line.ends_with(" records") || line.ends_with(" record");
    state.counters["files"] = files;
    fs::remove_all(folder);
}

void CsvTenThousand(benchmark::State& state) { importList(state, "big.csv", csvList()); }
void KvtmlTenThousand(benchmark::State& state) { importList(state, "big.kvtml", kvtmlList()); }

// About 100 MB: a million rows of a native word, two English answers, an example and tags.
void writeLargeCsv(const fs::path& file) {
    std::ofstream out(file, std::ios::binary);
    out << "polish,english,example,tags\n";
    const std::string example = "\"To jest przyk\xC5\x82" "adowe zdanie, kt\xC3\xB3re nic nie znaczy, ale jest d\xC5\x82ugie.\"";
    for (int i = 0; out.tellp() < 100'000'000; ++i)
        out << "s\xC5\x82owo " << i << ",\"word " << i << "; term " << i << "\"," << example << ",A1::vocab\n";
}

// The real command in its own process: wall time and the child's peak resident memory.
void LargeCsvCommand(benchmark::State& state) {
    fs::path folder = fs::temp_directory_path() / ("import_bench_large_" + std::to_string(getpid()));
    fs::create_directories(folder / "out");
    writeLargeCsv(folder / "large.csv");
    std::string program = std::string(PARLOMAT_DIST) + "/parlomat-import";
    for (auto _ : state) {
        fs::remove_all(folder / "out");
        fs::create_directories(folder / "out");
        auto start = std::chrono::steady_clock::now();
        pid_t child = fork();
        if (child == 0) {
            dup2(open("/dev/null", O_WRONLY), 1);
            setenv("LANG", "pl_PL.UTF-8", 1);
            execl(program.c_str(), program.c_str(), "--language", "Polish", "--output", (folder / "out").c_str(),
                  (folder / "large.csv").c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("parlomat-import failed");
        state.counters["seconds"] = seconds;
        state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    std::uintmax_t largest = 0, files = 0;
    for (const auto& entry : fs::directory_iterator(folder / "out")) {
        largest = std::max(largest, entry.file_size());
        ++files;
    }
    state.counters["input_MB"] = static_cast<double>(fs::file_size(folder / "large.csv")) / 1e6;
    state.counters["files"] = static_cast<double>(files);
    state.counters["largest_file_KB"] = static_cast<double>(largest) / 1024.0;
    fs::remove_all(folder);
}

BENCHMARK(CsvTenThousand)->Unit(benchmark::kMillisecond);
BENCHMARK(KvtmlTenThousand)->Unit(benchmark::kMillisecond);
BENCHMARK(LargeCsvCommand)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// A list of 10,000 entries imported within a second.
int main(int argc, char** argv) {
    return bench::runWithGoals(argc, argv, {{"CsvTenThousand", 1000}, {"KvtmlTenThousand", 1000}});
}
