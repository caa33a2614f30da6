// The native-English, listening and English-native kinds running in this process: the real form
// on a headless window with the real voxhost, the test files written to disk and loaded by the
// real loaders, keys injected through the window (native answers through the memo with the
// file's keyboard layout), what was said read from the speech server's journal.
#include "parlomat/options/rules/keyboard_layouts.h"
#include "parlomat/testfiles/rules/file_access.h"
#include "parlomat/testruns/screens/begin_run.h"
#include "platform/codepage.h"
#include "platform/keyboard.h"
#include "platform/keymap.h"
#include "tests/support/colour_count.h"
#include "tests/support/disk_audio.h"
#include "tests/support/shell_fixture.h"
#include "tests/support/speech_journal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

using namespace keymap;
using namespace ui;
using testing_support::ShellRun;
namespace fs = std::filesystem;

namespace {

using testing_support::countColour;

constexpr std::uint8_t Russian = 105;  // its first layout is "00000419"
constexpr std::uint8_t CyrillicCharset = 204;
// The native-English kind speaks the name of every key, also of one without a name: an empty
// text with English voice 1, as the journal shows it.
constexpr const char* Unnamed = "0  ";

struct Record {
    std::u16string native;  // the native question (for listening files: unused)
    std::string answer;     // the first answer, or the listening word
};

// A test calls open(), which writes a file, loads it into the form and begins the run; press() and
// type() then send keys, and the checks compare the form's state and the journal lines.
// newSpeech() returns what was said since the last call, so a test calls it once without looking
// at the result to drop lines it does not care about. SetUp() and TearDown() put back the
// settings, voices and screen that a test may have changed.
class KindRun : public testing_support::SharedShellSuite<> {
protected:

    void SetUp() override {
        form.options.settings.BlindMode = true;
        // The three indexes differ because the journal begins each line with the number of the
        // voice: "0 dog" is English voice 1, "1 dog" English voice 2 and "2 pies" the native
        // voice.
        form.speech.EnglishVoice1.voiceIndex = 0;
        form.speech.EnglishVoice2.voiceIndex = 1;
        form.speech.NativeVoice.voiceIndex = 2;
        form.CaretPhase = false;
    }
    void TearDown() override {
        // A run that is still open is left by Escape, so that the form does its own leaving, such
        // as closing the memo and bringing the English layout back, before the fields below are
        // set by hand.
        if (form.ScreenStage != StageMenu) press(VK_ESCAPE);
        form.ScreenMode = ModeHelp;
        form.ScreenStage = StageMenu;
    }

    fs::path folder() const { return run->folder.path / "program"; }

    // A test file of the kind written with the real writers; ".ntd" files made with Russian.
    // English-English files get questions of their own.
    fs::path write(int mode, const std::string& name, const std::vector<Record>& records) {
        testfiles::TestFile file;
        file.Description = "A test of " + name;
        file.RecordCount = static_cast<std::uint8_t>(records.size());
        // The vector starts at 0 and the file's records at 1, so records[0] becomes record 1.
        for (std::size_t r = 1; r <= records.size(); ++r) {
            file.NativeQuestions[r] = records[r - 1].native;
            file.Answers[1][r] = records[r - 1].answer;
        }
        if (mode == ModeEnglishEnglish) {
            for (std::size_t r = 1; r <= records.size(); ++r) file.Questions[r] = "Question " + std::to_string(r);
            fs::path path = folder() / (name + ".end");
            EXPECT_TRUE(testfiles::SaveEndFile(path, file).ok());
            return path;
        }
        if (mode == ModeListening) {
            fs::path path = folder() / (name + ".lew");
            EXPECT_TRUE(testfiles::SaveLewFile(path, file).ok());
            return path;
        }
        fs::path path = folder() / (name + ".ntd");
        // Both kinds with native questions share this format. The charset stands before the layout
        // number, and the layout is the one the English-native kind types with.
        EXPECT_TRUE(testfiles::SaveNtdFile(path, file, {CyrillicCharset, Russian, 0}).ok());
        return path;
    }

    // Loads straight into the form's own TestFile, the one the run works on; the reader has to
    // match the format that write() chose for the mode.
    testfiles::FileOutcome load(int mode, const fs::path& path) {
        if (mode == ModeEnglishEnglish) return testfiles::LoadEndFile(path, form.TestFile);
        if (mode == ModeListening) return testfiles::LoadLewFile(path, form.TestFile);
        return testfiles::LoadNtdFile(path, form.TestFile);
    }

    // What the browser does on Enter (or Shift+Enter for a retest): the file loaded, the run
    // told where it came from, begun.
    void open(int mode, const std::string& name, const std::vector<Record>& records, bool retest = false) {
        fs::path path = write(mode, name, records);
        form.ScreenMode = mode;
        form.ScreenStage = StageOpen;
        // Also clears the mistakes and answered marks of an earlier run, which a test file does
        // not carry and so would not replace by itself.
        testfiles::ResetTestFile(form.TestFile);
        ASSERT_TRUE(load(mode, path).ok());
        testfiles::HeaderRead header = mode == ModeEnglishEnglish ? testfiles::ReadEndHeader(path)
                                       : mode == ModeListening    ? testfiles::ReadLewHeader(path)
                                                                  : testfiles::ReadNtdHeader(path);
        auto extension = mode == ModeEnglishEnglish ? testfiles::EndResultsExtension
                         : mode == ModeListening    ? testfiles::ListeningResultsExtension
                                                    : testfiles::NtdResultsExtension;
        // Filled in before the retest part, which reads the stored results through this
        // ResultsPath.
        form.run.File = {name, testfiles::ResultsPathFor(path.string(), extension), header.header.HeaderDescription,
                         header.header.HeaderRecordCount};
        if (retest) {
            // The order matters: the stored mistakes have to be in the TestFile before
            // PrepareRetest() can turn them into answered marks. It returns false when there are
            // none, so a retest needs results with at least one mistake.
            ASSERT_TRUE(testfiles::ReadResults(form.run.File.ResultsPath, form.TestFile).ok());
            ASSERT_TRUE(testfiles::PrepareRetest(form.TestFile));
        }
        form.run.SaveResultsOnEnd = !retest;
        run->newSpeech();  // what the set-up said is not the run's
        testruns::BeginRun(form);
    }

    void press(int key, window::ShiftState shift = {}) {
        run->press(key, shift);
    }
    // US key positions: letters by their key, the rest as the US keyboard has them.
    void type(const std::string& text) {
        for (char c : text) {
            bool upper = c >= 'A' && c <= 'Z';
            // The key code of a letter is its capital: 'd' is sent as 'D' without Shift, 'D' as
            // 'D' with Shift. Digits and the space are their own key codes and the full stop has a
            // special one; other punctuation is not translated here.
            int key = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c == '.' ? VK_OEM_PERIOD : c;
            press(key, {.shift = upper});
        }
    }

    std::vector<std::string> newSpeech() { return run->newSpeech(); }
    std::vector<std::string> spokenAfter(int key) { return run->speechAfter(key); }
    std::string resultsPath() const { return form.run.File.ResultsPath; }
};

// ---- asking, judging and telling ----

TEST_F(KindRun, EachKindAsksInItsOwnVoice) {
    // The text asked differs as well as the voice: the native question for the native-English
    // kind, the first answer for the other two.
    const std::pair<int, std::string> asked[] = {
        {ModeNativeEnglish, "2 pies"}, {ModeListening, "0 dog"}, {ModeEnglishNative, "1 dog"}};
    for (const auto& [mode, spoken] : asked) {
        open(mode, "Ask" + std::to_string(mode), {{u"pies", "dog"}});
        EXPECT_EQ(newSpeech(), std::vector<std::string>{spoken}) << "kind " << mode;
        EXPECT_EQ(form.ScreenStage, StageRun);
        // Back to the menu, so that the next kind starts from there and not from an open run.
        press(VK_ESCAPE);
    }
}

// Dog and dog: the listening kind counts letter case, the kinds answered in English do not.
TEST_F(KindRun, TheListeningWordMustBeTypedExactly) {
    struct Case {
        int mode;
        std::string typed;
        int stage;
    };
    // The expected word is "Dog". A full stop at the end is forgiven in the native-English kind
    // but counts as a mistake when listening, and a space inside the word is wrong even where case
    // does not matter.
    const Case cases[] = {
        {ModeListening, "dog", StageMistake}, {ModeListening, "Dog", StageCorrect},
        {ModeListening, "Dog.", StageMistake}, {ModeNativeEnglish, "dog.", StageCorrect},
        {ModeNativeEnglish, "DOG", StageCorrect}, {ModeNativeEnglish, "do g", StageMistake},
    };
    form.options.settings.BlindMode = false;
    for (const Case& c : cases) {
        open(c.mode, "Dog", {{u"pies", "Dog"}});
        type(c.typed);
        press(VK_RETURN);
        EXPECT_EQ(form.ScreenStage, c.stage) << "kind " << c.mode << " typed " << c.typed;
        press(VK_ESCAPE);
    }
}

// Checks both halves of the rule: Enter with Alt must not judge and a letter with Alt must not
// type, while Alt together with Shift lets the letter through.
TEST_F(KindRun, AltAloneHeldMakesTheNativeEnglishKindIgnoreKeys) {
    open(ModeNativeEnglish, "Alt", {{u"pies", "dog"}});
    newSpeech();
    press(VK_RETURN, {.alt = true});
    EXPECT_EQ(form.ScreenStage, StageRun) << "Alt with Enter does not judge";
    press('D', {.alt = true});
    EXPECT_TRUE(form.run.EntryBuffer.empty()) << "nor types";
    EXPECT_TRUE(newSpeech().empty());
    press('D', {.shift = true, .alt = true});  // Alt with another modifier is not Alt alone
    // The letter arrives in lower case although Shift is held with Alt.
    EXPECT_EQ(form.run.EntryBuffer, "d");
}

// The native-English kind names every key, even one without a name; its F3 and F4 use voice 2.
TEST_F(KindRun, NativeEnglishTyping) {
    open(ModeNativeEnglish, "Typing", {{u"pies", "dog"}});
    newSpeech();
    type("do");
    press('0', {.shift = true});  // a name of 16 characters
    press(VK_NUMLOCK);            // a key without a name
    EXPECT_EQ(newSpeech(), (std::vector<std::string>{"0 d", "0 o", "0 brackets closing", Unnamed}));
    EXPECT_EQ(form.run.EntryBuffer, "do)");
    // F3 has no name either, so the empty text of the key comes first and the entry follows in
    // voice 2.
    EXPECT_EQ(spokenAfter(VK_F3), (std::vector<std::string>{Unnamed, "1 do)"}));
    // Spelling puts a space after each character, the last one included, hence the blank at the
    // end.
    EXPECT_EQ(spokenAfter(VK_F4), (std::vector<std::string>{Unnamed, "1 d o ) "}));
    EXPECT_EQ(spokenAfter(VK_F2),
              (std::vector<std::string>{Unnamed, "0 1Questions remaining, 0questions have been answered. "}));
    // Three presses empty "do)", so the fourth meets an empty entry.
    for (int i = 0; i < 3; ++i) press(VK_BACK);
    newSpeech();
    press(VK_BACK);  // no edge sounds in this kind, but the key's name
    EXPECT_EQ(newSpeech(), std::vector<std::string>{"0 back space"});
    type("dog");
    press(VK_RETURN);
    EXPECT_EQ(form.ScreenStage, StageCorrect);
    // The three letters, the nameless Enter, and then the answer in voice 1 as the verdict on a
    // right word.
    EXPECT_EQ(newSpeech(), (std::vector<std::string>{"0 d", "0 o", "0 g", Unnamed, "0 dog"}));
}

TEST_F(KindRun, TheListeningKindTellsARightAnswerBySoundAloneAndSpellsAWrongOne) {
    // Both records hold the same word, so the expected speech does not depend on which of them is
    // asked first.
    open(ModeListening, "Hear", {{u"", "owl"}, {u"", "owl"}});
    type("owl");
    newSpeech();
    press(VK_RETURN);
    EXPECT_EQ(form.ScreenStage, StageCorrect);
    EXPECT_TRUE(newSpeech().empty()) << "only the verdict sound";
    press(VK_RETURN);
    EXPECT_EQ(newSpeech(), std::vector<std::string>{"0 owl"}) << "the next word, asked after the move";
    type("ow");
    newSpeech();
    press(VK_RETURN);
    EXPECT_EQ(form.ScreenStage, StageMistake);
    // The whole word, then its letters, in one utterance; the typed "ow" is not repeated.
    EXPECT_EQ(newSpeech(), std::vector<std::string>{"0 owl. o w l "});
    form.options.settings.BlindMode = false;
    press(VK_ESCAPE);
    open(ModeListening, "Hear", {{u"", "owl"}});
    newSpeech();
    type("x");
    press(VK_RETURN);
    // With blind mode off the typed "x" is not spoken either, so the unspelled word is the one
    // line.
    EXPECT_EQ(newSpeech(), std::vector<std::string>{"0 owl"}) << "spelled only in blind mode";
}

// The listening kind sounds its verdict whatever its voices; the native-English kind only when
// the native voice speaks.
TEST_F(KindRun, WhichVoiceTheVerdictSoundDependsOn) {
    form.options.settings.BlindMode = false;
    // An index of -1 leaves a voice silent. Both English voices are off in all three cases, so the
    // differing results can come from the kind and the native voice alone.
    form.speech.EnglishVoice1.voiceIndex = -1;
    form.speech.EnglishVoice2.voiceIndex = -1;
    struct Case {
        int mode;
        int nativeVoice;
        bool sounds;
    };
    for (Case c : {Case{ModeListening, -1, true}, Case{ModeNativeEnglish, -1, false}, Case{ModeNativeEnglish, 2, true}}) {
        form.speech.NativeVoice.voiceIndex = c.nativeVoice;
        open(c.mode, "Sound", {{u"", "owl"}});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the question's speech is not a sound
        // Declared after the wait, so that the question is over before its samples are of
        // interest.
        testing_support::DiskAudio disk;
        type("owl");
        press(VK_RETURN);
        // The verdict sound plays on after the key press has returned, so the samples are read
        // after a pause.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        EXPECT_EQ(testing_support::soundStretch(disk.samples()).has_value(), c.sounds) << "kind " << c.mode;
        press(VK_ESCAPE);
    }
}

// The edge sound of a full answer, heard on the device as the 50th and the 51st key are typed.
TEST_F(KindRun, TheListeningKindSoundsTheFiftiethCharacterAndTheEnglishOneTheFiftyFirst) {
    form.options.settings.BlindMode = false;
    // Tells whether anything sounded while the text was typed. Each call has a DiskAudio of its
    // own, which keeps the sound of the 50th key out of the answer for the 51st.
    auto soundsWhenTyping = [this](const std::string& text) {
        testing_support::DiskAudio disk;
        type(text);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return testing_support::soundStretch(disk.samples()).has_value();
    };
    struct Case {
        int mode;
        bool at50;
        bool at51;
    };
    // An entry holds at most 50 characters. Listening sounds as the 50th fills it and again at the
    // refused 51st, English-English at the refused one, and native-English at neither.
    for (Case c : {Case{ModeListening, true, true}, Case{ModeEnglishEnglish, false, true}, Case{ModeNativeEnglish, false, false}}) {
        open(c.mode, "Long", {{u"", std::string(50, 'x')}});
        type(std::string(49, 'x'));
        EXPECT_EQ(soundsWhenTyping("x"), c.at50) << "kind " << c.mode;
        EXPECT_EQ(soundsWhenTyping("y"), c.at51) << "kind " << c.mode;
        // The "y" was refused, so the entry still equals the 50-character answer and Enter judges
        // it correct.
        EXPECT_EQ(form.run.EntryBuffer, std::string(50, 'x'));
        press(VK_RETURN);
        EXPECT_EQ(form.ScreenStage, StageCorrect);
        press(VK_ESCAPE);
    }
}

// ---- reviewing a wrong answer ----

TEST_F(KindRun, NativeEnglishReview) {
    open(ModeNativeEnglish, "Review", {{u"pies", "dog"}});
    type("dgo");
    press(VK_RETURN);
    // Counted from 1: the review starts on the first letter of the correct answer.
    EXPECT_EQ(form.run.CorrectCursor, 1);
    // The rows are one walk, and each starts where the last one ended. Down chooses the correct
    // answer and says its first letter, so Right gives "o"; Up goes back to the typed "dgo", where
    // Right gives "g". F3 and F4 read or spell the line chosen at that moment, so F3 says "dog"
    // and F4 spells "dgo".
    const std::pair<int, std::vector<std::string>> walk[] = {
        {VK_DOWN, {"1 Correct answer, d"}},
        {VK_RIGHT, {"0 o"}},
        {VK_HOME, {}},  // not in this kind
        {VK_END, {}},
        {VK_F3, {"0 dog"}},
        {VK_UP, {"1 Entered answer. d"}},
        {VK_RIGHT, {"1 g"}},
        {VK_F4, {"0 d g o "}},
        {VK_F1, {"0 During the test. Type using keyboard and press enter. Function three or four to read or spell "
                 "the entering text. Mistaken answer can be spelled using cursor arrows. Press F 2 for information "
                 "about the test, number of questions remaining. "}},
    };
    for (const auto& [key, spoken] : walk) EXPECT_EQ(spokenAfter(key), spoken) << "key " << key;
}

// Enter on an empty entry counts as a mistake. Even with the correct answer chosen, F3 and F4
// report the missing answer, while the arrow keys still walk its letters.
TEST_F(KindRun, NativeEnglishSaysNoAnswerForTheCorrectAnswerOfAnEmptyOne) {
    open(ModeNativeEnglish, "Empty", {{u"pies", "dog"}});
    newSpeech();
    press(VK_RETURN);
    EXPECT_EQ(form.ScreenStage, StageMistake);
    EXPECT_EQ(newSpeech(), (std::vector<std::string>{Unnamed, "0 dog"}));
    press(VK_DOWN);
    EXPECT_EQ(spokenAfter(VK_F3), std::vector<std::string>{"0 no answer has been given!"});
    EXPECT_EQ(spokenAfter(VK_F4), std::vector<std::string>{"0 no answer has been given!"});
    // Left on the first letter stays there and says it again.
    EXPECT_EQ(spokenAfter(VK_LEFT), std::vector<std::string>{"0 d"}) << "the letters can still be walked";
}

TEST_F(KindRun, ListeningReviewAndInformation) {
    open(ModeListening, "Info", {{u"", "cat"}, {u"", "cat"}});
    newSpeech();
    // With nothing typed yet, both reading and spelling report the missing answer.
    EXPECT_EQ(spokenAfter(VK_F3), std::vector<std::string>{"0 no answer has been given!"});
    EXPECT_EQ(spokenAfter(VK_F4), std::vector<std::string>{"0 no answer has been given!"});
    EXPECT_EQ(spokenAfter(VK_F1),
              std::vector<std::string>{"0 During the test. Write the words you hear. Type using keyboard and press "
                                       "enter. Control to spell the entering text. Mistaken answer can be spelled "
                                       "using cursor arrows. Press F 2 for further information about the test, "
                                       "number of questions remaining. "});
    type("ca");
    EXPECT_EQ(spokenAfter(VK_F4), std::vector<std::string>{"0 c a "});
    EXPECT_EQ(spokenAfter(VK_CONTROL), std::vector<std::string>{"0 c a "}) << "Control spells, as F1 says";
    // Neither F4 nor Control may add to the entry or take from it.
    EXPECT_EQ(form.run.EntryBuffer, "ca");
    press(VK_RETURN);
    // F3 comes after Up and so reads the typed "ca", not "cat". F2 still gives 2 remaining and 0
    // answered: a word answered wrongly stays among those to be asked.
    const std::pair<int, std::vector<std::string>> walk[] = {
        {VK_DOWN, {"1 Correct answer. c"}}, {VK_RIGHT, {"0 a"}}, {VK_UP, {"1 Entered answer. c"}},
        {VK_RIGHT, {"1 a"}},                {VK_F3, {"0 ca"}},   {VK_F2, {"0 2Questions remaining, 0questions have been answered. "}},
    };
    for (const auto& [key, spoken] : walk) EXPECT_EQ(spokenAfter(key), spoken) << "key " << key;
}

// ---- the English-native kind through the memo ----

TEST_F(KindRun, EnglishNativeTypesThroughTheMemoWithTheFilesLayout) {
    open(ModeEnglishNative, "Dom", {{u"дом", "house"}});
    // open() never sets the layout itself; it comes from the number in the ".ntd" file, looked up
    // as the run begins.
    EXPECT_EQ(keyboard::activeLayout(form.keyboard), "00000419") << "the file's layout";
    EXPECT_TRUE(hasFocus(form.Memo1) && form.Memo1.Visible);
    EXPECT_EQ(form.Memo1.FontName, form.NativeFont.name);
    newSpeech();
    type("lj");  // д and о on a Russian keyboard
    EXPECT_EQ(form.run.NativeEntry, u"до");
    // Each typed letter is spoken by the native voice, as the layout made it and not as the key is
    // labelled.
    EXPECT_EQ(newSpeech(), (std::vector<std::string>{"2 д", "2 о"}));
    press(VK_BACK);
    EXPECT_EQ(form.run.NativeEntry, u"д");
    // Completes the entry again after Backspace took its last letter: "j" and "v" give о and м, so
    // д becomes дом.
    type("jv");
    EXPECT_EQ(spokenAfter(VK_F3), std::vector<std::string>{"2 дом"});
    EXPECT_EQ(spokenAfter(VK_F4), std::vector<std::string>{"2 д о м "});
    EXPECT_EQ(spokenAfter(VK_F2), std::vector<std::string>{"0 1Questions remaining, 0questions have been answered. "});
    EXPECT_EQ(spokenAfter(VK_F1),
              std::vector<std::string>{"0 During the test. Answer questions or translate word, type using keyboard "
                                       "and press enter. Control to spell the entering text. Mistaken answer can be "
                                       "spelled using cursor arrows. Press F 2 for information about the test, "
                                       "number of questions remaining. "});
    // The right answer is told in the native voice, although the question was asked in English.
    EXPECT_EQ(spokenAfter(VK_RETURN), std::vector<std::string>{"2 дом"});
    EXPECT_EQ(form.ScreenStage, StageCorrect);
    // The condition is negated as a whole, so the memo must be neither focused nor visible.
    EXPECT_FALSE(hasFocus(form.Memo1) || form.Memo1.Visible) << "the memo closes with the verdict";
    const std::vector<std::string> told = {"0 The answer has been judged and cannot be changed. Press enter to go on. "};
    EXPECT_EQ(spokenAfter(VK_BACK), told) << "the judged answer says why it stays";
    // A right answer moves the record from remaining to answered, unlike a wrong one, which leaves
    // both numbers alone.
    EXPECT_EQ(spokenAfter(VK_F2), std::vector<std::string>{"0 0Questions remaining, 1questions have been answered. "});
}

// Latin letters may differ in case; Cyrillic and accented ones may not, nor may a full stop trail.
TEST_F(KindRun, EnglishNativeJudgesOnlyLatinCaseAsEqual) {
    form.options.settings.BlindMode = false;
    struct Case {
        std::u16string expected;
        std::u16string typed;
        int stage;
    };
    // "tAXI" passes for "Taxi", but a capital Д or Ż instead of the small letter is a mistake, and
    // so is the added full stop. The last row shows that the accented word itself can be answered
    // correctly.
    const Case cases[] = {
        {u"Taxi", u"tAXI", StageCorrect}, {u"дом", u"Дом", StageMistake},
        {u"żółw", u"Żółw", StageMistake}, {u"żółw", u"żółw.", StageMistake},
        {u"żółw", u"żółw", StageCorrect},
    };
    for (const Case& c : cases) {
        open(ModeEnglishNative, "Case", {{c.expected, "word"}});
        // Pasted, because the files are written with the Russian layout and its keys cannot
        // produce the Polish or Latin letters of these cases.
        window::setClipboardText(*run->window, c.typed);
        press('V', {.ctrl = true});
        // Makes sure that the paste arrived: an empty or altered entry would also be judged a
        // mistake and let some of the rows pass for the wrong reason.
        ASSERT_EQ(form.run.NativeEntry, c.typed);
        press(VK_RETURN);
        EXPECT_EQ(form.ScreenStage, c.stage) << codepage::utf16ToUtf8(c.typed);
        press(VK_ESCAPE);
    }
}

TEST_F(KindRun, EnglishNativeReviewInTheNativeVoice) {
    open(ModeEnglishNative, "Kot", {{u"кот", "cat"}});
    type("rjn");  // к о т on a Russian keyboard
    press(VK_BACK);
    type("v");  // ком
    newSpeech();
    press(VK_RETURN);
    ASSERT_EQ(form.ScreenStage, StageMistake);
    EXPECT_EQ(newSpeech(), std::vector<std::string>{"2 кот"});
    // The first Up is silent because the typed line is already chosen, and the first Right says
    // its first letter. A further Right at the last letter repeats м, and Left at the first
    // repeats к. Each line keeps its own place: after the visit to the correct answer, Up returns
    // to м and not to the start. End says nothing in this kind.
    const std::pair<int, std::vector<std::string>> walk[] = {
        {VK_UP, {}},          {VK_RIGHT, {"2 к"}}, {VK_RIGHT, {"2 о"}}, {VK_RIGHT, {"2 м"}},
        {VK_RIGHT, {"2 м"}},  {VK_DOWN, {"2 к"}},  {VK_LEFT, {"2 к"}},  {VK_END, {}},
        {VK_F3, {"2 кот"}},   {VK_F4, {"2 к о т "}}, {VK_UP, {"2 м"}},
        {VK_F1, {"0 The answer has been judged. Press enter for the next question, escape to go back to the menu. A "
                 "mistaken answer can be spelled using cursor arrows. "}},
    };
    for (const auto& [key, spoken] : walk) EXPECT_EQ(spokenAfter(key), spoken) << "key " << key;
}

// After the verdict the form takes the keys; Enter asks the next word and opens the memo again.
TEST_F(KindRun, EnglishNativeMovesOnWithAnEmptyEntryInTheMemo) {
    open(ModeEnglishNative, "Two", {{u"кот", "cat"}, {u"кот", "cat"}});
    // Which of the two records comes first is not fixed, so it is remembered; the equal words make
    // the rest of the test the same either way.
    int first = form.run.CurrentRecord;
    type("rjn");
    press(VK_RETURN);
    ASSERT_EQ(form.ScreenStage, StageCorrect);
    EXPECT_EQ(spokenAfter(VK_RETURN), std::vector<std::string>{"1 cat"});
    EXPECT_EQ(form.ScreenStage, StageRun);
    EXPECT_TRUE(hasFocus(form.Memo1) && form.Memo1.Visible);
    EXPECT_TRUE(form.run.NativeEntry.empty()) << "the Enter that moved on typed nothing";
    // With records 1 and 2, 3 minus the first is the other one: 1 gives 2 and 2 gives 1.
    EXPECT_EQ(form.run.CurrentRecord, 3 - first);
    type("rjn");
    EXPECT_EQ(form.run.NativeEntry, u"кот");
    // The first Enter judges the word and the second moves on, which ends the run since no record
    // is left.
    press(VK_RETURN);
    press(VK_RETURN);
    EXPECT_EQ(form.ScreenStage, StageFinished);
    EXPECT_FALSE(hasFocus(form.Memo1) || form.Memo1.Visible);
    EXPECT_EQ(keyboard::activeLayout(form.keyboard), options::EnglishLayout) << "the file's layout is left with the test";
    // Leaves the finished screen; the results file is looked at after this key.
    press(VK_SPACE);
    // Compares just the first line, the number of mistaken records, because the minutes and the
    // date below it depend on when the test runs.
    EXPECT_EQ(testing_support::fileContents(resultsPath()).substr(0, 3), "0\r\n") << "no mistaken record";
}

TEST_F(KindRun, EnglishNativeEscapeFromTheMemoBringsTheEnglishLayoutBack) {
    open(ModeEnglishNative, "Leave", {{u"дом", "house"}});
    type("l");
    newSpeech();
    // Pressed while the memo has the focus and a letter is already typed, so leaving has to drop
    // the entry, close the memo and change the layout back.
    press(VK_ESCAPE);
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_EQ(form.ScreenMode, ModeEnglishNative);
    EXPECT_TRUE(form.run.NativeEntry.empty());
    EXPECT_FALSE(hasFocus(form.Memo1) || form.Memo1.Visible);
    EXPECT_EQ(keyboard::activeLayout(form.keyboard), options::EnglishLayout);
    EXPECT_EQ(newSpeech(), std::vector<std::string>{"0 Main menu, English native language "});
    // No other test here uses the name "Leave", so a file at this path would mean that the
    // broken-off run had stored its results.
    EXPECT_FALSE(fs::exists(resultsPath()));
}

TEST_F(KindRun, EscapeTextsOfTheOtherKinds) {
    using Spoken = std::vector<std::string>;
    // Escape has no name either, so the native-English kind speaks the empty text before the menu
    // line.
    for (const auto& [mode, spoken] : {std::pair{ModeNativeEnglish, Spoken{Unnamed, "0 Main menu, Native language English "}},
                                       std::pair{ModeListening, Spoken{"0 Main menu, Listening to english words "}}}) {
        open(mode, "Escape", {{u"pies", "dog"}});
        EXPECT_EQ(spokenAfter(VK_ESCAPE), spoken);
        EXPECT_EQ(form.ScreenStage, StageMenu);
    }
}

// ---- retests from stored results ----

// A full run stores its mistakes; the retest asks only the mistaken records and stores nothing.
TEST_F(KindRun, ARetestOfEachKindAsksTheStoredMistakesAndLeavesThemAsTheyWere) {
    form.options.settings.BlindMode = false;
    for (int mode : {ModeNativeEnglish, ModeListening, ModeEnglishNative}) {
        const std::string name = "Retest" + std::to_string(mode);
        fs::path results = folder() / (name + (mode == ModeListening ? ".ler" : ".ntr"));
        // One mistaken record, 4 minutes, the date, then the mistakes of the three records: 0, 2
        // and 0. Record 2 is therefore the one to ask again.
        const std::string stored = "1\r\n4\r\n2026\r\n1\r\n2\r\n0\r\n2\r\n0\r\n";
        // Binary mode keeps the line ends as written, and the unnamed stream closes at the end of
        // the statement, so the file is complete before open() reads it.
        std::ofstream(results, std::ios::binary) << stored;
        open(mode, name, {{u"a", "a"}, {u"b", "b"}, {u"c", "c"}}, true);
        EXPECT_EQ(form.run.CurrentRecord, 2) << "only the mistaken record is asked, kind " << mode;
        // The English-native kind needs the Latin "b" pasted, since the B key gives a Cyrillic
        // letter in the file's Russian layout.
        window::setClipboardText(*run->window, u"b");
        if (mode == ModeEnglishNative)
            press('V', {.ctrl = true});
        else
            type("b");
        press(VK_RETURN);
        EXPECT_EQ(form.ScreenStage, StageCorrect) << "kind " << mode;
        press(VK_RETURN);
        EXPECT_EQ(form.ScreenStage, StageFinished) << "kind " << mode;
        press(VK_SPACE);
        // The whole file is compared: the retest was answered without a mistake, so stored results
        // of its own would have changed the first line to 0.
        EXPECT_EQ(testing_support::fileContents(results), stored) << "kind " << mode;
    }
}

// ---- the screens ----

TEST_F(KindRun, TheListeningScreenNeverShowsTheWord) {
    form.options.settings.BlindMode = false;
    open(ModeListening, "Hidden", {{u"", "elephant"}});
    // The caret is white too, so it is switched off before the white pixels are counted.
    form.CaretPhase = false;
    PaintScreen(form);
    const canvas::Rect questionArea{0, 60, 1280, 160};
    EXPECT_EQ(countColour(run->screen(), {0, 100, 1280, 160}, canvas::clWhite, 60), 0) << "no word where it would stand";
    EXPECT_EQ(countColour(run->screen(), questionArea, canvas::rgb(16, 16, 164), 8), 0) << "and no question box";
    // One letter short, so the answer is a mistake and the screen has to show both the typed text
    // and the correct word.
    type("elephan");
    press(VK_RETURN);
    PaintScreen(form);
    EXPECT_GT(countColour(run->screen(), {20, 500, 400, 550}, canvas::clWhite, 60), 50) << "the word once it is judged";
    EXPECT_GT(countColour(run->screen(), {20, 200, 400, 250}, canvas::clWhite, 60), 50) << "the typed answer at y 200";
}

TEST_F(KindRun, NativeTextIsDrawnWhiteOnNavyInTheQuestionBoxAndTheAnswerLine) {
    form.options.settings.BlindMode = false;
    open(ModeNativeEnglish, "Native", {{u"ДОМ ДОМ ДОМ", "house"}});
    PaintScreen(form);
    // Covers the place of the text itself; the box around it is sampled farther right, clear of
    // the letters.
    const canvas::Rect box{20, 95, 400, 145};
    EXPECT_GT(countColour(run->screen(), box, canvas::clNavy, 4), 500) << "the native question's navy background";
    EXPECT_GT(countColour(run->screen(), box, canvas::clWhite, 60), 200) << "and its white letters";
    EXPECT_GT(countColour(run->screen(), {500, 150, 1200, 198}, canvas::rgb(16, 16, 164), 8), 10000) << "the box around it";
    press(VK_ESCAPE);
    open(ModeEnglishNative, "Native", {{u"ДОМ", "house"}});
    // Caret on, so that an empty entry has something to show; the explicit paint then draws
    // exactly this phase.
    form.CaretPhase = true;
    PaintScreen(form);
    EXPECT_GT(countColour(run->screen(), {20, 250, 60, 295}, canvas::clWhite, 60), 20) << "the caret of the empty entry";
    type("l");
    PaintScreen(form);
    EXPECT_GT(countColour(run->screen(), {20, 250, 200, 295}, canvas::clNavy, 4), 200) << "the typed native letter";
    // A single letter is not the expected word, so this is judged a mistake and the correct answer
    // appears below.
    press(VK_RETURN);
    form.CaretPhase = true;
    PaintScreen(form);
    EXPECT_GT(countColour(run->screen(), {20, 505, 300, 550}, canvas::clNavy, 4), 500) << "the correct native answer";
    EXPECT_EQ(countColour(run->screen(), {20, 505, 300, 555}, canvas::clRed, 60), 0) << "sighted: no marker";
    // Switched on in the middle of the review: the same screen, without a marker a moment ago,
    // must show one once Down has chosen the correct answer.
    form.options.settings.BlindMode = true;
    press(VK_DOWN);
    PaintScreen(form);
    EXPECT_GT(countColour(run->screen(), {20, 505, 300, 555}, canvas::clRed, 60), 10) << "the marker under the correct answer";
}

}  // namespace
