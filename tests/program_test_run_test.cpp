// A whole English-English test by ear under Xvfb: the program started with the real voxhost, the
// test opened from the main menu and its browser, every answer typed as real X key events and
// chosen from the question the speech server was given, then the summary and the results file.
#include "tests/support/program_run.h"
#include "tests/support/speech_journal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fstream>
#include <map>
#include <thread>

using namespace std::chrono;
using namespace testing_support;

namespace {

// The test is opened through the browser; until the browser is part of the build it is skipped.
constexpr const char* BlindSettings = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
constexpr const char* Greeting = "Parlomat. Main menu, press enter or function one for help. ";

const std::map<std::string, std::string> Answers = {
    {"A young cat", "kit"}, {"A young dog", "pup"}, {"A young owl", "owlet"}};

// The voice of a journal line ("code voice text").
std::string voiceOf(const std::string& line) {
    auto first = line.find(' ');
    return line.substr(first + 1, line.find(' ', first + 1) - first - 1);
}

// Waits for the next question of the test among the lines after `from`, spoken by English voice 2.
std::string nextQuestion(ProgramRun& run, std::size_t& from) {
    auto deadline = steady_clock::now() + 10s;
    while (steady_clock::now() < deadline) {
        auto lines = run.journal();
        for (; from < lines.size(); ++from)
            if (voiceOf(lines[from]) == "1" && Answers.count(spokenText(lines[from]))) return spokenText(lines[from++]);
        std::this_thread::sleep_for(20ms);
    }
    return "(no question)";
}

// Waits until a line after `from` ends with the text: an earlier line that happens to end so
// (the question "A young cat" and the key "t") does not count.
bool spokenAfter(ProgramRun& run, std::size_t from, const std::string& text) {
    auto deadline = steady_clock::now() + 10s;
    while (steady_clock::now() < deadline) {
        auto lines = run.journal();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].ends_with(text)) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

TEST(ProgramTestRun, AWholeTestByEarFromTheMenuToTheStoredResults) {
    ProgramOptions options;
    options.settings = BlindSettings;
    ProgramRun run(options);
    std::ofstream(run.programFolder() + "/Animals.end", std::ios::binary)
        << "Young animals\r\n3\r\nA young cat\r\nkit\r\n\r\n\r\nA young dog\r\npup\r\n\r\n\r\n"
           "A young owl\r\nowlet\r\n\r\n\r\n";
    run.start();
    ASSERT_TRUE(run.waitForSpoken(Greeting, 15s));
    run.key("Down");  // "English definitions - English"
    ASSERT_TRUE(run.waitForSpoken("English English ", 5s));
    run.key("Return");  // its browser
    std::this_thread::sleep_for(1s);
    std::size_t from = run.journal().size();
    run.key("Return");  // the first file: the run begins
    for (int asked = 0; asked < 3; ++asked) {
        std::string question = nextQuestion(run, from);
        ASSERT_TRUE(Answers.count(question)) << question;
        std::string answer = Answers.at(question);
        std::size_t typed = run.journal().size();
        for (char letter : answer) run.key(std::string(1, letter));
        ASSERT_TRUE(spokenAfter(run, typed + answer.size() - 1, " " + std::string(1, answer.back())))
            << "the last key's name";
        std::size_t judged = run.journal().size();
        run.key("Return");
        ASSERT_TRUE(spokenAfter(run, judged, " " + answer)) << "the correct answer is spoken after " << question;
        from = run.journal().size();
        run.key("Return");
    }
    // A run of a few seconds lasts 0 minutes, or 1 when it crosses the turn of a minute.
    ASSERT_TRUE(run.waitForSpoken(" minute. Press any key. ", 10s));
    std::string results = fileContents(run.programFolder() + "/Animals.edr");
    std::string minutes = results.substr(3, 1);
    ASSERT_TRUE(minutes == "0" || minutes == "1") << results;
    EXPECT_TRUE(run.waitForSpoken("3Questions. 0Mistakes made.  Test lasted for " + minutes + " minute. Press any key. ", 1s));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(run.screenshot().at(300, 30), 0x008080u) << "the summary's teal title bar";
    EXPECT_EQ(results, "0\r\n" + minutes + "\r\n" + today() + "0\r\n0\r\n0\r\n");
    run.key("space");  // back to the menu
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(fileContents(run.programFolder() + "/Animals.edr").substr(0, 3), "0\r\n");
}

// The server the program started: its child named voxhost.
pid_t voxhostOf(pid_t program) {
    std::ifstream children("/proc/" + std::to_string(program) + "/task/" + std::to_string(program) + "/children");
    for (pid_t child = 0; children >> child;) {
        std::ifstream comm("/proc/" + std::to_string(child) + "/comm");
        std::string name;
        if (std::getline(comm, name) && name == "voxhost") return child;
    }
    return -1;
}

// What reached the server after line `from`, the pieces of a long text joined again.
std::string spokenSince(ProgramRun& run, std::size_t from) {
    std::string text;
    auto lines = run.journal();
    for (std::size_t i = from; i < lines.size(); ++i) text += spokenText(lines[i]);
    return text;
}

bool waitForSpokenSince(ProgramRun& run, std::size_t from, const std::string& text) {
    auto deadline = steady_clock::now() + 15s;
    while (spokenSince(run, from).find(text) == std::string::npos && steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    return spokenSince(run, from).find(text) != std::string::npos;
}

// A question longer than one request carries is heard whole, on F2 too; a server stopped behind
// the program's back is replaced, and the key's announcement comes after the restart's sentence.
TEST(ProgramTestRun, ALongQuestionIsHeardWholeOnF2AndAfterTheServerIsStopped) {
    std::string question;
    while (question.size() < 220) question += "a long definition of a rather uncommon word, ";
    question += "end";
    ProgramOptions options;
    options.settings = BlindSettings;
    ProgramRun run(options);
    std::ofstream(run.programFolder() + "/Long.end", std::ios::binary)
        << "Long\r\n1\r\n" << question << "\r\nword\r\n\r\n\r\n";
    run.start();
    ASSERT_TRUE(run.waitForSpoken(Greeting, 15s));
    run.key("Down");
    ASSERT_TRUE(run.waitForSpoken("English English ", 5s));
    run.key("Return");
    ASSERT_TRUE(run.waitForSpoken("Open file Long", 5s));
    std::size_t from = run.journal().size();
    run.key("Return");
    ASSERT_TRUE(waitForSpokenSince(run, from, question)) << spokenSince(run, from);
    from = run.journal().size();
    run.key("F2");
    const std::string counts = "1Questions remaining, 0questions have been answered. ";
    EXPECT_TRUE(waitForSpokenSince(run, from, counts + question)) << spokenSince(run, from);

    pid_t server = voxhostOf(run.program);
    ASSERT_GT(server, 0);
    ::kill(server, SIGSTOP);
    from = run.journal().size();
    run.key("F2");
    const std::string restarted = "The speech server stopped and has been started again. ";
    EXPECT_TRUE(waitForSpokenSince(run, from, counts + question)) << spokenSince(run, from);
    std::string spoken = spokenSince(run, from);
    EXPECT_LT(spoken.find(restarted), spoken.rfind(counts + question)) << spoken;
    if (voxhostOf(run.program) == server) ::kill(server, SIGKILL);  // not replaced: not left stopped
    EXPECT_NE(voxhostOf(run.program), server);
}

}  // namespace
