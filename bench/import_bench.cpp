// The import of a 10,000-entry word list, as parlomat-import runs it: reading the input, checking
// every entry and writing the 102 test files (goal: under a second). Delimited text and KVTML,
// both with a share of non-ASCII texts that go through the code page. Then the real command on a
// 100 MB CSV of the shape of a large vocabulary export (a native word, its English answers, an
// example sentence and tags, which are left aside): its time and its peak memory, beside the
// input, the largest file written and the peak of the same command on a list of three lines
// (goal: at most a few megabytes more than that, since the input is read in pieces and each file
// written as it fills; only a filter of the questions seen grows with the list).

#include "bench/goals.h"
#include <benchmark/benchmark.h>

#include "parlomat/importing/import_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>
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

// The peak memory of a program run as the child of a small process: this benchmark started
// afresh with "--peak-of PROGRAM ARGUMENTS...", which prints the child's peak resident kilobytes.
// A child forked from the benchmark itself would count the benchmark's own memory as its own.
int reportPeakOf(char** command) {
    pid_t child = fork();
    if (child == 0) {
        dup2(open("/dev/null", O_WRONLY), 1);
        setenv("LANG", "pl_PL.UTF-8", 1);
        execv(command[0], command);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

struct Run {
    bool ok = false;
    double seconds = 0;
    double peakMb = 0;
};

Run runCommand(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {"/proc/self/exe", "--peak-of", std::string(PARLOMAT_DIST) + "/parlomat-import"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    auto start = std::chrono::steady_clock::now();
    pid_t launcher = fork();
    if (launcher == 0) {
        dup2(pipeEnds[1], 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string peak;
    char buffer[64];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) peak.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(launcher, &status, 0);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !peak.empty();
    return {ok, seconds, ok ? std::stod(peak) / 1024.0 : 0};
}

double basePeakMb = 0;
double largePeakMb = 0;

// The real command in its own process: wall time and its peak resident memory, and the peak of
// the same command on a list of three lines.
void LargeCsvCommand(benchmark::State& state) {
    fs::path folder = fs::temp_directory_path() / ("import_bench_large_" + std::to_string(getpid()));
    fs::create_directories(folder / "out");
    writeLargeCsv(folder / "large.csv");
    std::ofstream(folder / "small.csv", std::ios::binary) << "polish,english\ns\xC5\x82owo,word\npies,dog\n";
    for (auto _ : state) {
        fs::remove_all(folder / "out");
        fs::create_directories(folder / "out");
        Run small = runCommand({"--language", "Polish", "--output", (folder / "out").string(), (folder / "small.csv").string()});
        fs::remove_all(folder / "out");
        fs::create_directories(folder / "out");
        Run large = runCommand({"--language", "Polish", "--output", (folder / "out").string(), (folder / "large.csv").string()});
        if (!small.ok || !large.ok) state.SkipWithError("parlomat-import failed");
        state.counters["seconds"] = large.seconds;
        state.counters["peak_MB"] = large.peakMb;
        state.counters["small_peak_MB"] = small.peakMb;
        basePeakMb = small.peakMb;
        largePeakMb = large.peakMb;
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

constexpr double MaxMbAboveSmall = 6;

// A list of 10,000 entries imported within a second; the 100 MB CSV in a few megabytes more than a
// list of three lines.
int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--peak-of") return reportPeakOf(argv + 2);
    bench::runWithGoals(argc, argv, {{"CsvTenThousand", 1000}, {"KvtmlTenThousand", 1000}});
    if (largePeakMb == 0) return bench::exitCode();
    char measured[64];
    std::snprintf(measured, sizeof measured, "%.1f MB (%.1f MB, three lines %.1f MB)", largePeakMb - basePeakMb,
                  largePeakMb, basePeakMb);
    bench::report("LargeCsvCommand peak memory above three lines", "<= 6 MB", measured,
                  largePeakMb - basePeakMb <= MaxMbAboveSmall);
    return bench::exitCode();
}
