// The help screen in this process, on a headless window with the real voxhost: the pages and
// what they say, the part of the document each shows, the scroll bar, the links and Escape.
#include "parlomat/help/screens/help_screen.h"
#include "parlomat/shell/key_router.h"
#include "platform/dialogs.h"
#include "platform/keymap.h"
#include "tests/support/colour_near.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/shell_fixture.h"
#include "tests/support/speech_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

using namespace keymap;
using namespace ui;
using testing_support::ShellRun;

namespace {

namespace fs = std::filesystem;


// Compares every second pixel of every second row, a quarter of them all, to save time. A
// difference that lies wholly on odd rows or odd columns goes unnoticed. Bitmaps of different
// sizes count as different, which also keeps the loops inside both.
bool samePicture(const canvas::Bitmap& a, const canvas::Bitmap& b) {
    if (canvas::width(a) != canvas::width(b) || canvas::height(a) != canvas::height(b)) return false;
    for (int y = 0; y < canvas::height(a); y += 2)
        for (int x = 0; x < canvas::width(a); x += 2)
            if (canvas::pixel(a, x, y) != canvas::pixel(b, x, y)) return false;
    return true;
}

// The form paints its help into the same HelpBitmap again and again, so a picture to be compared
// later has to be copied out before the next PaintScreen.
canvas::Bitmap copyOf(const canvas::Bitmap& bitmap) {
    canvas::Bitmap copy = canvas::makeBitmap(canvas::width(bitmap), canvas::height(bitmap));
    canvas::draw(copy, 0, 0, bitmap);
    return copy;
}

// SetUp puts the settings, the page and the place in the menu into a known state and opens help
// with Enter, so that a test does not depend on what another one left in the form.
class HelpScreen : public testing_support::SharedShellSuite<> {
protected:

    void SetUp() override {
        form.options.settings.BlindMode = true;
        // A page other than 0, because opening in blind mode must go back to page 0; starting from
        // 0, the first test would prove nothing.
        form.help.Page = 3;
        form.ScreenMode = ModeHelp;
        form.ScreenStage = StageMenu;
        shell::FormKeyDown(form, VK_RETURN);
        ASSERT_EQ(form.ScreenStage, StageOpen);
    }
    void TearDown() override {
        // A test may have left help by itself. Then the stage is no longer StageOpen and a further
        // Escape would go to the menu instead.
        if (form.ScreenStage == StageOpen) shell::FormKeyDown(form, VK_ESCAPE);
    }
    // As the scroll bar's drag does it, its turn ending with the screen it asked for.
    void scrollTo(int position) {
        help::scrollTo(form, position);
        showAskedPicture(form);
    }
    // The document as the help painter last drew it, at a fixed point of the pictures' cycle.
    canvas::Bitmap document(int page, bool blindMode, int scrollPosition = 0) {
        // These settings stay in the form after the call: blind mode, page and scroll position are
        // as given here, and a test that goes on with the form must set them again.
        form.options.settings.BlindMode = blindMode;
        form.help.Page = page;
        form.ScrollBar1.Position = scrollPosition;
        // The second is fixed so that two pictures show the same illustrations and the same caret.
        // It is set before each painting because PaintScreen changes the counter itself, as when
        // 19 becomes 0 in the test of the illustrations.
        form.MenuIdleSeconds = 4;
        PaintScreen(form);
        return copyOf(form.HelpBitmap);
    }
};

TEST_F(HelpScreen, OpeningInBlindModeStartsOnTheGreetingWithoutTheScrollBar) {
    EXPECT_EQ(form.help.Page, 0);
    EXPECT_EQ(run->lastSpoken(), help::pageText(0));
    EXPECT_TRUE(run->lastSpoken().starts_with("Parlomat, made by the Parlomat developers. Press F1 anywhere"));
    EXPECT_FALSE(form.ScrollBar1.Visible || form.ScrollBar1.Enabled);
    EXPECT_EQ(form.MenuIdleSeconds, 0);
}

TEST_F(HelpScreen, ArrowsStepThroughTheEightPagesAndSayEach) {
    EXPECT_EQ(spokenAfter(VK_UP), help::pageText(0));  // Up on page 0 says it again
    EXPECT_EQ(form.help.Page, 0);
    // Down is pressed from page 0, so each step must move by exactly one page and say the text of
    // the page it arrives at.
    for (int page = 1; page <= 7; ++page) {
        EXPECT_EQ(spokenAfter(VK_DOWN), help::pageText(page)) << page;
        EXPECT_EQ(form.help.Page, page);
    }
    EXPECT_EQ(spokenAfter(VK_DOWN), help::pageText(7));  // Down on page 7 stays there
    EXPECT_EQ(form.help.Page, 7);
    EXPECT_EQ(spokenAfter(VK_UP), "Summary. Parlomat has been tested under Debian 12 Linux with the following "
                                  "languages: Polish, Russian, German, French, Italian, Belgian, Czech, Dutch.  ");
    EXPECT_EQ(spokenAfter(VK_F1), "Help. Use cursor arrows, up, and, down, to read the following help instructions. ");
}

TEST_F(HelpScreen, EachPageShowsTheDocumentFromItsOffset) {
    for (int page = 0; page <= 7; ++page) {
        canvas::Bitmap blind = document(page, true);
        // The offset divided by the step gives the bar's position, for example 1100 / 10 = 110 for
        // page 3. The page is left at 0 here, so the bar alone decides what is shown.
        canvas::Bitmap scrolled = document(0, false, help::pageOffset(page) / help::ScrollStep);
        EXPECT_TRUE(samePicture(blind, scrolled)) << "page " << page;
    }
    // Pages 6 and 7 share the offset 2350 and must look alike. Pages 5 and 6, at 2100 and 2350,
    // must differ, which also shows that samePicture can tell two parts of the document apart.
    EXPECT_TRUE(samePicture(document(6, true), document(7, true)));
    EXPECT_FALSE(samePicture(document(5, true), document(6, true)));
    // The top of the document: the grey left half and the black title shadow near (18, 8).
    canvas::Bitmap top = document(0, true);
    EXPECT_TRUE(testing_support::colourNear(canvas::pixel(top, 250, 230), canvas::rgb(128, 128, 128), 4));
    EXPECT_EQ(canvas::pixel(top, 300, 200), canvas::clBlack) << "the first separator at y 200";
    canvas::Bitmap end = document(7, true);
    EXPECT_EQ(canvas::pixel(end, 300, 2330 - 2350), canvas::clBlack);
    EXPECT_EQ(canvas::pixel(end, 600, 3119 - 2350 + 5), canvas::clBlack) << "below the document's end";
}

TEST_F(HelpScreen, TheScrollBarMovesTheDocumentWithBlindModeOff) {
    form.options.settings.BlindMode = false;
    shell::FormKeyDown(form, 'X');  // the router shows the bar for the mouse
    ASSERT_TRUE(form.ScrollBar1.Visible && form.ScrollBar1.Enabled);
    form.MenuIdleSeconds = 4;
    // 1000 lies past the bar's end and is held at 235; further down, -5 is held at 0.
    scrollTo(1000);
    EXPECT_EQ(form.ScrollBar1.Position, 235);
    // Copied before the next line, because document() paints over HelpBitmap.
    canvas::Bitmap atEnd = copyOf(form.HelpBitmap);
    EXPECT_TRUE(samePicture(atEnd, document(6, true))) << "the bar's end shows the document from y 2350";
    // document() has just switched blind mode on and set the bar to 0, so both are put back before
    // the thumb is looked for on the screen.
    form.options.settings.BlindMode = false;
    scrollTo(235);
    int h = canvas::height(run->screen());
    EXPECT_TRUE(testing_support::colourNear(canvas::pixel(run->screen(), 8, h - 8), canvas::clWhite, 10))
        << "the thumb at the bottom";
    scrollTo(-5);
    EXPECT_EQ(form.ScrollBar1.Position, 0);
    EXPECT_TRUE(testing_support::colourNear(canvas::pixel(run->screen(), 8, 5), canvas::clWhite, 10));
}

TEST_F(HelpScreen, TheIllustrationsChangeEveryTenSeconds) {
    // Seconds 4 and 14 lie in different halves of the twenty second cycle, so the first
    // illustration is picture 3 in one and picture 4 in the other. The check reads a single pixel,
    // (306, 525), and needs the two pictures to differ there.
    form.help.Page = 0;
    form.MenuIdleSeconds = 4;
    PaintScreen(form);
    canvas::Bitmap first = copyOf(form.HelpBitmap);
    form.MenuIdleSeconds = 14;
    PaintScreen(form);
    canvas::Bitmap second = copyOf(form.HelpBitmap);
    EXPECT_NE(canvas::pixel(first, 50 + 256, 350 + 175), canvas::pixel(second, 50 + 256, 350 + 175));
    form.MenuIdleSeconds = 19;
    PaintScreen(form);
    EXPECT_EQ(form.MenuIdleSeconds, 0) << "a cycle of twenty seconds";
}

// Catches the addresses that help opens: a small script named xdg-open writes them to a file, and
// PATH names only the script's folder, so no real browser is started.
class HelpLinks : public HelpScreen {
protected:
    // Declared before opened, whose initial value is built from tools.path; members are
    // initialised in the order of their declaration.
    testing_support::TempFolder tools;
    fs::path opened = tools.path / "opened.txt";
    std::unique_ptr<testing_support::ScopedEnvironment> path;
    void SetUp() override {
        fs::path script = tools.path / "xdg-open";
        // The script has to run with a PATH that names nothing but its own folder, so it gives the
        // shell by its full path and uses echo, which is built into the shell. It appends, so a
        // second address does not wipe out the first.
        std::ofstream(script) << "#!/bin/sh\necho \"$1\" >> \"" << opened.string() << "\"\n";
        fs::permissions(script, fs::perms::owner_all);
        path = std::make_unique<testing_support::ScopedEnvironment>(
            std::initializer_list<testing_support::ScopedEnvironment::Setting>{{"PATH", tools.path.string()}});
        HelpScreen::SetUp();
    }
    // The script runs in a process of its own, so its file is polled for up to 200 times 10 ms,
    // about two seconds. The 50 ms after that let an unwanted second address arrive and be seen.
    // If nothing is opened, the result is empty.
    std::string openedAddresses() {
        for (int i = 0; i < 200 && testing_support::fileContents(opened).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return testing_support::fileContents(opened);
    }
};

TEST_F(HelpLinks, EnterOpensTheVoicesPageAndTheAboutPageEvenWithBlindModeOff) {
    form.options.settings.BlindMode = false;
    // The journal already holds the greeting from SetUp, so silence means that its size does not
    // change.
    std::size_t spoken = run->journal().size();
    for (int i = 0; i < 5; ++i) shell::FormKeyDown(form, VK_DOWN);
    EXPECT_EQ(form.help.Page, 5);
    EXPECT_EQ(run->journal().size(), spoken) << "the arrows are silent with blind mode off";
    shell::FormKeyDown(form, VK_RETURN);
    std::string address = "file://" + form.WorkFolder + "docs/getvoices.html\n";
    EXPECT_EQ(openedAddresses(), address);
    EXPECT_TRUE(fs::exists(form.WorkFolder + "docs/getvoices.html")) << "the page travels with the program";
    shell::FormKeyDown(form, VK_DOWN);
    shell::FormKeyDown(form, VK_RETURN);  // page 6 opens nothing
    shell::FormKeyDown(form, VK_DOWN);
    shell::FormKeyDown(form, VK_RETURN);
    // openedAddresses() returns soon once the file has some content, and the first address is
    // already in it. A fixed wait gives the second one time to arrive. The exact comparison then
    // shows that page 6 added nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(testing_support::fileContents(opened), address + "file://" + form.WorkFolder + "docs/about.html\n");
    EXPECT_TRUE(fs::exists(form.WorkFolder + "docs/about.html"));
}

TEST_F(HelpLinks, WithoutAProgramToOpenThePageTheUserIsTold) {
    // Without the script, the one folder in PATH holds no program that could open the page.
    fs::remove(tools.path / "xdg-open");
    form.help.Page = 5;
    // The window may have shown dialogs before, so the test counts from here and expects exactly
    // one more.
    std::size_t shown = dialogs::shownDialogs(*run->window).size();
    shell::FormKeyDown(form, VK_RETURN);
    ASSERT_EQ(dialogs::shownDialogs(*run->window).size(), shown + 1);
    EXPECT_EQ(run->lastSpoken(), "The web page could not be opened: no program to open web pages was found. "
                                 "Press enter or escape to close this message. ");
}

TEST_F(HelpScreen, EscapeReturnsToTheMenuWithHelpHighlighted) {
    // Opening in blind mode has hidden the bar. It is shown again by hand and the cursor gets
    // another colour, so that Escape itself has to put both right.
    form.ScrollBar1.Visible = true;
    form.CursorColour = canvas::clGray;
    EXPECT_EQ(spokenAfter(VK_ESCAPE), "Main menu, Help ");
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_EQ(form.ScreenMode, ModeHelp);
    EXPECT_FALSE(form.ScrollBar1.Visible || form.ScrollBar1.Enabled);
    EXPECT_EQ(form.CursorColour, canvas::clWhite);
}

TEST_F(HelpScreen, OpeningWithBlindModeOffKeepsThePageAndShowsTheScrollBar) {
    // Two steps down lead from page 0 to page 2. Reopening with blind mode off must keep that
    // page, where blind mode would start again at 0.
    shell::FormKeyDown(form, VK_DOWN);
    shell::FormKeyDown(form, VK_DOWN);
    shell::FormKeyDown(form, VK_ESCAPE);
    form.options.settings.BlindMode = false;
    // Taken after Escape has had its say, so that only the reopening is checked for silence.
    std::size_t spoken = run->journal().size();
    shell::FormKeyDown(form, VK_RETURN);
    EXPECT_EQ(form.ScreenStage, StageOpen);
    EXPECT_EQ(form.help.Page, 2);
    EXPECT_TRUE(form.ScrollBar1.Visible && form.ScrollBar1.Enabled);
    EXPECT_EQ(run->journal().size(), spoken);
}

}  // namespace
