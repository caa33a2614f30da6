// The import of a 10,000-entry word list, as parlomat-import runs it: reading the input, checking
// every entry and writing the 102 test files (goal: under a second). Delimited text and KVTML,
// both with a share of non-ASCII texts that go through the code page.

#include <benchmark/benchmark.h>

#include "parlomat/importing/import_command.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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
    const std::string written = out.str();
    state.counters["files"] = static_cast<double>(std::count(written.begin(), written.end(), '\n'));
    fs::remove_all(folder);
}

void CsvTenThousand(benchmark::State& state) { importList(state, "big.csv", csvList()); }
void KvtmlTenThousand(benchmark::State& state) { importList(state, "big.kvtml", kvtmlList()); }

BENCHMARK(CsvTenThousand)->Unit(benchmark::kMillisecond);
BENCHMARK(KvtmlTenThousand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
