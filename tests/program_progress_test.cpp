// The learner's progress by ear under Xvfb, with real keys and the real voxhost: a file answered
// on one day, one answer wrong; the program started again a day later, when only that record is
// due: F3 speaks the file's figures and shows the progress page, F4 asks exactly that record and
// keeps no results file.
#include "parlomat/progress/history.h"
#include "parlomat/testfiles/screens/progress_page.h"
#include "tests/support/program_run.h"
#include "tests/support/speech_journal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <map>
#include <thread>

using namespace std::chrono;
using namespace testing_support;

namespace {

constexpr const char* BlindSettings = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
constexpr const char* Greeting = "Parlomat. Main menu, press enter or function one for help. ";
constexpr std::int64_t FirstDay = 20800;  // Sunday, 13 December 2026

const std::map<std::string, std::string> Answers = {
    {"A young cat", "kit"}, {"A young dog", "pup"}, {"A young owl", "owlet"}};

std::string noonOf(std::int64_t day) { return std::to_string(day * 86400 + 43200); }

struct ProgressRun {
    ProgramOptions options;
    std::unique_ptr<ProgramRun> run;
    std::size_t from = 0;  // the journal's lines before the step being waited for

    ProgressRun() {
        options.settings = BlindSettings;
        options.environment = {{"TZ", "UTC"}, {"PARLOMAT_NOW", noonOf(FirstDay)}};
        run = std::make_unique<ProgramRun>(options);
        std::ofstream(run->programFolder() + "/Animals.end", std::ios::binary)
            << "Young animals\r\n3\r\nA young cat\r\nkit\r\n\r\n\r\nA young dog\r\npup\r\n\r\n\r\n"
               "A young owl\r\nowlet\r\n\r\n\r\n";
    }
    // The program started on noon of `day`, in the English-English browser.
    void startOn(std::int64_t day) {
        run->environment["PARLOMAT_NOW"] = noonOf(day);
        from = run->journal().size();
        run->start();
        ASSERT_TRUE(heard(Greeting, 15s));
        run->key("Down");
        ASSERT_TRUE(heard("English English ", 5s));
        run->key("Return");
        ASSERT_TRUE(heard("Open file Animals", 5s));
    }
    void stop() {
        ::kill(run->program, SIGTERM);
        ASSERT_EQ(run->waitForExit(10s), 1);
        run->program = -1;
    }
    // Waits for a line after the last one waited for that ends with the text.
    bool heard(const std::string& text, milliseconds limit = 10s) {
        auto found = run->waitForLine(from, [&](const std::string& line) { return line.ends_with(text); }, limit);
        if (found) from = *found + 1;
        return found.has_value();
    }
    std::string nextQuestion() {
        auto found = run->waitForLine(from, [](const std::string& line) { return Answers.count(spokenText(line)) > 0; }, 10s);
        if (!found) return "(no question)";
        from = *found + 1;
        return spokenText(run->journal()[*found]);
    }
    // Types the answer and judges it, then moves on once the correct answer has been said.
    void answer(const std::string& typed, const std::string& correct) {
        for (char letter : typed) run->key(std::string(1, letter));
        run->key("Return");
        ASSERT_TRUE(heard(correct)) << typed;
        run->key("Return");
    }
};

TEST(ProgramProgress, ADayLaterF3TellsAndDrawsTheFiguresAndF4AsksOnlyTheRecordThatIsDue) {
    ProgressRun day;
    day.startOn(FirstDay);
    day.run->key("Return");
    // The dog's first answer is wrong; it is asked again until it is right.
    std::map<std::string, int> asked;
    for (int question = 0; question < 4; ++question) {
        std::string text = day.nextQuestion();
        ASSERT_TRUE(Answers.count(text)) << text;
        bool wrong = text == "A young dog" && asked[text]++ == 0;
        day.answer(wrong ? "cub" : Answers.at(text), Answers.at(text));
    }
    ASSERT_TRUE(day.heard(" Press any key. "));
    day.run->key("space");
    ASSERT_TRUE(day.heard("Main menu, English English "));
    std::string results = fileContents(day.run->programFolder() + "/Animals.edr");
    day.stop();

    day.startOn(FirstDay + 1);
    day.run->key("F3");
    EXPECT_TRUE(day.heard("Animals: 3 records, 0 learnt, 1 due today, 0 never asked. In the last seven days 3 answers, "
                          "67 percent right the first time. "));
    // The page: yesterday's bar of three answers, two of them right the first time, and no other.
    std::this_thread::sleep_for(300ms);
    Screenshot page = day.run->screenshot();
    auto area = testfiles::chartArea(page.width, page.height);
    auto middle = [&](int bar) { return (testfiles::dayBar(area, bar, 1, 1).left + testfiles::dayBar(area, bar, 1, 1).right) / 2; };
    auto rightTop = testfiles::dayBar(area, 28, 2, 3).top;
    EXPECT_EQ(page.at(middle(28), area.top + 5), testfiles::AnsweredColour);
    EXPECT_EQ(page.at(middle(28), rightTop - 5), testfiles::AnsweredColour);
    EXPECT_EQ(page.at(middle(28), rightTop + 5), testfiles::RightColour);
    EXPECT_EQ(page.at(middle(28), area.bottom - 2), testfiles::RightColour);
    for (int bar : {0, 27, 29}) EXPECT_EQ(page.at(middle(bar), area.bottom - 2), 0u) << bar;
    EXPECT_EQ(page.at(600, 20), 0x101010u) << "the title bar";
    day.run->key("space");
    EXPECT_TRUE(day.heard("Animals"));
    std::this_thread::sleep_for(300ms);
    Screenshot browser = day.run->screenshot();
    int highlight = 0;
    for (int y = 72; y < 88; ++y)
        for (int x = 50; x < 100; ++x) highlight += browser.at(x, y) == 0x00FFFFu;
    EXPECT_GT(highlight, 100) << "the browser's highlight again";

    day.run->key("F4");
    ASSERT_TRUE(day.heard("1 records are due in 1 files. "));
    EXPECT_EQ(day.nextQuestion(), "A young dog");
    day.answer("pup", "pup");
    EXPECT_TRUE(day.run->waitForLine(day.from, [](const std::string& line) {
        return line.find("1Questions. 0Mistakes made. ") != std::string::npos;
    }, 10s)) << "a summary of the one record";
    EXPECT_EQ(fileContents(day.run->programFolder() + "/Animals.edr"), results) << "the review keeps no results";
    auto kept = progress::History(day.run->programFolder()).answers();
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept.back().Question, "A young dog");
    EXPECT_EQ(kept.back().File, "Animals");
    EXPECT_EQ(kept.back().Time, std::stoll(noonOf(FirstDay + 1)));
}

}  // namespace
