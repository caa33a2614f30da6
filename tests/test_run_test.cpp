// A running English-English test in this process: the real form on a headless window with the
// real voxhost, keys injected through the window, the questions heard read from the speech
// server's journal, the results file read back from disk.
#include "parlomat/shell/key_router.h"
#include "parlomat/testfiles/rules/file_access.h"
#include "parlomat/testruns/screens/begin_run.h"
#include "parlomat/testruns/screens/run_end.h"
#include "platform/dialogs.h"
#include "platform/keymap.h"
#include "parlomat/progress/clock.h"
#include "parlomat/progress/history.h"
#include "tests/support/colour_count.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/shell_fixture.h"
#include "tests/support/speech_journal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <set>
#include <thread>

using namespace keymap;
using namespace ui;
using testing_support::today;
using testing_support::ShellRun;
namespace fs = std::filesystem;

namespace {

using testing_support::countColour;

// The speech journal starts each line with the voice index and a space. SetUp gives English voice
// 1 the index 0 and voice 2 the index 1, so "0 pup" is a spoken answer and "1 A young dog" a
// question.
constexpr const char* Voice1 = "0";
constexpr const char* Voice2 = "1";

struct Record {
    std::string question;
    std::string answer;
};

// Builds the bytes of a test file: a description line, a count line, then for each record the
// question, the answer and two empty lines. One dog gives "One dog\r\n1\r\nA young
// dog\r\npup\r\n\r\n\r\n". The count comes from the vector, so it cannot disagree with the
// records.
std::string endFile(const std::string& description, const std::vector<Record>& records) {
    std::string bytes = description + "\r\n" + std::to_string(records.size()) + "\r\n";
    for (const Record& r : records) bytes += r.question + "\r\n" + r.answer + "\r\n\r\n\r\n";
    return bytes;
}

// The questions must differ from each other, because answerTo finds the answer by the question's
// text.
const std::vector<Record> Animals = {{"A young cat", "kit"}, {"A young dog", "pup"}, {"A young owl", "owlet"}};

// Drives one form through whole runs. SetUp sets again the fields that tests change freely (blind
// mode, voice indices, caret phase), so a test need not put them back itself. Other state that a
// test changes, such as form.progress, is not covered here.
class TestRun : public testing_support::SharedShellSuite<> {
protected:

    void SetUp() override {
        form.options.settings.BlindMode = true;
        form.speech.EnglishVoice1.voiceIndex = 0;
        form.speech.EnglishVoice2.voiceIndex = 1;
        form.CaretPhase = false;
    }
    // Puts the form back on a menu whatever stage the test stopped in, also after a failed ASSERT.
    void TearDown() override {
        form.ScreenMode = ModeHelp;
        form.ScreenStage = StageMenu;
    }

    fs::path folder() const { return run->folder.path / "program"; }

    // What the browser does on Enter: the file loaded, the run told where it came from, begun.
    void open(const std::string& name, const std::string& bytes, bool saveResults = true) {
        fs::path path = folder() / (name + ".end");
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before LoadEndFile reads them. Binary mode keeps the \r\n pairs as written.
        std::ofstream(path, std::ios::binary) << bytes;
        form.ScreenMode = ModeEnglishEnglish;
        form.ScreenStage = StageOpen;
        testfiles::ResetTestFile(form.TestFile);
        // A failed ASSERT returns from open only, not from the test that called it; the test then
        // goes on without a run having begun.
        ASSERT_TRUE(testfiles::LoadEndFile(path, form.TestFile).ok());
        testfiles::HeaderRead header = testfiles::ReadEndHeader(path);
        // The results path is derived from the test file's path, so the results land beside it:
        // Retest.end goes with Retest.edr.
        form.run.File = {name, testfiles::ResultsPathFor(path.string(), testfiles::EndResultsExtension),
                         header.header.HeaderDescription, header.header.HeaderRecordCount};
        form.run.SaveResultsOnEnd = saveResults;
        run->newSpeech();  // what the set-up said is not the run's
        testruns::BeginRun(form);
    }

    void press(int key, window::ShiftState shift = {}) {
        run->press(key, shift);
    }
    void type(const std::string& text) {
        // Keys go in as key codes, and a letter's code is its capital: 'd' becomes 'D'. Small and
        // capital letters therefore send the same key with the same default shift state; other
        // characters are passed on as they are.
        for (char c : text) press(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }

    // The journal lines since the last look, as "voice text".
    std::vector<std::string> newSpeech() { return run->newSpeech(); }
    std::vector<std::string> spokenAfter(int key) { return run->speechAfter(key); }
    // The question heard last, with English voice 2.
    std::string lastQuestion(const std::vector<std::string>& speech) {
        // Searches from the end, because verdicts and other lines of voice 1 may stand around the
        // question. rfind with position 0 only tests the start of the line, and substr(2) drops
        // the one-digit index and the space: "1 A young dog" gives "A young dog".
        for (auto it = speech.rbegin(); it != speech.rend(); ++it)
            if (it->rfind(std::string(Voice2) + " ", 0) == 0) return it->substr(2);
        // Matches no record, so answerTo reports it as a failure instead of a test typing a stale
        // answer.
        return "(no question)";
    }
    std::string answerTo(const std::vector<Record>& records, const std::string& question) {
        for (const Record& r : records)
            if (r.question == question) return r.answer;
        // ASSERT cannot be used in a function that returns a value. The failure is recorded and an
        // empty answer returned, so the calling loop goes on until its own limit.
        ADD_FAILURE() << "asked something that is not in the test: " << question;
        return {};
    }

    // Read from the form each time, so it follows a test that points the run at another path after
    // open.
    std::string resultsPath() const { return form.run.File.ResultsPath; }
};

// Away from the turn of a minute, so that a run measured in minutes is not cut by it.
void clearOfMinuteTurn() {
    // From second 50 on it waits until about second 1 of the next minute: at 52 it sleeps 61 - 52
    // = 9 seconds. Earlier than that it returns at once, with more than ten seconds left for the
    // run.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    if (local.tm_sec >= 50) std::this_thread::sleep_for(std::chrono::seconds(61 - local.tm_sec));
}

TEST_F(TestRun, ThreeRecordsAnsweredRightAskThreeQuestionsThenTheSummaryAndTheResults) {
    clearOfMinuteTurn();
    form.options.settings.BlindMode = false;  // no key names: only questions and answers are heard
    open("Animals", endFile("Young animals", Animals));
    EXPECT_EQ(form.ScreenStage, StageRun);
    std::vector<std::string> questions;
    // Three right answers need three rounds. The limit of 5 lets a run that never reaches the
    // summary fail below instead of looping for ever.
    for (int asked = 0; asked < 5 && form.ScreenStage != StageFinished; ++asked) {
        // The order of the questions is not assumed: what was heard decides what is typed. Each
        // newSpeech call also consumes the lines, so this one holds only what was said since the
        // last verdict.
        std::string question = lastQuestion(newSpeech());
        questions.push_back(question);
        std::string answer = answerTo(Animals, question);
        type(answer);
        EXPECT_EQ(form.run.EntryBuffer, answer);
        press(VK_RETURN);
        EXPECT_EQ(form.ScreenStage, StageCorrect) << question;
        EXPECT_EQ(newSpeech(), std::vector<std::string>{std::string(Voice1) + " " + answer});
        // The first Enter judges the answer, this second one leaves the verdict for the next
        // question or, after the last record, for the summary.
        press(VK_RETURN);
    }
    ASSERT_EQ(questions.size(), 3u);
    // All three pairs are compared, so no record was asked twice and, with three questions in all,
    // none was left out.
    EXPECT_NE(questions[0], questions[1]);
    EXPECT_NE(questions[1], questions[2]);
    EXPECT_NE(questions[0], questions[2]);
    EXPECT_EQ(form.ScreenStage, StageFinished);
    EXPECT_EQ(newSpeech(), std::vector<std::string>{std::string(Voice1) +
                                                    " End test. 3Questions. 0Mistakes made.  Test lasted for 0 "
                                                    "minute. Press any key. "});
    // The file holds the number of records with mistakes, the minutes taken, the date lines from
    // today(), and then one mistake count for each record in file order.
    EXPECT_EQ(testing_support::fileContents(resultsPath()), "0\r\n0\r\n" + today() + "0\r\n0\r\n0\r\n");
    EXPECT_TRUE(form.run.EntryBuffer.empty());
    press('X');  // any key leaves the summary without a word, and the key is not the menu's
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_EQ(form.ScreenMode, ModeEnglishEnglish);
    EXPECT_TRUE(newSpeech().empty());
    EXPECT_EQ(form.TestFile.RecordCount, 0);  // reset once the menu is back
}

TEST_F(TestRun, WrongAnswersComeBackAndAreCountedInTheResults) {
    clearOfMinuteTurn();
    form.options.settings.BlindMode = false;
    const std::vector<Record> one = {{"A young dog", "pup"}};
    open("Dog", endFile("One dog", one));
    // Each round must hear the same question again, since the only record stays unanswered until
    // it is judged right.
    for (std::string wrong : {"cat", "kit"}) {
        EXPECT_EQ(lastQuestion(newSpeech()), "A young dog");
        type(wrong);
        press(VK_RETURN);
        EXPECT_EQ(form.ScreenStage, StageMistake);
        // After a wrong answer voice 1 says the right one, not what was typed.
        EXPECT_EQ(newSpeech(), std::vector<std::string>{std::string(Voice1) + " pup"});
        press(VK_RETURN);
        EXPECT_EQ(form.ScreenStage, StageRun) << "a wrong answer leaves the record in the run";
        EXPECT_TRUE(form.run.EntryBuffer.empty());
    }
    EXPECT_EQ(lastQuestion(newSpeech()), "A young dog");
    type("Pup.");
    press(VK_RETURN);
    EXPECT_EQ(form.ScreenStage, StageCorrect);
    press(VK_RETURN);
    EXPECT_EQ(form.ScreenStage, StageFinished);
    // Records are counted from 1, so the only record is at index 1. Its count is 2 for two wrong
    // answers, while the summary says 1 because it counts records with mistakes.
    EXPECT_EQ(form.TestFile.Mistakes[1], 2);
    EXPECT_EQ(newSpeech().back(),
              std::string(Voice1) + " End test. 1Questions. 1Mistakes made.  Test lasted for 0 minute. Press any key. ");
    // The first line is the one record that had mistakes, the last line its two wrong answers.
    EXPECT_EQ(testing_support::fileContents(resultsPath()), "1\r\n0\r\n" + today() + "2\r\n");
}

TEST_F(TestRun, MistakesStopAt255) {
    form.options.settings.BlindMode = false;
    form.speech.EnglishVoice1.voiceIndex = -1;  // silent, and so without verdict sounds: quick
    form.speech.EnglishVoice2.voiceIndex = -1;
    open("Dog", endFile("One dog", {{"A young dog", "pup"}}));
    // Starts near the limit to save presses. Five wrong answers bring 250 to 255 and the other
    // three must leave it there; a count that wrapped as a byte would end at 258 - 256 = 2.
    form.TestFile.Mistakes[1] = 250;
    for (int wrong = 0; wrong < 8; ++wrong) {
        press(VK_RETURN);  // an empty answer is wrong
        EXPECT_EQ(form.ScreenStage, StageMistake);
        press(VK_RETURN);
    }
    EXPECT_EQ(form.TestFile.Mistakes[1], 255);
    press(VK_ESCAPE);
}

TEST_F(TestRun, ReviewOfAWrongAnswerLetterByLetter) {
    open("Dog", endFile("One dog", {{"A young dog", "dog"}}));
    // Drops the spoken question, so that the next look holds only the key names.
    newSpeech();
    type("dgo");
    EXPECT_EQ(newSpeech(), (std::vector<std::string>{"0 d", "0 g", "0 o"}));  // each key named
    press(VK_RETURN);
    EXPECT_EQ(newSpeech(), std::vector<std::string>{"0 dog"});
    // The rows are one continuous walk: each result depends on where the earlier keys left the
    // cursors, so rows cannot be reordered or removed alone. The entered "dgo" and the correct
    // "dog" have a cursor each, and Up and Down switch between them.
    const std::pair<int, std::vector<std::string>> walk[] = {
        {VK_DOWN, {"0 Correct answer. d"}},
        {VK_RIGHT, {"0 o"}},
        {VK_RIGHT, {"0 g"}},
        {VK_RIGHT, {"0 g"}},  // at the end: the edge sound and the last letter again
        {VK_F3, {"0 dog"}},
        {VK_DOWN, {}},  // already on the correct answer
        {VK_UP, {"0 Entered answer. d"}},
        {VK_RIGHT, {"0 g"}},
        {VK_END, {"0 o"}},
        {VK_HOME, {"0 d"}},
        {VK_LEFT, {"0 d"}},  // at the start: the edge sound and the first letter again
        {VK_F4, {"0 d g o "}},
        {VK_DOWN, {"0 g"}},  // the correct answer's cursor stayed where it was
    };
    for (const auto& [key, spoken] : walk) EXPECT_EQ(spokenAfter(key), spoken) << "key " << key;
    EXPECT_EQ(form.ScreenStage, StageMistake) << "the review keys are not consumed and change no stage";
    press(VK_ESCAPE);
}

TEST_F(TestRun, ReviewOfAnEmptyAnswer) {
    open("Dog", endFile("One dog", {{"A young dog", "dog"}}));
    press(VK_RETURN);
    EXPECT_EQ(form.ScreenStage, StageMistake);
    // With nothing entered, End, Right, F3 and F4 give only the message, while Home and Left first
    // speak a blank in place of a letter. Down still reaches the correct answer, and Up then names
    // the entered one with no letter after it.
    const std::pair<int, std::vector<std::string>> walk[] = {
        {VK_UP, {}},  // the review starts on the entered answer: only the sound
        {VK_END, {"0 no answer has been given!"}},
        {VK_F3, {"0 no answer has been given!"}},
        {VK_F4, {"0 no answer has been given!"}},
        {VK_RIGHT, {"0 no answer has been given!"}},
        {VK_HOME, {"0  ", "0 no answer has been given!"}},
        {VK_LEFT, {"0  ", "0 no answer has been given!"}},
        {VK_DOWN, {"0 Correct answer. d"}},
        {VK_UP, {"0 Entered answer. "}},
    };
    for (const auto& [key, spoken] : walk) EXPECT_EQ(spokenAfter(key), spoken) << "key " << key;
    press(VK_ESCAPE);
}

TEST_F(TestRun, InformationKeys) {
    std::vector<Record> ten;
    for (int i = 1; i <= 10; ++i) {
        std::string number = std::to_string(i);
        ten.push_back({std::string("Question ").append(number), std::string("a").append(number)});
    }
    open("Ten", endFile("Ten questions", ten));
    // Marked by hand instead of answering: three of ten are answered, so F2 must say 7 remaining.
    for (int r : {2, 5, 9}) form.TestFile.Answered[static_cast<std::size_t>(r)] = true;
    // Set by hand because the run chooses its own record; the question text that F2 adds is then
    // known to be "Question 4".
    form.run.CurrentRecord = 4;
    EXPECT_EQ(spokenAfter(VK_F2),
              std::vector<std::string>{"0 7Questions remaining, 3questions have been answered. Question 4"});
    type("ab");
    EXPECT_EQ(spokenAfter(VK_F3), std::vector<std::string>{"0 ab"});
    EXPECT_EQ(spokenAfter(VK_F4), std::vector<std::string>{"0 a b "});
    EXPECT_EQ(spokenAfter(VK_F1),
              std::vector<std::string>{
                  "0 During the test. Type using keyboard and press enter. Function three or four to read or spell "
                  "the entering text. Mistaken answer can be spelled using cursor arrows. Press F 2 for information "
                  "about the test, number of questions remaining. "});
    // "ab" is not the "a4" of record 4, so this leads to the mistake stage, where F2 gives the
    // same counts but no longer the question.
    press(VK_RETURN);
    EXPECT_EQ(form.ScreenStage, StageMistake);
    EXPECT_EQ(spokenAfter(VK_F2), std::vector<std::string>{"0 7Questions remaining, 3questions have been answered. "});
    form.options.settings.BlindMode = false;  // sighted: the information keys are quiet
    EXPECT_TRUE(spokenAfter(VK_F2).empty());
    press(VK_ESCAPE);
}

TEST_F(TestRun, EscapeAbandonsTheRunAndStoresNothing) {
    open("Escape", endFile("Left early", Animals));
    newSpeech();
    // Set by hand, so that the check below shows Escape clearing the loaded test's state and not
    // merely a flag that was never set.
    form.TestFile.Answered[1] = true;
    type("k");
    press(VK_ESCAPE);
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_EQ(form.ScreenMode, ModeEnglishEnglish);
    EXPECT_TRUE(form.run.EntryBuffer.empty());
    EXPECT_FALSE(form.TestFile.Answered[1]);
    // Only the typed key and the menu's name are heard: the summary is skipped altogether.
    EXPECT_EQ(newSpeech(), (std::vector<std::string>{"0 k", "0 Main menu, English English "}));
    // open left SaveResultsOnEnd on, so the file is missing because of Escape and not because
    // saving was turned off.
    EXPECT_FALSE(fs::exists(resultsPath()));
}

TEST_F(TestRun, TheAnswerStopsAtFiftyCharactersAndEnterStillJudges) {
    form.options.settings.BlindMode = false;
    open("Long", endFile("A long answer", {{"Fifty", std::string(50, 'x')}}));
    type(std::string(50, 'x'));
    // Both keys come after the fiftieth character and are dropped. The next Backspace therefore
    // removes an x, leaving 49, and one more x makes the answer complete again.
    type("y ");
    EXPECT_EQ(form.run.EntryBuffer, std::string(50, 'x'));
    press(VK_BACK);
    EXPECT_EQ(form.run.EntryBuffer.size(), 49u);
    type("x");
    press(VK_RETURN);
    EXPECT_EQ(form.ScreenStage, StageCorrect);
    press(VK_ESCAPE);
}

TEST_F(TestRun, ARetestLeavesTheStoredResultsAsTheyWere) {
    form.options.settings.BlindMode = false;
    const std::string stored = "2\r\n7\r\n2026\r\n1\r\n2\r\n1\r\n0\r\n3\r\n";
    // Written before the run, under the name that the run's own results would get, so that any
    // write at the end would show as a difference.
    std::ofstream(folder() / "Retest.edr", std::ios::binary) << stored;
    open("Retest", endFile("Again", Animals), false);
    std::set<std::string> missedOnce;  // the cat and the owl are answered wrongly the first time
    // Three first answers and two repeats make five questions; the limit of 6 leaves one spare.
    for (int asked = 0; asked < 6 && form.ScreenStage != StageFinished; ++asked) {
        std::string question = lastQuestion(newSpeech());
        // insert returns true in second only when the question is new to the set, so the cat and
        // the owl are missed once each and answered rightly when they come back.
        bool miss = question != "A young dog" && missedOnce.insert(question).second;
        type(miss ? "wrong" : answerTo(Animals, question));
        press(VK_RETURN);
        press(VK_RETURN);
    }
    ASSERT_EQ(form.ScreenStage, StageFinished);
    EXPECT_NE(newSpeech().back().find(" 2Mistakes made. "), std::string::npos);
    // Leaving the summary is also a moment when results are written, so the file is compared only
    // after this key.
    press(VK_RETURN);
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_EQ(testing_support::fileContents(folder() / "Retest.edr"), stored);
}

TEST_F(TestRun, TheSummaryKeyWritesTheResultsAgainWithTheLongerTime) {
    form.options.settings.BlindMode = false;
    clearOfMinuteTurn();
    open("Again", endFile("Twice written", {{"A young cat", "kit"}}));
    // Moves the start back instead of waiting. The subtraction is done in int, hence the cast to
    // the field's type.
    form.run.StartMinute = static_cast<std::uint16_t>(form.run.StartMinute - 3);  // began three minutes ago
    type("kit");
    press(VK_RETURN);
    press(VK_RETURN);
    ASSERT_EQ(form.ScreenStage, StageFinished);
    // The second line holds the three minutes.
    EXPECT_EQ(testing_support::fileContents(resultsPath()), "0\r\n3\r\n" + today() + "0\r\n");
    // The time is worked out afresh at each write: 3 + 2 gives 5 minutes. The check that follows
    // compares the whole file, so the second write must replace the first and not add to it.
    form.run.StartMinute = static_cast<std::uint16_t>(form.run.StartMinute - 2);  // two more on the summary
    press(VK_SPACE);
    EXPECT_EQ(testing_support::fileContents(resultsPath()), "0\r\n5\r\n" + today() + "0\r\n");
}

// The box says what failed and what the keys do; Enter tries again, Escape goes on without
// saving, and nothing ends the program.
TEST_F(TestRun, AResultsFileThatCannotBeWrittenIsToldAndTriedAgainOnEnter) {
    form.options.settings.BlindMode = false;
    open("Unwritable", endFile("Nowhere to store", {{"A young cat", "kit"}}));
    // Changed after open, which had set a path that can be written. The missing folder makes the
    // write fail.
    form.run.File.ResultsPath = (folder() / "no-such-folder" / "Unwritable.edr").string();
    type("kit");
    press(VK_RETURN);
    // The window's list may already hold boxes, so only the growth from this count is checked.
    std::size_t dialogs = dialogs::shownDialogs(*run->window).size();
    // Turned on only now, so that the box is read aloud, and the journal is emptied to hold little
    // besides it.
    form.options.settings.BlindMode = true;
    newSpeech();
    // One Enter means one more attempt, so there are two failed writes and two boxes.
    dialogs::setTryAgainAnswers(*run->window, 1);  // Enter once, then Escape
    press(VK_RETURN);  // the last record: the run ends and the write fails twice
    EXPECT_EQ(form.ScreenStage, StageFinished);
    const auto& shown = dialogs::shownDialogs(*run->window);
    ASSERT_EQ(shown.size(), dialogs + 2);
    std::string failed = "The results could not be saved in " + resultsPath() + ": No such file or directory. ";
    EXPECT_EQ(shown.back(), failed + "\nPress enter to try again, or escape to go on without saving. ");
    std::string spoken;
    // Cuts the voice index and its space from each line. A line without a space stays whole,
    // because npos + 1 is 0.
    for (const auto& line : newSpeech()) spoken += line.substr(line.find(' ') + 1);  // the pieces, joined
    EXPECT_NE(spoken.find(failed + "Press enter to try again, or escape to go on without saving. "), std::string::npos)
        << spoken;
    // The path is unchanged; only the folder it needs now exists, so the write made on leaving the
    // summary succeeds without a third box.
    std::filesystem::create_directory(folder() / "no-such-folder");
    EXPECT_TRUE(testruns::SummaryKey(form, VK_SPACE, {}));  // the second write goes through
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_TRUE(std::filesystem::exists(resultsPath()));
    EXPECT_EQ(dialogs::shownDialogs(*run->window).size(), dialogs + 2);
}

// The screens, read back from the window's picture.
TEST_F(TestRun, TheTestScreenShowsTheVerdictTheCaretAndTheRepeatColour) {
    form.options.settings.BlindMode = false;
    open("Screen", endFile("Screen", {{"A young cat", "kit"}}));
    const canvas::Color teal = canvas::clTeal, blue = canvas::rgb(16, 16, 164), green = canvas::rgb(32, 255, 128);
    // The areas are left, top, right, bottom in window pixels. The title bar area has 300 x 40 =
    // 12000 pixels and the question box 1280 x 40 = 51200, so the limits of 5000 and 40000 leave
    // room for the text drawn on them.
    const canvas::Rect caretArea{20, 262, 60, 300}, titleBar{300, 15, 600, 55}, questionBox{0, 160, 1280, 200};
    // The tests set the phase themselves and paint at once, so they need not wait for a blink.
    form.CaretPhase = true;
    PaintScreen(form);
    EXPECT_GT(countColour(run->screen(), titleBar, teal, 8), 5000);
    EXPECT_GT(countColour(run->screen(), questionBox, blue, 8), 40000);
    EXPECT_GT(countColour(run->screen(), caretArea, canvas::clWhite, 60), 20) << "the caret";
    form.CaretPhase = false;
    PaintScreen(form);
    EXPECT_EQ(countColour(run->screen(), caretArea, canvas::clWhite, 60), 0) << "the caret blinks";
    type("cat");
    press(VK_RETURN);
    form.CaretPhase = true;
    PaintScreen(form);
    // The title bar carries the verdict: teal while answering, light red after a mistake, light
    // green after a right answer.
    EXPECT_GT(countColour(run->screen(), titleBar, canvas::rgb(255, 128, 128), 8), 5000);
    EXPECT_GT(countColour(run->screen(), questionBox, blue, 8), 40000) << "blue while the first mistake is reviewed";
    EXPECT_GT(countColour(run->screen(), {20, 500, 200, 550}, canvas::clWhite, 60), 50) << "the correct answer";
    press(VK_RETURN);
    PaintScreen(form);
    EXPECT_GT(countColour(run->screen(), questionBox, green, 8), 40000) << "green when it comes back";
    type("kit");
    press(VK_RETURN);
    PaintScreen(form);
    EXPECT_GT(countColour(run->screen(), titleBar, canvas::rgb(128, 255, 128), 8), 5000);
    EXPECT_EQ(countColour(run->screen(), {20, 250, 200, 300}, canvas::clRed, 60), 0);
    press(VK_ESCAPE);
}

// A typed key shows only the answer's lines; the window then shows what a whole repaint shows,
// also after the answer has broken onto its second line and come back.
TEST_F(TestRun, TypedKeysShownAloneLeaveTheWholeRepaintsPicture) {
    form.options.settings.BlindMode = false;
    open("Lines", endFile("Lines", {{"A young cat", "kit"}}));
    form.CaretPhase = true;
    PaintScreen(form);
    run->markScreen();
    press('K');
    EXPECT_TRUE(run->repainted());
    // The corner lies outside the answer's lines, so it must still have the mark's colour; a whole
    // repaint would have covered it.
    EXPECT_EQ(canvas::pixel(run->screen(), 1, 1), 0xFF00FFu) << "only the answer's lines are shown again";
    PaintScreen(form);  // the whole picture again
    // The buffer goes from "k" to "kitten", and two Backspaces leave "kitt".
    type("itten");
    press(VK_BACK);
    press(VK_BACK);
    EXPECT_EQ(run->differingFromWholeRepaint(), 0);
    // 4 + 45 = 49 characters, just under the limit of fifty, so every W is taken and the answer
    // needs two lines.
    type(std::string(45, 'W'));
    EXPECT_EQ(run->differingFromWholeRepaint(), 0) << "on two lines";
    // 49 - 30 = 19 characters, so the second line has to be cleared away again.
    for (int i = 0; i < 30; ++i) press(VK_BACK);
    form.CaretPhase = false;
    type("g");
    EXPECT_EQ(run->differingFromWholeRepaint(), 0) << "back on one line";
    // A whole repaint sends the lines shown alone again, even where it draws what the whole
    // picture before them showed.
    PaintScreen(form);
    std::string shownWhole = form.run.EntryBuffer;
    press('K');
    // The text is put back without a key, so the next whole picture equals the previous whole one
    // while the window still shows the extra letter. Comparing only those two pictures would leave
    // that letter standing.
    form.run.EntryBuffer = shownWhole;
    PaintScreen(form);
    EXPECT_EQ(run->differingFromWholeRepaint(), 0) << "after a whole repaint";
    press(VK_ESCAPE);
}

// The panel is drawn over what the screen showed before, corners included.
TEST_F(TestRun, NothingOfThePreviousPictureShowsThrough) {
    form.options.settings.BlindMode = false;
    open("Cover", endFile("Cover", {{"A young cat", "kit"}}));
    const canvas::Color magenta = 0xFF00FF;
    auto& bitmap = form.BackBuffer;
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, magenta};
    // Fills the back buffer with a colour the screen does not use, so whatever PaintScreen leaves
    // undrawn shows up in the window.
    canvas::fillRect(bitmap, {0, 0, canvas::width(bitmap), canvas::height(bitmap)});
    PaintScreen(form);
    const auto& screen = run->screen();
    int w = canvas::width(screen), h = canvas::height(screen);
    EXPECT_EQ(countColour(screen, {0, 0, w, h}, magenta, 100), 0);
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_EQ(canvas::pixel(screen, x, y), canvas::clBlack) << x << "," << y;
    EXPECT_TRUE(testing_support::colourNear(canvas::pixel(screen, w / 2, h - 100), canvas::rgb(8, 8, 128), 4));
    press(VK_ESCAPE);
}

TEST_F(TestRun, ALongQuestionIsBrokenOntoTwoLinesFromTheLeft) {
    form.options.settings.BlindMode = false;
    // The phrase has 23 characters and is added until there are at least 120: six times, 138
    // characters.
    std::string longQuestion;
    while (longQuestion.size() < 120) longQuestion += "a rather long question ";
    open("Long", endFile("Long", {{longQuestion, "kit"}, {"Short", "kit"}}));
    // Chosen by hand, since the run may have begun with the other record.
    form.run.CurrentRecord = 1;
    PaintScreen(form);
    const canvas::Color white = canvas::clWhite;
    EXPECT_GT(countColour(run->screen(), {20, 95, 60, 140}, white, 60), 20) << "the first line starts at x 20";
    EXPECT_GT(countColour(run->screen(), {20, 155, 200, 200}, white, 60), 20) << "the second line";
    form.run.CurrentRecord = 2;
    PaintScreen(form);
    // The area ends at x 58, just short of where the short question begins.
    EXPECT_EQ(countColour(run->screen(), {20, 95, 58, 140}, white, 60), 0) << "a short question starts at x 60";
    EXPECT_EQ(countColour(run->screen(), {20, 155, 200, 200}, white, 60), 0);
    press(VK_ESCAPE);
}

TEST_F(TestRun, TheReviewMarkerStandsUnderTheReviewedLetter) {
    open("Marker", endFile("Marker", {{"A young dog", "dog"}}));
    type("dgo");
    press(VK_RETURN);
    press(VK_DOWN);
    press(VK_RIGHT);  // the correct answer's second letter
    form.CaretPhase = true;
    PaintScreen(form);
    // Measures the letters in the font the answer is expected in, to find where the second letter
    // stands: from 20 + d to 20 + d + o. Measuring changes the back buffer's font, so the screen
    // is painted again before pixels are counted.
    auto& bitmap = form.BackBuffer;
    ui::useFont(bitmap, "times new roman", 10);
    canvas::setHeight(bitmap.canvas.font, 48);
    int d = canvas::textWidth(bitmap, std::string_view("d")), o = canvas::textWidth(bitmap, std::string_view("o"));
    PaintScreen(form);
    const canvas::Color red = canvas::rgb(255, 0, 0);
    EXPECT_GT(countColour(run->screen(), {20 + d, 500, 20 + d + o, 560}, red, 60), 10);
    // Nothing red may stand under the first letter; the 2 pixels keep the edge of the marker out
    // of the count.
    EXPECT_EQ(countColour(run->screen(), {20, 500, 20 + d - 2, 560}, red, 60), 0);
    form.CaretPhase = false;
    PaintScreen(form);
    EXPECT_EQ(countColour(run->screen(), {20, 500, 200, 560}, red, 60), 0) << "the marker blinks";
    press(VK_ESCAPE);
}

// A correct answer too long for one line: the marker of a letter on the second line stands on it.
TEST_F(TestRun, TheReviewMarkerFollowsTheAnswerOntoItsSecondLine) {
    form.options.settings.BlindMode = false;
    open("Wide", endFile("Wide", {{"Many w", std::string(50, 'w')}}));
    // An empty answer is wrong, which is the quickest way to the stage where the correct answer is
    // shown.
    press(VK_RETURN);
    form.options.settings.BlindMode = true;
    press(VK_DOWN);
    press(VK_END);
    // The cursor counts letters from 1, so End on fifty letters gives 50. Were it not there, the
    // pixel checks would look for the marker of another letter.
    ASSERT_EQ(form.run.CorrectCursor, 50);
    form.CaretPhase = true;
    PaintScreen(form);
    const canvas::Color red = canvas::rgb(255, 0, 0);
    // The first answer line's marker falls between y 500 and 558, the second's between 560 and
    // 620, so the two checks together tell the lines apart.
    EXPECT_GT(countColour(run->screen(), {20, 560, 1280, 620}, red, 60), 10);
    EXPECT_EQ(countColour(run->screen(), {20, 500, 1280, 558}, red, 60), 0);
    press(VK_ESCAPE);
}

TEST_F(TestRun, TheSummaryScreenBlinksItsPrompt) {
    form.options.settings.BlindMode = false;
    open("Summary", endFile("A test with a description", {{"A young cat", "kit"}}));
    type("kit");
    press(VK_RETURN);
    press(VK_RETURN);
    ASSERT_EQ(form.ScreenStage, StageFinished);
    // The prompt does not vanish when it blinks: it is red in one phase and white in the other, so
    // both colours are counted.
    const canvas::Rect prompt{500, 500, 780, 545};
    form.CaretPhase = true;
    PaintScreen(form);
    EXPECT_GT(countColour(run->screen(), prompt, canvas::clRed, 60), 50);
    EXPECT_GT(countColour(run->screen(), {100, 250, 300, 290}, canvas::clSilver, 40), 50) << "Questions:";
    EXPECT_GT(countColour(run->screen(), {50, 60, 300, 85}, canvas::clSilver, 40), 20) << "the description";
    form.CaretPhase = false;
    PaintScreen(form);
    EXPECT_EQ(countColour(run->screen(), prompt, canvas::clRed, 60), 0);
    EXPECT_GT(countColour(run->screen(), prompt, canvas::clWhite, 60), 50);
    press(VK_RETURN);
}

// A history of its own for one test, in a folder of its own beside the program.
fs::path freshHistory(ui::TForm1& form, const fs::path& folder) {
    fs::create_directories(folder);
    form.progress = {folder, nullptr, {}};
    return folder;
}

TEST_F(TestRun, OnlyTheFirstAnswerToEachRecordIsKeptWithItsTimeAndVerdict) {
    // Holds the clock at one value until the test ends, so that the stored time can be compared
    // exactly.
    testing_support::ScopedEnvironment now({{progress::NowVariable, "1800000000"}});
    form.options.settings.BlindMode = false;
    fs::path history = freshHistory(form, folder() / "first-answers");
    open("Dog", endFile("One dog", {{"A young dog", "pup"}, {"A young cat", "kit"}}));
    for (int asked = 0; asked < 6 && form.ScreenStage != StageFinished; ++asked) {
        std::string question = lastQuestion(newSpeech());
        // The dog is answered wrongly in the first three rounds and rightly after that. Whatever
        // the order, its first answer is wrong, and the run still ends within six rounds.
        type(question == "A young dog" && asked < 3 ? "cat" : (question == "A young dog" ? "pup" : "kit"));
        press(VK_RETURN);
        press(VK_RETURN);
    }
    ASSERT_EQ(form.ScreenStage, StageFinished);
    press(VK_RETURN);
    std::vector<progress::AnswerEntry> kept = progress::History(history).answers();
    ASSERT_EQ(kept.size(), 2u) << "the dog was asked again after its mistake; that answer is not kept";
    for (const progress::AnswerEntry& entry : kept) {
        bool dog = entry.Question == "A young dog";
        // The entry keeps the record's right answer, not the typed one: for the dog "cat" was
        // typed, yet "pup" is stored, and Right tells how it was judged.
        EXPECT_EQ(entry.Answer, dog ? "pup" : "kit");
        EXPECT_EQ(entry.Right, !dog) << entry.Question;
        EXPECT_EQ(entry.File, "Dog");
        EXPECT_EQ(entry.Kind, ModeEnglishEnglish);
        EXPECT_EQ(entry.Time, 1800000000);
        // The time taken is really measured, so it is only held between bounds.
        EXPECT_GE(entry.Milliseconds, 0);
        EXPECT_LT(entry.Milliseconds, 60000);
    }
}

TEST_F(TestRun, ADamagedHistoryIsToldOnceAndTheTestGoesOn) {
    form.options.settings.BlindMode = false;
    fs::path history = freshHistory(form, folder() / "damaged");
    const std::string damage = "not a database at all\n";
    std::ofstream(history / progress::HistoryFileName, std::ios::binary) << damage;
    open("Animals", endFile("Young animals", Animals));
    int told = 0;
    // Every answer is right the first time, so three rounds end the run.
    for (int asked = 0; asked < 3; ++asked) {
        type(answerTo(Animals, lastQuestion(newSpeech())));
        press(VK_RETURN);
        // The comparison adds 1 for each line that is the message. The journal is read before
        // Enter for the question and again after it, so the message is looked for only in what
        // judging the answer made the program say.
        for (const std::string& line : newSpeech()) told += line == std::string(Voice1) + " " + progress::HistoryUnreadable;
        press(VK_RETURN);
    }
    EXPECT_EQ(told, 1) << "three first answers, each not kept";
    EXPECT_EQ(form.ScreenStage, StageFinished);
    press(VK_RETURN);
    // The file must still have the same bytes: it is neither repaired nor replaced by a new
    // history.
    EXPECT_EQ(testing_support::fileContents(history / progress::HistoryFileName), damage);
    // Takes the form off the damaged folder, so later tests do not hear its message.
    form.progress = {};
}

}  // namespace
