// The file browser of each test kind in the real form, on a headless window with the real
// voxhost: what it lists, speaks and shows, and what Enter, Shift+Enter, F8 and Escape do with
// real files in a work folder of each test's own.
#include "parlomat/progress/history.h"
#include "parlomat/shell/key_router.h"
#include "parlomat/shell/size_rules.h"
#include "parlomat/shell/timers.h"
#include "parlomat/testfiles/rules/file_access.h"
#include "parlomat/testfiles/screens/progress_page.h"
#include "platform/keymap.h"
#include "tests/support/colour_count.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/shell_fixture.h"

#include "platform/trash.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using testing_support::numberedEndFile;
using testing_support::writeFile;
using testing_support::countColour;

namespace fs = std::filesystem;
using namespace keymap;
using namespace ui;
using testing_support::colourNear;
using testing_support::fileContents;
using testing_support::ShellRun;
using testing_support::TempFolder;

// Sets the first of the six flags and no other; the values go by position, so they depend on the
// order of the fields in ShiftState.
constexpr window::ShiftState ShiftAlone{true, false, false, false, false, false};
// The blank at the end belongs to the expected speech, as the texts are compared whole.
const std::string ProgressHelp = "Function three tells your progress with this file; function four reviews what is due. ";
constexpr const char* LoadErrorSpoken = "The test file could not be loaded. Press any key to go back. ";


// The form and its window are shared by the tests of the suite, so whatever a test leaves in the
// form would reach the next one; SetUp therefore resets the state these tests depend on. The tests
// press keys through the run and then read the speech journal, the form's fields and the pixels of
// the screen.
class Browser : public testing_support::SharedShellSuite<> {
protected:
    // Must stay the first member: the trash folder and XDG_DATA_HOME below are made from its path,
    // and members are initialised in the order of their declaration.
    TempFolder work;
    fs::path trashFolder = work.path / "data" / "Trash";  // F8's, on the same disk as the files
    // Sends what F8 deletes into this test's own folder instead of the trash of the user running
    // the tests.
    testing_support::ScopedEnvironment dataHome{{"XDG_DATA_HOME", (work.path / "data").string()}};

    void SetUp() override {
        form.options.settings.BlindMode = true;
        // WorkFolder is given with a slash at its end, progress.Folder below without one.
        form.WorkFolder = work.path.string() + "/";
        // Positions are kept for each kind from one opening to the next, so without this a test
        // would start on the row where an earlier one stopped.
        form.browser.BrowsePositions.fill({});
        form.progress.Folder = work.path;  // each test's history of its own
        // Drops a store that may still belong to the folder of the test before.
        form.progress.Store.reset();
    }
    // A run that a test began is left as the user leaves it, its memo closed.
    void TearDown() override {
        if (form.ScreenStage == StageRun) run->press(VK_ESCAPE);
    }
    fs::path file(const std::string& name) const { return work.path / name; }
    // Sets the menu's state directly and presses Enter, so a test need not walk the menu with
    // arrow keys. It can be called from any stage, also to open another kind while the browser is
    // up.
    void open(int mode) {
        form.ScreenMode = mode;
        form.ScreenStage = StageMenu;
        run->press(VK_RETURN);
        ASSERT_EQ(form.ScreenStage, StageOpen);
    }
    // Returns the last request the key added to the journal, or "(nothing)" if the journal did not
    // grow. For a text spoken in several requests that is only the last piece; spokenWhole joins
    // them.
    std::string key(int code, window::ShiftState shift = {}) {
        std::size_t before = run->journal().size();
        run->press(code, shift);
        return run->journal().size() > before ? run->lastSpoken() : "(nothing)";
    }
    // The text of the requests the key made, a long one's pieces joined.
    std::string spokenWhole(int code) {
        std::size_t before = run->journal().size();
        run->press(code);
        auto lines = run->journal();
        std::string spoken;
        // A journal line is a three-digit number, a second number and the text, as in "141 0 Open
        // file". The first blank is at index 3, so the search from 4 finds the second one at 5 and
        // the text starts at 6.
        for (std::size_t i = before; i < lines.size(); ++i) spoken += lines[i].substr(lines[i].find(' ', 4) + 1);
        return spoken;
    }
    // ListTop is the number of entries scrolled off above and ListCursor the row on screen,
    // counted from 1; their sum is the index in FileList. {1, 21} is entry 22.
    testfiles::BrowsePosition position() const { return {form.browser.ListTop, form.browser.ListCursor}; }
    int highlightPixels(int row) {
        // Rows are 20 pixels apart and the strip is 16 high, so it touches one row only: row 1 is
        // 72 to 88. The row is the one on screen, not the index in the list.
        return countColour(run->screen(), {50, 52 + 20 * row, 60, 68 + 20 * row}, canvas::clAqua);
    }
};

TEST_F(Browser, ListsTheKindsFilesSortedAndSpeaksTheHighlightedName) {
    for (const char* name : {"b_first-try.end", "A.END", "c.End", "d.ntd"}) writeFile(file(name), numberedEndFile("x", 1));
    open(ModeEnglishEnglish);
    EXPECT_EQ(run->lastSpoken(), "Open file A");
    // Entry 0 is an empty string, so the names count from 1 and the size is the number of files
    // plus one. The extension is taken in lower or upper case, but c.End, in mixed case, is left
    // out, and d.ntd is of another kind.
    EXPECT_EQ(form.browser.FileList, (std::vector<std::string>{"", "A.END", "b_first-try.end"}));
    EXPECT_GT(highlightPixels(1), 50);
    EXPECT_EQ(highlightPixels(2), 0);

    // The highlighted name is spoken without its extension and with blanks for the underscore and
    // the hyphen, while F2 below keeps both marks.
    EXPECT_EQ(key(VK_DOWN), "b first try");
    EXPECT_GT(highlightPixels(2), 50);
    // The place is stored as soon as the highlight moves, not only when the browser is closed.
    EXPECT_EQ(form.browser.BrowsePositions[ModeEnglishEnglish], (testfiles::BrowsePosition{0, 2}));
    EXPECT_EQ(key(VK_F2), "Current file b_first-try, 2 files. ");
    EXPECT_EQ(key(VK_F1), "Open a test english english file. Use arrows up and down to select a file and press "
                          "enter to start the test. Press function eight to remove the selected file. " + ProgressHelp);

    EXPECT_EQ(key(VK_ESCAPE), "Main menu, English English ");
    EXPECT_EQ(form.ScreenStage, StageMenu);
    open(ModeEnglishEnglish);  // reopens where it was left
    EXPECT_EQ(run->lastSpoken(), "Open file b first try");
    open(ModeNativeEnglish);  // each kind keeps its own place
    EXPECT_EQ(run->lastSpoken(), "Open file d");
    // This help has one sentence more than the one above and may be spoken in several requests, so
    // the pieces are joined before comparing.
    EXPECT_EQ(spokenWhole(VK_F1), "Open a test native language and english file. Use arrows up and down to select a file "
                          "and press enter to start the test. Press function eight to remove the selected file. "
                          "Shift and Enter repeats the records you got wrong last time. " + ProgressHelp);
}

TEST_F(Browser, MovesOverThirtyFiles) {
    for (int i = 1; i <= 30; ++i) {
        // The leading zero makes the sorted order the order of the numbers, so entry 22 is f22.
        std::string name = i < 10 ? "f0" : "f";
        name += std::to_string(i);
        writeFile(file(name + ".end"), numberedEndFile("x", 1));
    }
    open(ModeEnglishEnglish);
    form.options.settings.BlindMode = false;  // the walk down, without waiting for speech
    for (int i = 0; i < 20; ++i) key(VK_DOWN);
    form.options.settings.BlindMode = true;
    // From row 1, twenty steps reach row 21, the last on screen, with nothing scrolled yet.
    EXPECT_EQ(position(), (testfiles::BrowsePosition{0, 21}));
    EXPECT_EQ(key(VK_DOWN), "f22");  // scrolls by one; the highlight stays on row 21
    EXPECT_EQ(position(), (testfiles::BrowsePosition{1, 21}));
    EXPECT_GT(highlightPixels(21), 50);
    key(VK_PRIOR);
    EXPECT_EQ(position(), (testfiles::BrowsePosition{0, 1}));
    // The last page puts entry 30 on row 21, so 30 - 21 = 9 entries lie above it.
    EXPECT_EQ(key(VK_NEXT), "f30");
    EXPECT_EQ(position(), (testfiles::BrowsePosition{9, 21}));
    // At the end of the list the key moves nothing but speaks the name again.
    EXPECT_EQ(key(VK_DOWN), "f30");
    EXPECT_EQ(position(), (testfiles::BrowsePosition{9, 21}));
}

TEST_F(Browser, MovesOverFiveFilesAndAPositionPastAShorterList) {
    for (char c = 'a'; c <= 'e'; ++c) writeFile(file(std::string(1, c) + ".lew"), "Words\r\n1\r\nword\r\n");
    // Entry 9 + 21 = 30 does not exist among five files, so opening must bring the position back
    // to the last one, {0, 5}.
    form.browser.BrowsePositions[ModeListening] = {9, 21};  // kept from a longer list
    open(ModeListening);
    EXPECT_EQ(run->lastSpoken(), "Open file e");
    EXPECT_EQ(position(), (testfiles::BrowsePosition{0, 5}));
    EXPECT_EQ(key(VK_DOWN), "e");
    EXPECT_EQ(position(), (testfiles::BrowsePosition{0, 5}));
    // Goes to the first row, so that the Up after it has nowhere to go and repeats "a".
    key(VK_PRIOR);
    EXPECT_EQ(key(VK_UP), "a");
    EXPECT_EQ(position(), (testfiles::BrowsePosition{0, 1}));
}

TEST_F(Browser, AnEmptyFolderHighlightsNothingAndEnterShiftEnterAndF8DoNothing) {
    open(ModeNativeEnglish);
    EXPECT_EQ(run->lastSpoken(), "Open file ");
    // Only the empty entry 0 is left, and the keys that act on a file must not take it for one.
    EXPECT_EQ(form.browser.FileList.size(), 1u);
    // Row 0 is looked at too, as a highlight on the empty entry would be drawn there.
    EXPECT_EQ(highlightPixels(0), 0);
    EXPECT_EQ(highlightPixels(1), 0);
    EXPECT_EQ(key(VK_RETURN), "(nothing)");
    EXPECT_EQ(key(VK_RETURN, ShiftAlone), "(nothing)");
    EXPECT_EQ(key(VK_F8), "(nothing)");
    EXPECT_EQ(form.ScreenStage, StageOpen);
    EXPECT_EQ(key(VK_F2), "Current file , 0 files. ");
    EXPECT_EQ(key(VK_DOWN), "(nothing)");
}

TEST_F(Browser, TheSummaryIsSpokenFiveSecondsAfterTheLastArrowKey) {
    writeFile(file("Animals.end"), numberedEndFile("Animals", 10));
    // The first two numbers are the mistaken records and the minutes, then comes the date, then
    // one count of mistakes for each of the ten records. The summary takes its "2 mistakes" and
    // "3minutes" from the first two.
    writeFile(file("Animals.edr"), "2\r\n3\r\n2026\r\n12\r\n20\r\n0\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    writeFile(file("Plain.end"), numberedEndFile("Plain", 1));
    open(ModeEnglishEnglish);
    // Already on the first file, the key moves nothing, yet it starts the five seconds.
    key(VK_UP);
    std::size_t before = run->journal().size();
    // The timer's handler is called directly, one call for each second, so the test need not wait.
    // Four calls must add nothing to the journal; the fifth brings the summary.
    for (int tick = 1; tick <= 4; ++tick) shell::Timer1Timer(form);
    EXPECT_EQ(run->journal().size(), before);
    shell::Timer1Timer(form);
    EXPECT_EQ(run->lastSpoken(), "Animals. 10 questions. 2 mistakes were made. Test lasted for 3minutes. ");
    for (int tick = 1; tick <= 5; ++tick) shell::Timer1Timer(form);  // once only
    // The count is compared exactly, so a second summary during the further five ticks would be
    // noticed.
    EXPECT_EQ(run->journal().size(), before + 1);

    EXPECT_EQ(key(VK_DOWN), "Plain");
    for (int tick = 1; tick <= 5; ++tick) shell::Timer1Timer(form);
    // Plain has no results file, and its summary then tells of no mistake and less than a minute.
    EXPECT_EQ(run->lastSpoken(), "Plain. one question.  no mistake was made. Test lasted for less than minute. ");
}

TEST_F(Browser, NoSummaryInTheEnglishNativeKindOrWithBlindModeOff) {
    testfiles::TestFile test;
    test.Description = "Native";
    test.RecordCount = 1;
    ASSERT_TRUE(testfiles::SaveNtdFile(file("n.ntd"), test, {}).ok());
    open(ModeEnglishNative);
    EXPECT_EQ(run->lastSpoken(), "Open file n");
    key(VK_DOWN);
    std::size_t before = run->journal().size();
    // Six ticks are one more than the summary needs in the kinds that have it.
    for (int tick = 1; tick <= 6; ++tick) shell::Timer1Timer(form);
    EXPECT_EQ(run->journal().size(), before);

    form.options.settings.BlindMode = false;
    open(ModeNativeEnglish);
    key(VK_DOWN);
    for (int tick = 1; tick <= 6; ++tick) shell::Timer1Timer(form);
    // Compared with the count taken before blind mode was switched off, so opening the browser and
    // the arrow key must have been silent as well.
    EXPECT_EQ(run->journal().size(), before);
}

// F8 moves the file into the desktop's trash, where a file manager can put it back.
TEST_F(Browser, F8DeletesTheOnlyFileAndLeavesItsResults) {
    writeFile(file("Words.end"), numberedEndFile("Words", 2));
    writeFile(file("Words.edr"), "0\r\n1\r\n2026\r\n1\r\n1\r\n0\r\n0\r\n");
    open(ModeEnglishEnglish);
    EXPECT_EQ(key(VK_F8, ShiftAlone), "(nothing)");  // F8 with Shift alone is no deletion
    EXPECT_TRUE(fs::exists(file("Words.end")));
    EXPECT_EQ(key(VK_F8), "Delete file Words");
    EXPECT_FALSE(fs::exists(file("Words.end")));
    EXPECT_TRUE(fs::exists(file("Words.edr")));
    // The trash keeps the file under files and a note of its old path under info, both with the
    // file's name; the note is what lets it be put back.
    EXPECT_EQ(fileContents(trashFolder / "files" / "Words.end"), numberedEndFile("Words", 2));
    std::string info = fileContents(trashFolder / "info" / "Words.end.trashinfo");
    // Only the start of the date is compared, because the rest depends on when the test runs.
    EXPECT_TRUE(info.starts_with("[Trash Info]\nPath=" + file("Words.end").string() + "\nDeletionDate=20")) << info;
    EXPECT_EQ(form.browser.FileList.size(), 1u);
    EXPECT_EQ(highlightPixels(1), 0);
    // The position returns to the first row even though the list is now empty, so a file added
    // later would be highlighted there.
    EXPECT_EQ(form.browser.BrowsePositions[ModeEnglishEnglish], (testfiles::BrowsePosition{0, 1}));
    EXPECT_EQ(key(VK_F2), "Current file , 0 files. ");
}

TEST_F(Browser, EnterLoadsTheFileAndHandsItToTheRun) {
    writeFile(file("Words.END"), numberedEndFile("Words", 3));
    open(ModeEnglishEnglish);
    // Loading has to clear this value, or the new run would begin with a mistake already counted
    // on record 1.
    form.TestFile.Mistakes[1] = 7;  // left from an earlier test
    key(VK_RETURN);
    EXPECT_EQ(form.TestFile.Description, "Words");
    EXPECT_EQ(form.TestFile.RecordCount, 3);
    EXPECT_EQ(form.TestFile.Questions[3], "q3");
    EXPECT_EQ(form.TestFile.Mistakes[1], 0);
    // The results' path takes the test file's name with .edr in lower case, although the file
    // itself ends in .END.
    EXPECT_EQ(form.browser.ResultsPath, file("Words.edr").string());
    EXPECT_TRUE(form.run.SaveResultsOnEnd);
    EXPECT_EQ(form.run.File.ResultsPath, file("Words.edr").string());
    EXPECT_EQ(form.run.File.Title, "Words");
    EXPECT_EQ(form.ScreenStage, StageRun);  // the run has begun
}

TEST_F(Browser, AMalformedFileGivesTheLoadErrorScreenSpokenInBlindMode) {
    // The second line should hold the number of records, so a word there makes the file unreadable
    // as a test.
    writeFile(file("bad.end"), "Bad\r\nmany\r\n");
    testfiles::TestFile test;
    test.Description = "Truncated";
    test.RecordCount = 2;
    ASSERT_TRUE(testfiles::SaveNtdFile(file("cut.ntd"), test, {}).ok());
    // Cuts the last three bytes off a file that was saved correctly, so its beginning can still be
    // read and the error shows only towards the end.
    fs::resize_file(file("cut.ntd"), fs::file_size(file("cut.ntd")) - 3);
    open(ModeEnglishEnglish);
    EXPECT_EQ(key(VK_RETURN), LoadErrorSpoken);
    EXPECT_EQ(form.ScreenStage, StageLoadError);
    EXPECT_TRUE(colourNear(canvas::pixel(run->screen(), 600, 400), canvas::clNavy));
    // An ordinary letter leaves the error screen, for the menu and with the same kind still
    // chosen.
    key('A');
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_EQ(form.ScreenMode, ModeEnglishEnglish);

    open(ModeNativeEnglish);
    EXPECT_EQ(key(VK_RETURN), LoadErrorSpoken);
    EXPECT_EQ(form.ScreenStage, StageLoadError);
    key(VK_ESCAPE);
    form.options.settings.BlindMode = false;
    open(ModeNativeEnglish);
    EXPECT_EQ(key(VK_RETURN), "(nothing)");  // shown, not spoken
    EXPECT_EQ(form.ScreenStage, StageLoadError);
}

// Adds a test file of three records for the retests. Its .ntd extension serves both the
// native-English and the English-native kind, and the tests use either.
class Retest : public Browser {
protected:
    void SetUp() override {
        Browser::SetUp();
        testfiles::TestFile test;
        test.Description = "Three";
        test.RecordCount = 3;
        // Answers takes the number of the answer first and the record second, both counted from 1;
        // each record gets the one-letter answer "a".
        for (int r = 1; r <= 3; ++r) test.Answers[1][static_cast<std::size_t>(r)].assign(1, 'a');
        ASSERT_TRUE(testfiles::SaveNtdFile(file("three.ntd"), test, {}).ok());
    }
};

TEST_F(Retest, WithoutResultsShiftEnterStartsNothingAndSaysWhy) {
    open(ModeNativeEnglish);
    // A marker: if Shift+Enter loaded the file before finding that there are no results, the
    // description would be "Three".
    form.TestFile.Description = "before";
    EXPECT_EQ(key(VK_RETURN, ShiftAlone), "This file has no results yet: press enter to start the test. ");
    EXPECT_EQ(form.ScreenStage, StageOpen);
    EXPECT_EQ(form.TestFile.Description, "before");
}

TEST_F(Retest, OnlyTheMistakenRecordsAreAskedAndTheResultsStayAsTheyWere) {
    // After the total, the minutes and the date come the records' own mistakes: 0, 3, 0. The total
    // is 1 because it counts mistaken records, not mistakes.
    const std::string results = "1\r\n4\r\n2026\r\n12\r\n1\r\n0\r\n3\r\n0\r\n";
    writeFile(file("three.ntr"), results);
    open(ModeNativeEnglish);
    key(VK_RETURN, ShiftAlone);
    EXPECT_EQ(form.TestFile.Description, "Three");
    // Records without mistakes are marked as answered beforehand, which keeps the run from asking
    // them; only record 2 stays open.
    EXPECT_TRUE(form.TestFile.Answered[1]);
    EXPECT_FALSE(form.TestFile.Answered[2]);
    EXPECT_TRUE(form.TestFile.Answered[3]);
    // The three old mistakes choose the record but are not carried over, so the retest counts from
    // zero.
    EXPECT_EQ(form.TestFile.Mistakes[2], 0);
    EXPECT_EQ(form.TestFile.MistakenRecords, 0);
    // A retest covers only some of the records, and saving it would replace the results of the
    // full test.
    EXPECT_FALSE(form.run.SaveResultsOnEnd);
    EXPECT_EQ(fileContents(file("three.ntr")), results);
    EXPECT_EQ(form.ScreenStage, StageRun);
}

TEST_F(Retest, ResultsWithoutMistakesAskEveryRecord) {
    const std::string results = "0\r\n2\r\n2026\r\n12\r\n1\r\n0\r\n0\r\n0\r\n";
    writeFile(file("three.ntr"), results);
    open(ModeEnglishNative);
    key(VK_RETURN, ShiftAlone);
    EXPECT_EQ(form.TestFile.RecordCount, 3);
    // Skipping the records without mistakes would leave nothing to ask here, so none of the three
    // is marked as answered.
    for (int r = 1; r <= 3; ++r) EXPECT_FALSE(form.TestFile.Answered[static_cast<std::size_t>(r)]) << r;
    EXPECT_FALSE(form.run.SaveResultsOnEnd);
    EXPECT_EQ(fileContents(file("three.ntr")), results);
}

TEST_F(Retest, TheEnglishEnglishKindOffersNone) {
    writeFile(file("w.end"), numberedEndFile("W", 1));
    // These results do hold a mistake, so the refusal below comes from the kind and not from
    // missing results.
    writeFile(file("w.edr"), "1\r\n1\r\n2026\r\n1\r\n1\r\n1\r\n");
    open(ModeEnglishEnglish);
    form.TestFile.Description = "before";
    EXPECT_EQ(key(VK_RETURN, ShiftAlone), "Retests are made in the other kinds. ");
    EXPECT_EQ(form.ScreenStage, StageOpen);
    EXPECT_EQ(form.TestFile.Description, "before");
}

TEST_F(Browser, NamesOutsideTheCodePageAreSpokenWholeAndBadNamesStillWork) {
    writeFile(file("\xC5\xBC\xC3\xB3\xC5\x82w.end"), numberedEndFile("Turtle", 1));  // żółw
    // The bytes FF and FE occur in no UTF-8 text, so this name cannot be decoded. A hexadecimal
    // escape takes in every hexadecimal digit after it; the o ends this one, but a name going on
    // with a letter from a to f would need the literal split.
    writeFile(file("\xFF\xFEold.end"), numberedEndFile("Old", 1));
    open(ModeEnglishEnglish);
    auto lines = run->journal();
    EXPECT_EQ(lines.back(), "141 0 Open file \xC5\xBC\xC3\xB3\xC5\x82w");  // the wide request, English voice
    EXPECT_GT(highlightPixels(1), 50);
    key(VK_DOWN);
    // The header was read from the file, so the name's raw bytes reached the file system
    // unchanged.
    EXPECT_EQ(form.browser.preview.header.HeaderDescription, "Old");
    key(VK_RETURN);
    EXPECT_EQ(form.TestFile.Description, "Old");
    open(ModeEnglishEnglish);
    key(VK_F8);
    EXPECT_FALSE(fs::exists(file("\xFF\xFEold.end")));
    EXPECT_TRUE(fs::exists(trashFolder / "files" / "\xFF\xFEold.end"));
    std::string info = fileContents(trashFolder / "info" / "\xFF\xFEold.end.trashinfo");
    // The note writes the two bytes as %FF and %FE, while the file in the trash keeps them as they
    // are.
    EXPECT_NE(info.find("Path=" + trash::escapedPath(work.path.string()) + "/%FF%FEold.end\n"), std::string::npos) << info;
}

TEST_F(Browser, ALongNameOutsideTheCodePageIsSpokenInPieces) {
    std::string name;
    // Nine times five characters, the underscore being the fifth, so with "Open file " there are
    // 55 to speak.
    for (int i = 0; i < 9; ++i) name += "\xC5\xBC\xC3\xB3\xC5\x82w_";  // 45 characters
    writeFile(file(name + ".end"), numberedEndFile("Long", 1));
    std::size_t before = run->journal().size();
    open(ModeEnglishEnglish);
    auto lines = run->journal();
    // Exactly two requests are expected; each repeats the leading numbers, which are cut off
    // before joining.
    ASSERT_EQ(lines.size(), before + 2);
    std::string spoken;
    for (std::size_t i = before; i < lines.size(); ++i) spoken += lines[i].substr(6);  // after "141 0 "
    std::string expected = "Open file ";
    // Each underscore is spoken as a blank, the last one too, so the expected text ends in a
    // blank.
    for (int i = 0; i < 9; ++i) expected += "\xC5\xBC\xC3\xB3\xC5\x82w ";
    EXPECT_EQ(spoken, expected);
}

TEST_F(Browser, EscapeFromTheEnglishNativeKindClosesTheNativeEntry) {
    open(ModeEnglishNative);
    // Puts the memo into the state of an entry in use, so that Escape has something to hide and
    // empty.
    form.Memo1.Visible = true;
    form.Memo1.Text = u"abc";
    EXPECT_EQ(key(VK_ESCAPE), "Main menu, English native language ");
    EXPECT_FALSE(form.Memo1.Visible);
    EXPECT_TRUE(form.Memo1.Text.empty());
    EXPECT_EQ(form.ScreenStage, StageMenu);
}

TEST_F(Browser, DrawsTheListAndPanelAgainAfterAResize) {
    writeFile(file("Animals.end"), numberedEndFile("Animals", 10));
    open(ModeEnglishEnglish);
    window::setClientSize(*run->window, 1000, 760);
    // The new size reaches the form only when the window's events are handled; until then the back
    // buffer has the old width.
    window::processEvents(*run->window, run->handlers);  // the resize event
    EXPECT_EQ(canvas::width(form.BackBuffer), 1000);
    EXPECT_GT(highlightPixels(1), 50);
    // The bars and the panel's silver labels.
    EXPECT_TRUE(colourNear(canvas::pixel(run->screen(), 700, 20), canvas::rgb(16, 16, 16), 4));
    EXPECT_GT(countColour(run->screen(), {400, 70, 600, 110}, canvas::clSilver), 50);
    // The form is shared, so it is put back to this size for the tests that come after; other
    // tests look at fixed places on the screen.
    shell::FormResize(form, 1280, 1024);
}

// A paint that finds the window at a new size draws the browser again, rather than showing the
// cleared picture.
TEST_F(Browser, APaintAtANewSizeDrawsTheBrowserAgain) {
    writeFile(file("Animals.end"), numberedEndFile("Animals", 10));
    open(ModeEnglishEnglish);
    window::setClientSize(*run->window, 1100, 800);  // resized, and no resize event yet
    // Called directly, with the resize event still waiting, so the paint itself has to notice that
    // the window and the back buffer differ in size.
    shell::FormPaint(form);
    EXPECT_EQ(canvas::width(form.BackBuffer), 1100);
    EXPECT_GT(highlightPixels(1), 50);
    shell::FormResize(form, 1280, 1024);
}

TEST_F(Browser, ANameTooLongForThePanelGoesOnOntoASecondLine) {
    writeFile(file("short.end"), numberedEndFile("Short", 1));
    // Sorts after short.end, so the browser opens on the short name and one Down reaches this one.
    writeFile(file("t_" + std::string(80, 'w') + ".end"), numberedEndFile("Long", 1));
    open(ModeEnglishEnglish);
    int x = canvas::width(form.BackBuffer) / 2 - 100;
    const canvas::Rect secondLine{x, 155, x + 300, 185};
    // The short name leaves this strip without any silver, so what is found there after Down comes
    // from the long name's second line.
    EXPECT_EQ(countColour(run->screen(), secondLine, canvas::clSilver), 0);
    key(VK_DOWN);
    EXPECT_GT(countColour(run->screen(), secondLine, canvas::clSilver), 50);
}

// The learner's history in the work folder, on a clock of the test's own: Today is day 20800
// (Sunday, 13 December 2026) at noon, UTC.
class Progress : public Browser {
protected:
    static constexpr std::int64_t Today = 20800;
    // 20800 * 86400 is midnight of the day and 43200 seconds more are noon. Without the fixed
    // zone, the same second could fall on another hour or day.
    testing_support::ScopedEnvironment clock{{"TZ", "UTC"}, {"PARLOMAT_NOW", std::to_string(Today * 86400 + 43200)}};

    void SetUp() override {
        // The C library keeps the zone it has read, so it must be told to read TZ again once the
        // clock above has set it.
        tzset();
        Browser::SetUp();
        // Each record takes four lines: the question, the answer and two empty ones.
        writeFile(file("Animals.end"), "Animals\r\n3\r\ncat\r\nkitten\r\n\r\n\r\ndog\r\npuppy\r\n\r\n\r\n"
                                       "owl\r\nowlet\r\n\r\n\r\n");
        writeFile(file("Birds.end"), "Birds\r\n2\r\nswan\r\ncygnet\r\n\r\n\r\nhen\r\nchick\r\n\r\n\r\n");
    }
    void TearDown() override {
        // The run is closed first, while the store is still there; the store is then dropped
        // before the work folder it belongs to goes away.
        Browser::TearDown();
        form.progress.Store.reset();
        tzset();
    }
    // A first answer of the English-English kind, `days` before today.
    void answered(const std::string& file, const std::string& question, const std::string& answer, int days,
                  bool right) {
        // A History of its own, closed on return, so the form has to find these answers in the
        // folder and not in its own memory.
        progress::History history(work.path);
        // The time is one o'clock in the morning of the chosen day, so even an answer of today
        // lies before the test's noon.
        ASSERT_TRUE(history.record({file, question, answer, ModeEnglishEnglish, (Today - days) * 86400 + 3600, right, 900}));
    }
    // Looks at all the requests since then, because F4 also starts a run and the sentence sought
    // need not be the last one spoken. Comparing the end of the line passes over its leading
    // numbers.
    bool spokenSince(std::size_t from, const std::string& text) {
        auto lines = run->journal();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].ends_with(text)) return true;
        return false;
    }
};

// cat: right ten days ago, due since; dog: wrong today, due tomorrow; owl: never asked. swan:
// right twenty days ago, the most overdue; hen: right today. An answer of another kind and one
// to a record no longer in its file count for nothing.
TEST_F(Progress, F3TellsTheFiguresAndF4AsksExactlyTheDueRecordsMostOverdueFirst) {
    answered("Animals", "cat", "kitten", 10, true);
    answered("Animals", "dog", "puppy", 0, false);
    answered("Birds", "swan", "cygnet", 20, true);
    answered("Birds", "hen", "chick", 0, true);
    // Birds.end has no duck; if it counted, its answer of thirty days ago would put it ahead of
    // swan.
    answered("Birds", "duck", "duckling", 30, true);
    ASSERT_TRUE(progress::History(work.path).record({"Birds", "hen", "chick", ModeListening, 0, true, 900}));
    open(ModeEnglishEnglish);
    // Only dog's wrong answer falls in the last seven days, which gives 1 answer and 0 percent;
    // cat's is ten days old and therefore left out.
    EXPECT_EQ(key(VK_F3), "Animals: 3 records, 0 learnt, 1 due today, 1 never asked. In the last seven days 1 "
                          "answers, 0 percent right the first time. ");
    EXPECT_EQ(form.ScreenStage, StageProgress) << "the page beside the words";
    EXPECT_EQ(testfiles::ProgressPageBraille(form).text, u"Animals: 3 records, 0 learnt, 1 due today, 1 never asked. In "
                                                         u"the last seven days 1 answers, 0 percent right the first time.");
    EXPECT_EQ(key(VK_ESCAPE), "Animals");  // back on the browser, not on the menu
    EXPECT_EQ(form.ScreenStage, StageOpen);
    std::size_t before = run->journal().size();
    key(VK_F4);
    EXPECT_TRUE(spokenSince(before, "2 records are due in 2 files. "));
    EXPECT_EQ(form.ScreenStage, StageRun);
    // The run mixes records of two files, so there is no single results file it could be saved to.
    EXPECT_FALSE(form.run.SaveResultsOnEnd);
    EXPECT_EQ(form.TestFile.RecordCount, 2);
    // Swan, answered twenty days ago, stands before cat, answered ten days ago, although Animals
    // comes before Birds in the list.
    EXPECT_EQ(form.TestFile.Questions[1], "swan");
    EXPECT_EQ(form.TestFile.Answers[1][1], "cygnet");
    EXPECT_EQ(form.TestFile.Questions[2], "cat");
    // One title for each record, counted from 1 like the records, tells which file a record came
    // from.
    EXPECT_EQ(form.run.RecordTitles, (std::vector<std::string>{"", "Birds", "Animals"}));

    // The answer is kept under the record's own file; no results file is written.
    std::string asked = form.TestFile.Questions[testfiles::Slot(form.run.CurrentRecord)];
    // Either record may be asked first, so the word typed follows the question. The letters are
    // capitals because the code of a letter key is its capital letter.
    for (char letter : std::string(asked == "swan" ? "CYGNET" : "KITTEN")) key(letter);
    key(VK_RETURN);
    EXPECT_EQ(form.ScreenStage, StageCorrect);
    auto kept = progress::History(work.path).answers();
    // A new History reads the folder, so this shows that the answer has been stored, and under the
    // name without its extension.
    EXPECT_EQ(kept.back().File, asked == "swan" ? "Birds" : "Animals");
    EXPECT_EQ(kept.back().Question, asked);
    key(VK_ESCAPE);
    EXPECT_FALSE(fs::exists(file("Animals.edr")) || fs::exists(file("Birds.edr")));
}

TEST_F(Progress, NothingDueTellsTheNextReviewAndAFileNeverAskedMakesNoHistory) {
    open(ModeEnglishEnglish);
    EXPECT_EQ(key(VK_F4), "Nothing is due today. No record of these files has been asked yet. ");
    EXPECT_EQ(key(VK_F3), "Animals: 3 records, 0 learnt, 0 due today, 3 never asked. In the last seven days 0 "
                          "answers, 0 percent right the first time. ");
    // Closes the page that F3 opened, so that the F4 below is pressed in the browser.
    key(VK_SPACE);
    // Asking for the figures only reads; the history file must not appear before there is an
    // answer to keep.
    EXPECT_FALSE(fs::exists(file(progress::HistoryFileName)));
    // A wrong answer today is due again tomorrow, day 20801, which is the Monday named below.
    answered("Birds", "hen", "chick", 0, false);
    EXPECT_EQ(key(VK_F4), "Nothing is due today. The next review is on Monday, 14 December 2026. ");
    EXPECT_EQ(form.ScreenStage, StageOpen);
}

TEST_F(Progress, ADamagedHistoryIsToldOnF3AndF4AndLeftAlone) {
    // Long enough to be more than an empty or barely begun file, but nothing that can be read as a
    // history.
    const std::string damaged(4096, 'x');
    writeFile(file(progress::HistoryFileName), damaged);
    open(ModeEnglishEnglish);
    EXPECT_EQ(key(VK_F3), progress::HistoryUnreadable);
    EXPECT_EQ(key(VK_F4), progress::HistoryUnreadable);
    EXPECT_EQ(form.ScreenStage, StageOpen);
    // The contents are compared whole: neither key may repair, replace or empty a history that
    // cannot be read.
    EXPECT_EQ(fileContents(file(progress::HistoryFileName)), damaged);
}

TEST_F(Progress, F3WithoutAFileOfTheKindSaysSo) {
    // The work folder holds only .end files, which this kind does not list, so nothing is
    // highlighted.
    open(ModeListening);
    EXPECT_EQ(key(VK_F3), "No file is highlighted. ");
}

}  // namespace
