// The mouse in the real form, on a headless window with the real voxhost: pointer events
// injected into the window reach each screen's zones, which act at one pixel inside and not on
// their bounds; blind mode switches the mouse off except for the first-run question.
#include "parlomat/help/screens/help_screen.h"
#include "parlomat/options/rules/options_rules.h"
#include "parlomat/shell/timers.h"
#include "parlomat/testfiles/rules/file_access.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/shell_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace ui;
using testing_support::numberedEndFile;
using testing_support::ShellRun;
using testing_support::TempFolder;
using window::MouseButton;

constexpr const char* SightedSettings = "0\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
// The window is 1280 x 1024: cx 640, qx 320.
constexpr int Height = 1024;


class Mouse : public ::testing::Test {
protected:
    static inline ShellRun* run = nullptr;
    static void SetUpTestSuite() { run = new ShellRun(SightedSettings); }
    static void TearDownTestSuite() { delete run; }
    TForm1& form = *run->form;
    TempFolder work;

    void SetUp() override {
        form.options.settings.BlindMode = false;
        form.WorkFolder = work.path.string() + "/";
        form.browser.BrowsePositions.fill({});
        form.mouse = {};
        toMenu(ModeHelp);
    }
    void toMenu(int mode) {
        form.ScreenMode = mode;
        form.ScreenStage = StageMenu;
    }
    void process() { window::processEvents(*run->window, run->handlers); }
    void move(int x, int y) {
        window::injectMouseMove(*run->window, x, y);
        process();
    }
    void press(int x, int y, MouseButton button = MouseButton::Left) {
        window::injectMouseDown(*run->window, button, x, y);
        process();
    }
    void release(int x, int y, MouseButton button = MouseButton::Left) {
        window::injectMouseUp(*run->window, button, x, y);
        process();
    }
    void click(int x, int y, MouseButton button = MouseButton::Left) {
        press(x, y, button);
        release(x, y, button);
    }
    void writeEndFiles(int count) {
        for (int i = 1; i <= count; ++i) {
            std::string number = std::to_string(i);
            std::string name = i < 10 ? "f0" : "f";
            name += number;
            name += ".end";
            std::string description = "file ";
            description += number;
            std::ofstream(work.path / name, std::ios::binary) << numberedEndFile(description, 2);
        }
    }
};

TEST_F(Mouse, MenuEntriesActOneStepInsideTheirBoundsAndNotOnThem) {
    struct Case {
        int x, y;
        int mode, stage;  // after the click, starting from Help highlighted
    };
    const Case cases[] = {
        {320, 420, ModeHelp, StageMenu},     // on the column's left bound
        {720, 420, ModeHelp, StageMenu},     // on its right bound
        {500, 440, ModeHelp, StageMenu},     // on the Options entry's lower bound
        {500, 445, ModeHelp, StageMenu},     // between two entries
        {721, 420, ModeHelp, StageMenu},     // one pixel outside
        {321, 401, ModeOptions, StageOpen},  // one pixel inside
        {719, 439, ModeOptions, StageOpen},
        {500, 351, ModeCreateFile, StageOpen},  // the kind chooser at once
    };
    for (const Case& c : cases) {
        toMenu(ModeHelp);
        click(c.x, c.y);
        EXPECT_EQ(form.ScreenMode, c.mode) << c.x << "," << c.y;
        EXPECT_EQ(form.ScreenStage, c.stage) << c.x << "," << c.y;
    }
    toMenu(ModeHelp);
    click(500, 420, MouseButton::Right);  // the menu's clicks are the left button's
    EXPECT_EQ(form.ScreenStage, StageMenu);
}

TEST_F(Mouse, HoveringOverAnEntryHighlightsIt) {
    run->markScreen();
    move(500, 270);
    EXPECT_EQ(form.ScreenMode, ModeListening);
    EXPECT_TRUE(run->repainted());
    form.CursorColour = canvas::clGray;
    run->markScreen();
    move(501, 270);  // the same entry: white again, no repaint
    EXPECT_EQ(form.CursorColour, canvas::clWhite);
    EXPECT_FALSE(run->repainted());
    move(500, 290);  // on the entry's bound
    EXPECT_EQ(form.ScreenMode, ModeListening);
    move(500, 489);
    EXPECT_EQ(form.ScreenMode, ModeExit);
}

TEST_F(Mouse, ClickingHelpKeepsItsPageAndShowsTheScrollBar) {
    form.help.Page = 3;
    std::size_t spoken = run->journal().size();
    click(400, 120);
    EXPECT_EQ(form.ScreenMode, ModeHelp);
    EXPECT_EQ(form.ScreenStage, StageOpen);
    EXPECT_EQ(form.help.Page, 3);
    EXPECT_TRUE(form.ScrollBar1.Visible);
    EXPECT_TRUE(form.ScrollBar1.Enabled);
    EXPECT_EQ(run->journal().size(), spoken);
}

TEST_F(Mouse, BlindModeSwitchesTheMouseOff) {
    form.options.settings.BlindMode = true;
    std::size_t spoken = run->journal().size();
    move(500, 420);
    click(500, 420);
    click(500, 120, MouseButton::Right);
    EXPECT_EQ(form.ScreenMode, ModeHelp);
    EXPECT_EQ(form.ScreenStage, StageMenu);

    form.ScreenMode = ModeOptions;
    form.ScreenStage = StageOpen;
    form.options.CursorRow = 1;
    move(200, 165);
    click(60, 60);
    click(100, 600, MouseButton::Right);
    EXPECT_EQ(form.options.CursorRow, 1);
    EXPECT_TRUE(form.options.settings.BlindMode);
    EXPECT_EQ(form.ScreenStage, StageOpen);

    // The kind chooser only shows itself again.
    form.ScreenMode = ModeCreateFile;
    form.wizard.NewFileKind = 1;
    run->markScreen();
    move(300, 320);
    EXPECT_FALSE(run->repainted());
    click(300, 320);
    EXPECT_TRUE(run->repainted());
    EXPECT_EQ(form.wizard.NewFileKind, 1);
    EXPECT_EQ(form.ScreenStage, StageOpen);
    EXPECT_EQ(run->journal().size(), spoken);
}

TEST_F(Mouse, FirstRunBoxesAnswerInEveryMode) {
    form.ScreenMode = ModeBlindQuestion;
    form.ScreenStage = StageOpen;
    form.options.settings.BlindMode = true;
    std::size_t spoken = run->journal().size();
    move(220, 275);  // on the OFF box's left bound
    EXPECT_TRUE(form.options.settings.BlindMode);
    move(221, 275);
    EXPECT_FALSE(form.options.settings.BlindMode);
    EXPECT_EQ(run->lastSpoken(), "Blind accessibility OFF");
    move(300, 300);  // still inside: nothing more is said
    EXPECT_EQ(run->journal().size(), spoken + 1);
    move(1059, 349);
    EXPECT_TRUE(form.options.settings.BlindMode);
    EXPECT_EQ(run->lastSpoken(), "Blind accessibility ON");

    click(470, 275);  // on the OFF box's right bound: nothing
    EXPECT_EQ(form.ScreenMode, ModeBlindQuestion);
    click(469, 275);
    EXPECT_FALSE(form.options.settings.BlindMode);
    EXPECT_EQ(form.ScreenMode, ModeLanguageIntro);
    EXPECT_EQ(form.ScreenStage, StageOpen);
    shell::Timer1Timer(form);
    EXPECT_EQ(form.ScreenMode, ModeLanguageIntro);
    shell::Timer1Timer(form);
    EXPECT_EQ(form.ScreenMode, ModeLanguageChoice) << "the list accepts keys about two seconds later";
}

TEST_F(Mouse, ClickingOnAnswersAsEnterInBlindMode) {
    form.ScreenMode = ModeBlindQuestion;
    form.ScreenStage = StageOpen;
    form.run.CurrentRecord = 4;
    click(900, 300);
    EXPECT_TRUE(form.options.settings.BlindMode);
    EXPECT_EQ(form.run.CurrentRecord, 0);
    // The loop speaks the four instructions, one a turn.
    for (int turn = 0; turn < 4 && form.ScreenMode == ModeLanguageIntro; ++turn) process();
    EXPECT_EQ(form.ScreenMode, ModeLanguageChoice) << "the list answers keys as soon as the instructions end";
    EXPECT_EQ(form.firstRun.InstrCounter, 0);
    auto journal = run->journal();
    ASSERT_GE(journal.size(), 5u);
    EXPECT_NE(journal[journal.size() - 5].find("Primary language English. "), std::string::npos);
    EXPECT_NE(run->lastSpoken().find("Selected language  "), std::string::npos);
}

TEST_F(Mouse, HoveringOverRowsKeepsEachKindsOwnPosition) {
    for (const char* name : {"a.ntd", "b.ntd", "c.ntd", "d.ntd"}) {
        testfiles::TestFile test;
        test.Description = name;
        test.RecordCount = 1;
        ASSERT_TRUE(testfiles::SaveNtdFile(work.path / name, test, {}).ok());
    }
    click(500, 320);  // English native-language
    ASSERT_EQ(form.ScreenMode, ModeEnglishNative);
    ASSERT_EQ(form.ScreenStage, StageOpen);
    move(600, 90);  // on the bound between rows 1 and 2
    EXPECT_EQ(form.browser.ListCursor, 1);
    move(600, 91);
    EXPECT_EQ(form.browser.ListCursor, 2);
    move(30, 129);
    EXPECT_EQ(form.browser.ListCursor, 3);
    EXPECT_EQ(form.browser.preview.header.HeaderDescription, "c.ntd");
    move(30, 300);  // row 12, past the last file: the last file
    EXPECT_EQ(form.browser.ListCursor, 4);
    move(30, 130);
    move(30, 131);  // row 4 again
    move(30, 100);  // row 2
    EXPECT_EQ((form.browser.BrowsePositions[ModeEnglishNative]), (testfiles::BrowsePosition{0, 2}));
    EXPECT_EQ((form.browser.BrowsePositions[ModeNativeEnglish]), (testfiles::BrowsePosition{}));

    click(30, 500, MouseButton::Right);
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_EQ(form.browser.ListCursor, 0);
    click(500, 220);  // native language - English lists the same files from its own position
    EXPECT_EQ(form.browser.ListCursor, 1);
    click(30, 500, MouseButton::Right);
    click(500, 320);
    EXPECT_EQ(form.browser.ListCursor, 2);
    EXPECT_EQ(form.browser.preview.header.HeaderDescription, "b.ntd");
}

TEST_F(Mouse, BrowserStripsAndRowClicks) {
    writeEndFiles(30);
    click(500, 170);
    ASSERT_EQ(form.ScreenStage, StageOpen);
    move(100, 10);
    EXPECT_TRUE(form.browser.PageUpHover);
    move(20, 10);  // the hover strip starts after x 20
    EXPECT_FALSE(form.browser.PageUpHover);
    move(249, Height - 49);
    EXPECT_TRUE(form.browser.PageDownHover);
    EXPECT_FALSE(form.browser.PageUpHover);

    click(0, Height - 10);  // on the click strip's left bound
    EXPECT_EQ(form.browser.ListTop, 0);
    click(1, Height - 50);  // on its upper bound
    EXPECT_EQ(form.browser.ListTop, 0);
    click(1, Height - 49);
    EXPECT_EQ(form.browser.ListTop, 9);
    EXPECT_EQ(form.browser.ListCursor, 21);
    click(249, 49);
    EXPECT_EQ(form.browser.ListTop, 0);
    EXPECT_EQ(form.browser.ListCursor, 1);

    click(20, 91);  // the row's column starts after x 20
    EXPECT_EQ(form.ScreenStage, StageOpen);
    click(21, 91);  // without a move onto the row first
    EXPECT_EQ(form.ScreenStage, StageRun);
    EXPECT_EQ(form.run.File.Title, "f02");
    EXPECT_EQ(form.run.File.HeaderDescription, "file 2") << "the clicked row's own header";
}

TEST_F(Mouse, ClicksInARunStandForEnterAndEscape) {
    writeEndFiles(1);
    click(500, 170);
    click(100, 71);
    ASSERT_EQ(form.ScreenStage, StageRun);
    click(640, 500);  // judges the empty answer
    EXPECT_EQ(form.ScreenStage, StageMistake);
    click(640, 500);  // the next record
    EXPECT_EQ(form.ScreenStage, StageRun);
    click(640, 500, MouseButton::Right);
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_FALSE(form.TestFile.Answered[1]);
}

TEST_F(Mouse, KindChooserAndNameEntry) {
    click(500, 370);
    ASSERT_EQ(form.ScreenStage, StageOpen);
    move(100, 320);  // on the zone's left bound
    EXPECT_EQ(form.wizard.NewFileKind, 1);
    move(101, 320);
    EXPECT_EQ(form.wizard.NewFileKind, 2);
    click(599, 399);
    EXPECT_EQ(form.wizard.NewFileKind, 3);
    EXPECT_EQ(form.ScreenStage, StageRun);
    EXPECT_TRUE(form.TickEnabled);
    form.Memo1.Enabled = true;
    form.Memo1.Text.assign(1, u'x');
    click(300, 300);  // the left button does nothing here
    EXPECT_EQ(form.ScreenStage, StageRun);
    click(300, 300, MouseButton::Right);
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_FALSE(form.Memo1.Enabled);
    EXPECT_TRUE(form.Memo1.Text.empty());

    click(500, 370);
    form.browser.ListCursor = 5;
    click(300, 300, MouseButton::Right);
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_EQ(form.browser.ListCursor, 0);
}

TEST_F(Mouse, OptionsRowsLayoutsConversionAndLeaving) {
    click(500, 420);
    ASSERT_EQ(form.ScreenMode, ModeOptions);
    move(200, 260);  // row 5 has no zone
    EXPECT_EQ(form.options.CursorRow, 1);
    move(600, 335);  // on the rows' right bound
    EXPECT_EQ(form.options.CursorRow, 1);
    move(599, 335);
    EXPECT_EQ(form.options.CursorRow, 6);
    move(499, 79);
    EXPECT_EQ(form.options.CursorRow, 1);

    int last = options::lastLayoutIndex(form.options);
    click(960, 335);  // on the last button's bound
    EXPECT_EQ(form.options.settings.KeyboardLayout, 0);
    click(959, 335);
    EXPECT_EQ(form.options.settings.KeyboardLayout, std::min(4, last));
    click(321, 321);
    EXPECT_EQ(form.options.settings.KeyboardLayout, 0);

    bool conversion = form.options.settings.CyrillicConversion;
    click(660, 600);
    EXPECT_EQ(form.options.settings.CyrillicConversion, conversion);
    click(659, 501);
    EXPECT_EQ(form.options.settings.CyrillicConversion, !conversion);

    fs::remove("pm.ini");
    click(640, 500, MouseButton::Right);
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_TRUE(fs::exists("pm.ini"));

    click(500, 420);
    click(500, 65);  // past the first row's zone
    EXPECT_FALSE(form.options.settings.BlindMode);
    click(499, 65);
    EXPECT_TRUE(form.options.settings.BlindMode);
}

TEST_F(Mouse, DraggingTheHelpPage) {
    click(400, 120);
    ASSERT_EQ(form.ScreenStage, StageOpen);
    help::scrollTo(form, 50);
    press(640, 400);  // help y 300
    EXPECT_TRUE(form.mouse.Dragging);
    EXPECT_EQ(form.mouse.DragStart, 800);
    move(640, 534);  // help y 400: the page pulled down by 100
    EXPECT_EQ(form.ScrollBar1.Position, 40);
    move(640, 200);  // help y 150
    EXPECT_EQ(form.ScrollBar1.Position, 65);
    release(640, 200);
    EXPECT_FALSE(form.mouse.Dragging);
    move(640, 600);
    EXPECT_EQ(form.ScrollBar1.Position, 65);
    move(640, 10);
    press(640, 10);  // pulled past the top, the bar stays in range
    move(640, 1000);
    EXPECT_EQ(form.ScrollBar1.Position, 0);
    release(640, 1000);
}

TEST_F(Mouse, TheHandOverTheHelpLinksAndTheRightButton) {
    click(400, 120);
    help::scrollTo(form, 235);  // document y 2350 at the top: the about link at help y 700..730
    move(400, 953);  // help 320, 714
    EXPECT_EQ(window::pointer(*run->window), window::Pointer::Hand);
    move(237, 953);  // help x 189
    EXPECT_EQ(window::pointer(*run->window), window::Pointer::Arrow);
    help::scrollTo(form, 200);  // the voices link at help y 270..300
    move(100, 380);  // help 80, 285
    EXPECT_EQ(window::pointer(*run->window), window::Pointer::Hand);
    move(100, 400);  // help y 300
    EXPECT_EQ(window::pointer(*run->window), window::Pointer::Arrow);

    move(100, 380);
    click(100, 400, MouseButton::Right);
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_FALSE(form.ScrollBar1.Visible);
    EXPECT_FALSE(form.ScrollBar1.Enabled);
    move(500, 120);
    EXPECT_EQ(window::pointer(*run->window), window::Pointer::Arrow);
}

TEST_F(Mouse, AClickOnALinkOpensItAndGrabsThePage) {
    TempFolder tools;
    fs::path opened = tools.path / "opened.txt";
    fs::path script = tools.path / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\necho \"$1\" >> \"" << opened.string() << "\"\n";
    fs::permissions(script, fs::perms::owner_all);
    testing_support::ScopedEnvironment path({{"PATH", tools.path.string()}});
    click(400, 120);
    help::scrollTo(form, 200);
    click(100, 400);  // just below the voices link: the page only
    click(100, 380);
    EXPECT_EQ(form.mouse.DragStart, 200 * 10 + 285);
    for (int i = 0; i < 200 && testing_support::fileContents(opened).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(testing_support::fileContents(opened), "file://" + form.WorkFolder + form.help.VoicesPage + "\n");
}

TEST_F(Mouse, TheScrollBarTakesThePressesOnIt) {
    click(400, 120);
    help::scrollTo(form, 100);
    const ScrollBar& bar = form.ScrollBar1;  // 17 wide, as high as the window, a thumb of 102
    press(8, Height - 1);
    EXPECT_FALSE(form.mouse.Dragging) << "the bar's press does not grab the page";
    EXPECT_EQ(bar.Position, bar.Max);
    move(8, 51);  // the thumb's middle at the top
    EXPECT_EQ(bar.Position, 0);
    move(8, 51 + (Height - 102) / 2);
    EXPECT_EQ(bar.Position, bar.Max / 2);
    move(300, 0);  // the pointer may leave the bar while it is held
    EXPECT_EQ(bar.Position, 0);
    release(300, 0);
    move(300, 500);
    EXPECT_EQ(bar.Position, 0);
    press(17, 500);  // just right of the bar: the page is grabbed instead
    EXPECT_TRUE(form.mouse.Dragging);
    release(17, 500);
}

}  // namespace
