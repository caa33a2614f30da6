// The learner's history: keeping one answer (its own transaction in the write-ahead log) with
// 100,000 answers kept already, and the size of that database; then the whole program under
// Xvfb with the real voxhost over 10,000 records of history in 200 files: F3 and F4 pressed in
// the browser through XTest, to the first loud sample of their speech that voxhost hands to its
// audio device (VOXHOST_SOUND_LOG).

#include "bench/goals.h"
#include "bench/x_probe.h"
#include "parlomat/progress/history.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_registry.h"

#include <X11/keysym.h>

#include <filesystem>
#include <fstream>
#include <thread>

using namespace std::chrono;
using namespace testing_support;
namespace fs = std::filesystem;

namespace {

constexpr int Files = 200;
constexpr int RecordsPerFile = 50;
constexpr int Presses = 5;
constexpr std::int64_t Today = 20800;
// The quick speech profile: the standard one waits 150 ms before every first sound by design.
constexpr const char* BlindMenu = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n1\r\n";
constexpr const char* Greeting = "Parlomat. Main menu, press enter or function one for help. ";

std::string fileName(int file) {
    std::string number = std::to_string(1000 + file).substr(1);
    return "lesson_" + number;
}

std::string question(int file, int record) {
    return "A definition of the word " + std::to_string(record) + " of lesson " + std::to_string(file) +
           ", as long as a dictionary's";
}

std::string answer(int record) { return "word" + std::to_string(record); }

progress::AnswerEntry entry(int file, int record, std::int64_t day, bool right) {
    return {fileName(file), question(file, record), answer(record), 1, day * 86400 + 36000, right, 2500};
}

// Ten answers to each of the 10,000 records, one transaction each as the program keeps them;
// then the time of one more, over many.
void keepingAndSize() {
    TempFolder folder;
    progress::History history(folder.path);
    for (int round = 0; round < 10; ++round)
        for (int file = 0; file < Files; ++file)
            for (int record = 1; record <= RecordsPerFile; ++record)
                history.record(entry(file, record, Today - 100 + round * 10, record % 3 != 0));
    std::vector<double> ms;
    for (int i = 0; i < 500; ++i) {
        auto start = steady_clock::now();
        history.record(entry(i % Files, i % RecordsPerFile + 1, Today, true));
        ms.push_back(duration<double, std::milli>(steady_clock::now() - start).count());
    }
    bench::report("keeping one answer, 100,000 kept already (median of 500)", "<= 2 ms", bench::ms(bench::median(ms)),
                  bench::median(ms) <= 2);
    std::uintmax_t bytes = 0;
    for (const auto& item : fs::directory_iterator(folder.path)) bytes += fs::file_size(item.path());
    double mb = static_cast<double>(bytes) / (1 << 20);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", mb);
    bench::report("the database of 100,500 answers, with its log", "< 20 MB", text, mb < 20);
}

// 200 files of 50 records; each record answered twice, the second time 2 to 11 days ago, so
// that some of them are due.
void writeFolder(ProgramRun& run) {
    progress::History history(run.programFolder());
    for (int file = 0; file < Files; ++file) {
        std::ofstream out(run.programFolder() + "/" + fileName(file) + ".end", std::ios::binary);
        out << "Lesson " << file << "\r\n" << RecordsPerFile << "\r\n";
        for (int record = 1; record <= RecordsPerFile; ++record) {
            out << question(file, record) << "\r\n" << answer(record) << "\r\n\r\n\r\n";
            history.record(entry(file, record, Today - 20, true));
            history.record(entry(file, record, Today - 2 - (file + record) % 10, record % 4 != 0));
        }
    }
}

double firstSoundAfter(ProgramRun& run, bench::Clock::time_point pressed) {
    std::ifstream in(run.folder.path / "sounds.txt");
    for (long long ns; in >> ns;)
        if (auto at = bench::Clock::time_point(nanoseconds(ns)); at > pressed)
            return duration<double, std::milli>(at - pressed).count();
    return -1;
}

// voxhost notes an utterance's first sound when it next wakes: F4's count is spoken to its end.
double pressToSound(ProgramRun& run, Display* display, unsigned long key, milliseconds wait) {
    auto pressed = bench::Clock::now();
    bench::pressKey(display, key);
    std::this_thread::sleep_for(wait);
    return firstSoundAfter(run, pressed);
}

void reportKey(const std::string& what, const std::vector<double>& ms) {
    bool heard = ms.size() == Presses;
    for (double value : ms) heard = heard && value >= 0;
    double median = bench::median(ms);
    bench::report(what + ", 10,000 records of history in 200 files: key to first sound (median of " +
                      std::to_string(Presses) + ")",
                  "<= 50 ms", heard ? bench::ms(median) : "not heard", heard && median <= 50);
}

void wholeProgram() {
    ProgramOptions options;
    options.settings = BlindMenu;
    options.environment = {{"TZ", "UTC"}, {"PARLOMAT_NOW", std::to_string(Today * 86400 + 43200)}};
    ProgramRun run(options);
    run.environment["SDL_AUDIODRIVER"] = "dummy";
    run.environment["VOXHOST_SOUND_LOG"] = (run.folder.path / "sounds.txt").string();
    writeFolder(run);
    run.start();
    bool ready = run.waitForSpoken(Greeting, 15s);
    runOnDisplay(run.xvfb, {"xdotool", "search", "--sync", "--name", "Parlomat", "windowfocus", "--sync"});
    Display* display = XOpenDisplay(run.display.c_str());
    if (!ready || !display) return bench::report("parlomat in its browser", "started", "did not", false);
    run.key("Down");
    run.key("Return");
    if (!run.waitForSpoken("Open file lesson 000", 5s)) return bench::report("parlomat in its browser", "open", "not", false);
    std::vector<double> f3, f4;
    for (int i = 0; i < Presses; ++i) {
        f3.push_back(pressToSound(run, display, XK_F3, 1500ms));
        run.key("Escape");  // the page back to the browser
        std::this_thread::sleep_for(500ms);
    }
    for (int i = 0; i < Presses; ++i) {
        f4.push_back(pressToSound(run, display, XK_F4, 5000ms));
        run.key("Escape");  // the review back to the menu, then the browser again
        run.key("Return");
        std::this_thread::sleep_for(1500ms);
    }
    XCloseDisplay(display);
    reportKey("F3, the highlighted file's figures", f3);
    reportKey("F4, the review of the due records", f4);
}

}  // namespace

int main() {
    keepingAndSize();
    wholeProgram();
    return bench::exitCode();
}
