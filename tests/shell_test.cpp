// The main program's shell in this process: routing, the menu, drawing and the timers, on a
// headless window with the real voxhost and the program's own pictures and sounds.
#include "common/speech_channel.h"
#include "parlomat/editor/screens/memo_entry.h"
#include "parlomat/options/rules/keyboard_layouts.h"
#include "parlomat/shell/events.h"
#include "parlomat/shell/first_run.h"
#include "parlomat/shell/start_up.h"
#include "platform/dialogs.h"
#include "parlomat/shell/key_router.h"
#include "platform/keymap.h"
#include "parlomat/shell/main_menu.h"
#include "parlomat/shell/paint_screen.h"
#include "tests/support/shell_fixture.h"
#include "parlomat/shell/size_rules.h"
#include "parlomat/shell/timers.h"

#include "tests/support/colour_count.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace keymap;
using namespace shell;
using testing_support::ShellRun;

namespace {

using testing_support::countColour;

using testing_support::colourNear;

using testing_support::BlindSettings;

// Runs against a form and a run shared by the tests. SetUp puts back the menu, the help entry,
// blind mode and the white highlight; whatever else a test changes, such as the painter or the
// wizard's file kind, it has to put back itself.
class Shell : public testing_support::SharedShellSuite<> {
protected:
    void SetUp() override {
        form.ScreenMode = ModeHelp;
        form.ScreenStage = StageMenu;
        form.options.settings.BlindMode = true;
        form.CursorColour = canvas::clWhite;
    }
};

TEST_F(Shell, StartsOnTheMenuWithHelpHighlightedAndGreets) {
    // The first journal entry is the greeting, whatever has been spoken since, so the check does
    // not depend on later speech.
    EXPECT_EQ(run->journal().front(), "131 0 Parlomat. Main menu, press enter or function one for help. ");
    EXPECT_EQ(window::caption(*run->window), "Parlomat  V1.0 ");
    EXPECT_TRUE(form.speech.available);
    EXPECT_EQ(form.speech.EnglishVoice1.voiceIndex, 0);
    EXPECT_EQ(form.options.settings.NativeLanguage, 97);
}

TEST_F(Shell, RoutingTable) {
    struct Case {
        // The screen and key to try, followed by the mode and stage expected after it, and whether
        // the window should have been drawn again.
        int mode, stage, key;
        int modeAfter, stageAfter;
        bool repainted;
    };
    const Case cases[] = {
        {ModeOptions, StageMenu, VK_F10, ModeOptions, StageMenu, false},  // F10..F12: nothing at all
        {ModeHelp, StageOpen, VK_F11, ModeHelp, StageOpen, false},
        {ModeEnglishEnglish, StageLoadError, VK_F12, ModeEnglishEnglish, StageLoadError, false},
        {ModeEnglishEnglish, StageMenu, VK_DOWN, ModeNativeEnglish, StageMenu, true},  // not consumed: repaint
        {ModeHelp, StageMenu, 'A', ModeHelp, StageMenu, true},
        {ModeHelp, StageOpen, VK_ESCAPE, ModeHelp, StageMenu, true},  // the area's handler paints
        {ModeListening, StageOpen, VK_ESCAPE, ModeListening, StageMenu, true},
        {ModeOptions, StageOpen, VK_ESCAPE, ModeOptions, StageMenu, true},
        {ModeCreateFile, StageOpen, 'X', ModeCreateFile, StageOpen, true},  // the chooser, then a paint
        {ModeNativeEnglish, StageLoadError, 'X', ModeNativeEnglish, StageMenu, true},  // back to the menu
        {ModeEnglishNative, StageLoadError, VK_RETURN, ModeEnglishNative, StageMenu, true},
        {ModeBlindQuestion, StageOpen, VK_LEFT, ModeBlindQuestion, StageOpen, false},  // consumed, no paint
    };
    for (const Case& c : cases) {
        form.ScreenMode = c.mode;
        form.ScreenStage = c.stage;
        // Set for each case, because a key can change it: the left arrow on the blind question
        // stands for off.
        form.options.settings.BlindMode = true;
        // Marks the window with a colour that a paint covers, so that repainted() can tell a
        // screen drawn again from one left alone, even when both look the same.
        run->markScreen();
        run->press(c.key);
        EXPECT_EQ(form.ScreenMode, c.modeAfter) << c.mode << "/" << c.stage << " key " << c.key;
        EXPECT_EQ(form.ScreenStage, c.stageAfter) << c.mode << "/" << c.stage << " key " << c.key;
        EXPECT_EQ(run->repainted(), c.repainted) << c.mode << "/" << c.stage << " key " << c.key;
    }
}

TEST_F(Shell, AKeyOnTheLoadErrorScreenIsNotGivenToTheMenu) {
    form.ScreenMode = ModeListening;
    form.ScreenStage = StageLoadError;
    std::size_t spoken = run->journal().size();
    // The key closes the error screen and is used up by that. The mode would have moved on from
    // Listening, and the journal would have grown, if the same key had reached the menu as well.
    FormKeyDown(form, VK_DOWN);  // would move the menu and speak if the menu saw it
    EXPECT_EQ(form.ScreenMode, ModeListening);
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_EQ(run->journal().size(), spoken);
}

TEST_F(Shell, EnterOpensEachAreaAndEscapeComesBackWithItHighlighted) {
    // The mode doubles as the highlighted menu entry, so keeping it through Enter and Escape is
    // what brings the user back to the same place.
    for (int mode : {ModeHelp, ModeEnglishEnglish, ModeNativeEnglish, ModeListening, ModeEnglishNative,
                     ModeCreateFile, ModeOptions}) {
        form.ScreenMode = mode;
        form.ScreenStage = StageMenu;
        FormKeyDown(form, VK_RETURN);
        EXPECT_EQ(form.ScreenStage, StageOpen) << mode;
        FormKeyDown(form, VK_ESCAPE);
        EXPECT_EQ(form.ScreenStage, StageMenu) << mode;
        EXPECT_EQ(form.ScreenMode, mode);
    }
}

// The screen of a key is shown before what the key says is sent, in both profiles: the picture
// never waits for the speech.
struct SpokenAtPaint {
    // Static, because the painter is handed the form and nothing else and has no other way to
    // reach the journal. It must be set before the painter is installed.
    static inline ShellRun* run = nullptr;
    static inline std::vector<std::size_t> journalSizes;
    static void paint(ui::TForm1& form) {
        // Notes how much had been sent when the picture was drawn. A size equal to the one before
        // the key means that the picture came first.
        journalSizes.push_back(run->journal().size());
        // Then paints as usual, so the program goes on as it would without the recorder.
        paintPipeline(form);
    }
};

TEST_F(Shell, EachKeysPictureIsShownBeforeItsSpeech) {
    struct Case {
        int mode, stage, key;
        const char* spoken;
    };
    const Case cases[] = {
        {ModeHelp, StageMenu, VK_DOWN, "English English "},                 // the router paints
        {ModeOptions, StageMenu, VK_RETURN, "Options, Blind accessibility ON"},  // the handler paints
        {ModeOptions, StageOpen, VK_ESCAPE, "Main menu, Options. "},
        {ModeOptions, StageMenu, VK_F2, "Current selection. Options. "},
    };
    SpokenAtPaint::run = run;
    form.paintScreen = SpokenAtPaint::paint;
    for (auto profile : {channel::SpeechProfile::Standard, channel::SpeechProfile::Quick}) {
        // Both profiles are tried, since the order of picture and speech must not depend on how
        // the speech is sent.
        form.speech.profile = profile;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.spoken);
            form.ScreenMode = c.mode;
            form.ScreenStage = c.stage;
            SpokenAtPaint::journalSizes.clear();
            std::size_t before = run->journal().size();
            run->press(c.key);
            EXPECT_EQ(run->lastSpoken(), c.spoken);
            // Stops here when nothing was painted, because front() of an empty vector is
            // undefined.
            ASSERT_FALSE(SpokenAtPaint::journalSizes.empty()) << "no picture";
            EXPECT_EQ(SpokenAtPaint::journalSizes.front(), before) << "spoken before the picture";
        }
    }
    // The form outlives this test, so the usual painter and profile go back before the next one
    // uses it.
    form.paintScreen = paintPipeline;
    form.speech.profile = channel::SpeechProfile::Standard;
}

// A key whose handling changes the screen in several steps asks for the picture at each: the turn
// draws it once, at its end, and only then is what the key said spoken.
TEST_F(Shell, AKeysTurnDrawsItsScreenOnceThenSpeaks) {
    struct Case {
        const char* what;
        int mode;
        // Empty for the cases that start on the menu. The last case first needs Enter to open the
        // browser, and its second Enter chooses the file.
        std::vector<int> keysBefore;  // from the menu, to the screen where the key is pressed
        int key;
        int stageAfter;
    };
    const Case cases[] = {
        {"a test kind opened from the menu: its stage, then its browser", ModeListening, {}, VK_RETURN, StageOpen},
        {"the options opened from the menu, then announced", ModeOptions, {}, VK_RETURN, StageOpen},
        {"a file chosen in the browser, loaded and its run begun", ModeEnglishEnglish, {VK_RETURN}, VK_RETURN,
         StageRun},
    };
    testing_support::TempFolder work;
    // The one file in the folder, so the browser has nothing else to choose and Enter loads it.
    testing_support::writeFile(work.path / "Words.end", testing_support::numberedEndFile("Words", 3));
    form.WorkFolder = work.path.string() + "/";
    SpokenAtPaint::run = run;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.ScreenMode = c.mode;
        form.ScreenStage = StageMenu;
        for (int key : c.keysBefore) run->press(key);
        // Installed after the keys that lead to the screen, so their pictures are not counted with
        // those of the key under test.
        form.paintScreen = SpokenAtPaint::paint;
        SpokenAtPaint::journalSizes.clear();
        std::size_t before = run->journal().size();
        run->press(c.key);
        form.paintScreen = paintPipeline;
        EXPECT_EQ(form.ScreenStage, c.stageAfter);
        // The braces make a vector with one element, not one of that length. Equality asks for
        // exactly one picture, drawn while the journal still had its old size.
        EXPECT_EQ(SpokenAtPaint::journalSizes, std::vector<std::size_t>{before})
            << "one picture, with nothing said before it";
        EXPECT_GT(run->journal().size(), before) << "nothing said after the picture";
        // Goes back to the menu from however deep the case went. Three tries are the limit, so a
        // screen that ignores Escape cannot keep the test running for ever.
        for (int i = 0; i < 3 && form.ScreenStage != StageMenu; ++i) run->press(VK_ESCAPE);
    }
}

TEST_F(Shell, OptionsAreAnnouncedInBothModes) {
    form.ScreenMode = ModeOptions;
    form.options.settings.BlindMode = false;
    FormKeyDown(form, VK_RETURN);
    EXPECT_EQ(run->lastSpoken(), "Options, Blind accessibility OFF");
    // Leaves the options with blind mode still off, so that the second Enter opens them from the
    // menu again and not from inside.
    FormKeyDown(form, VK_ESCAPE);
    form.options.settings.BlindMode = true;
    FormKeyDown(form, VK_RETURN);
    EXPECT_EQ(run->lastSpoken(), "Options, Blind accessibility ON");
}

TEST_F(Shell, NewFileOfTheNativeKindNamesTheLanguage) {
    form.ScreenMode = ModeCreateFile;
    // Kind 2 is the native language to English, so the sentence takes its first name from the
    // language in the settings, Polish here.
    form.wizard.NewFileKind = 2;
    FormKeyDown(form, VK_RETURN);
    EXPECT_EQ(run->lastSpoken(), "a new file, Polish language  english. ");
    // SetUp does not touch the wizard, so the kind is put back here.
    form.wizard.NewFileKind = 1;
}

TEST_F(Shell, TheMenuIsQuietWithBlindModeOff) {
    form.options.settings.BlindMode = false;
    std::size_t spoken = run->journal().size();
    // Moves as well as F1 and F2 are tried; with blind mode on, a move speaks the new entry and F2
    // the current selection.
    for (int key : {VK_DOWN, VK_UP, VK_F1, VK_F2}) FormKeyDown(form, key);
    EXPECT_EQ(run->journal().size(), spoken);
}

TEST_F(Shell, MenuPainting) {
    PaintScreen(form);
    const auto& screen = run->screen();
    // Positions follow from the window's width: the title panel hangs on the middle and the menu
    // entries on the first quarter.
    int w = canvas::width(screen), cx = w / 2, qx = w / 4;
    // The title panel at (half width + 25, 350).
    EXPECT_TRUE(colourNear(canvas::pixel(screen, cx + 27, 352), canvas::rgb(12, 42, 115)));
    // Three pixels outside the corner, where the point before was two inside, so the pair holds
    // the panel's corner to within a few pixels.
    EXPECT_FALSE(colourNear(canvas::pixel(screen, cx + 22, 347), canvas::rgb(12, 42, 115)));
    // The highlighted entry in the cursor's colour: white ink on "Help", none on the next entry.
    canvas::Rect help{qx, 100, qx + 100, 150}, english{qx, 150, qx + 100, 200};
    // Counts white pixels in a box around the word instead of comparing exact ones, so the check
    // does not hang on the shapes of the letters. The next entry may have at most a tenth as many.
    int whiteOnHelp = countColour(screen, help, canvas::clWhite, 10);
    EXPECT_GT(whiteOnHelp, 200);
    EXPECT_LT(countColour(screen, english, canvas::clWhite, 10), whiteOnHelp / 10);
    // With a grey cursor colour the white must go from the same box, which shows that the
    // highlight is drawn in CursorColour and not in a fixed white.
    form.CursorColour = canvas::clGray;
    PaintScreen(form);
    EXPECT_LT(countColour(run->screen(), help, canvas::clWhite, 10), whiteOnHelp / 10);
}

TEST_F(Shell, LoadErrorScreen) {
    form.ScreenMode = ModeEnglishEnglish;
    form.ScreenStage = StageLoadError;
    PaintScreen(form);
    const auto& screen = run->screen();
    EXPECT_TRUE(colourNear(canvas::pixel(screen, 260, 90), canvas::clNavy, 4));
    // The message has two lines, one in each of the first two boxes; the third box, below them,
    // must hold no black at all.
    EXPECT_GT(countColour(screen, {276, 100, 600, 130}, canvas::clBlack, 20), 100);
    EXPECT_GT(countColour(screen, {276, 150, 600, 180}, canvas::clBlack, 20), 100);
    EXPECT_EQ(countColour(screen, {276, 200, 600, 260}, canvas::clBlack, 20), 0);
    // Painting does not dismiss the error. A key does that, so the message stays through any
    // number of repaints.
    EXPECT_EQ(form.ScreenStage, StageLoadError);
}

TEST_F(Shell, ResizingKeepsTheMinimumAndRebuildsTheBitmaps) {
    // Smaller than allowed both ways: the window becomes 800 by 700, and the bitmaps are made for
    // that size, not for the 640 by 480 asked for. A height of 700 gives the browser 24 rows.
    window::injectResize(*run->window, 640, 480);
    window::processEvents(*run->window, run->handlers);
    EXPECT_EQ(canvas::width(form.BackBuffer), 800);
    EXPECT_EQ(canvas::height(form.BackBuffer), 700);
    EXPECT_EQ(window::clientSize(*run->window).width, 800);
    EXPECT_EQ(form.browser.BrowserRows, 24);
    EXPECT_EQ(canvas::width(form.StripBitmap), 800);
    // A narrow window gets the small title.
    DrawTitle(form);
    EXPECT_EQ(canvas::width(form.TitleBitmap), 330);
    // The background covers the whole window, the bottom-right corner included.
    EXPECT_NE(canvas::pixel(form.BackgroundBitmap, 799, 699), canvas::clBlack);
    // 1024 is the first height that gives 40 rows, so the browser must have been measured again
    // and not left at 24.
    window::injectResize(*run->window, 1280, 1024);
    window::processEvents(*run->window, run->handlers);
    EXPECT_EQ(form.browser.BrowserRows, 40);
    DrawTitle(form);
    EXPECT_EQ(canvas::width(form.TitleBitmap), 430);
}

TEST_F(Shell, F5ReloadsThePictures) {
    auto& picture = form.Pictures[2];
    // Paints a colour over the loaded picture that the reload must remove, from the picture itself
    // and from the background that is built out of the pictures.
    picture.canvas.brush = {canvas::BrushStyle::Solid, 0x123456};
    canvas::fillRect(picture, {0, 0, canvas::width(picture), canvas::height(picture)});
    form.ScreenMode = ModeHelp;
    form.ScreenStage = StageOpen;  // help lets F5 through to the router's reload
    // Escape closes help first, so F5 arrives while the menu is shown.
    FormKeyDown(form, VK_ESCAPE);
    FormKeyDown(form, VK_F5);
    EXPECT_NE(canvas::pixel(form.Pictures[2], 300, 150), 0x123456u);
    EXPECT_NE(canvas::pixel(form.BackgroundBitmap, 300, 150), 0x123456u);
}

// A move, the blink and the title's ticks show only the parts they change; the window then shows
// what a whole repaint shows.
TEST_F(Shell, MenuChangesShownAloneLeaveTheWholeRepaintsPicture) {
    PaintScreen(form);
    run->markScreen();
    run->press(VK_DOWN);
    EXPECT_TRUE(run->repainted());
    // The corner still has the colour of markScreen, so the move did not paint the whole window.
    EXPECT_EQ(canvas::pixel(run->screen(), 1, 1), 0xFF00FFu) << "only the highlights are shown again";
    PaintScreen(form);  // the whole picture again
    auto blink = [this] {
        window::injectTimer(*run->window, window::TimerId::Timer1);
        window::processEvents(*run->window, run->handlers);
    };
    // Moves both ways with title ticks in between, so that old and new highlights and the moving
    // title are drawn over one another in many orders. A part left out of a partial paint would
    // stay behind as a trace.
    for (int key : {VK_DOWN, VK_DOWN, VK_UP, VK_DOWN, VK_DOWN, VK_DOWN, VK_UP}) {
        run->press(key);
        for (int tick = 0; tick < 7; ++tick) Timer2Timer(form);
    }
    blink();
    blink();
    for (int tick = 0; tick < 40; ++tick) Timer2Timer(form);
    // A last move and a single blink leave the highlight in its other colour, so the comparison is
    // not made in the state the test began with.
    run->press(VK_UP);
    blink();
    EXPECT_EQ(run->differingFromWholeRepaint(), 0);
}

TEST_F(Shell, TheHighlightBlinksEverySecond) {
    std::vector<canvas::Color> colours;
    for (int i = 0; i < 4; ++i) {
        // Calls the handler directly, so the test covers the change of colour and not the time
        // between ticks. The first and third colours must match, and so must the second and
        // fourth.
        Timer1Timer(form);
        colours.push_back(form.CursorColour);
    }
    EXPECT_NE(colours[0], colours[1]);
    EXPECT_EQ(colours[0], colours[2]);
    EXPECT_EQ(colours[1], colours[3]);
    EXPECT_TRUE(colours[0] == canvas::clWhite || colours[0] == canvas::clGray);
}

TEST_F(Shell, TheTitleMovesOnlyOnTheMenu) {
    form.PaintBusy = false;
    int tick = form.TitleTick;
    Timer2Timer(form);
    // Each tick that counts adds 2. Of the four calls up to the check for 4, two count: the one
    // here and the one after PaintBusy is cleared. The other two meet an open screen and a paint
    // under way.
    EXPECT_EQ(form.TitleTick, tick + 2);
    form.ScreenMode = ModeOptions;
    form.ScreenStage = StageOpen;
    Timer2Timer(form);
    EXPECT_EQ(form.TitleTick, tick + 2);
    form.ScreenStage = StageMenu;
    form.PaintBusy = true;  // a paint under way holds it too
    Timer2Timer(form);
    EXPECT_EQ(form.TitleTick, tick + 2);
    form.PaintBusy = false;
    Timer2Timer(form);
    EXPECT_EQ(form.TitleTick, tick + 4);
    // At this phase the next tick starts the title's movement again from 0 instead of counting on.
    form.TitlePhase = 1000;
    Timer2Timer(form);
    EXPECT_EQ(form.TitlePhase, 0);
}

}  // namespace

namespace {

TEST(ShellStart, DamagedSettingsLeadToTheFirstRunScreensAndAreKept) {
    const std::string damaged = "1\r\n0\r\nnot a number\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
    ShellRun run(damaged);
    EXPECT_EQ(run.form->ScreenMode, ModeBlindQuestion);
    EXPECT_EQ(run.form->ScreenStage, StageOpen);
    // The notice and the first question are sent as one message, so the question cannot cut the
    // notice short.
    EXPECT_EQ(run.journal().front(),
              "131 0 The settings could not be read. They will be replaced when you choose the native language. Blind "
              "accessible mode? Press the left arrow for off, the right arrow for on, then press enter. ");
    // The damaged file is kept although the user has just been told it will be replaced: that
    // happens when the language is chosen, so a user who quits earlier can still repair it.
    EXPECT_EQ(testing_support::fileContents("pm.ini"), damaged);
}

// The same sentences are shown, in yellow in the bottom-right corner, on the first-run screens
// of a start with damaged settings only.
TEST(ShellStart, DamagedSettingsAreAlsoShownOnTheFirstRunScreens) {
    const canvas::Rect corner{600, 990, 1280, 1014};
    int firstRun = 0;
    {
        // An ordinary first run gives the amount of yellow in the corner without the notice. The
        // inner block ends this run before the next one starts.
        ShellRun run("");
        firstRun = countColour(run.screen(), corner, canvas::clYellow, 60);
    }
    ShellRun run("2\r\n0\r\n1\r\n");
    // Fifty pixels more than the ordinary screen has there, so yellow in the picture itself is not
    // taken for the text.
    EXPECT_GT(countColour(run.screen(), corner, canvas::clYellow, 60), firstRun + 50);
    window::injectKeyDown(*run.window, VK_RETURN);  // on to the language chooser
    // Set between queuing the key and handling it. In blind mode Enter would lead to the spoken
    // introduction, ModeLanguageIntro; with it off the chooser opens at once.
    run.form->options.settings.BlindMode = false;
    window::processEvents(*run.window, run.handlers);
    ASSERT_EQ(run.form->ScreenMode, ModeLanguageChoice);
    EXPECT_GT(countColour(run.screen(), corner, canvas::clYellow, 60), firstRun + 50);
}

TEST(ShellStart, WithoutSpeechTheProgramGoesOnAndSaysSoOnScreenAndBySound) {
    auto started = std::chrono::steady_clock::now();
    // The last argument starts the program without a speech server. The time limit keeps the
    // program from waiting long for one that will not answer.
    ShellRun run(BlindSettings, 1280, 1024, false);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_FALSE(run.form->speech.available);
    EXPECT_EQ(run.form->speech.fault, speech::SpeechFault::Missing);  // the notice says so
    // The loss is not told at the start itself but when the first key is handled, which is why the
    // flag is checked on both sides of the key.
    EXPECT_FALSE(run.form->speechLossTold);
    window::injectKeyDown(*run.window, VK_DOWN);
    window::processEvents(*run.window, run.handlers);
    EXPECT_TRUE(run.form->speechLossTold);
    EXPECT_EQ(run.form->ScreenMode, ModeEnglishEnglish);  // the menu goes on working
    // The notice, in red, near the bottom-right corner.
    EXPECT_GT(countColour(run.screen(), {700, 980, 1280, 1010}, canvas::clRed, 60), 50);
}

TEST(ShellStart, AnErrorDuringStartUpIsReportedAndTheSpeechServerEnded) {
    namespace fs = std::filesystem;
    testing_support::TempRegistry registry;
    testing_support::TempFolder folder;
    fs::path previous = fs::current_path();
    fs::create_directory(folder.path / "gone");
    fs::current_path(folder.path / "gone");
    // Linux allows the current folder to be removed, after which asking for its path fails. That
    // gives the start-up an error that does not depend on the program's own files.
    fs::remove(folder.path / "gone");  // the current folder can no longer be read
    window::Options options;
    options.headless = true;
    auto window = window::open(options);
    ASSERT_TRUE(window);
    TForm1 form;
    // The form keeps a bare pointer, so the window has to live as long as the form uses it.
    form.window = &*window;
    EXPECT_FALSE(StartProgram(form));
    // Goes back to a folder that exists before the first ASSERT, which could otherwise end the
    // test with the whole process still in the removed one.
    fs::current_path(previous);
    ASSERT_EQ(dialogs::shownDialogs(*window).size(), 1u);
    EXPECT_NE(dialogs::shownDialogs(*window)[0].find("Press Cancel to kill the program."), std::string::npos);
    // The quit code in the status channel is what tells the speech server to end. Without it a
    // failed start would leave the server running with no program.
    EXPECT_EQ(testing_support::channelString("STATUS"), channel::encodeCode(channel::StatusQuit));
    EXPECT_FALSE(window::shown(*window));
}

TEST_F(Shell, WhileTheMemoHasTheFocusKeysAndCharactersAreItsOwn) {
    form.ScreenMode = ModeOptions;
    form.ScreenStage = StageOpen;
    editor::focusMemo(form, true);
    // Both keys are queued before either is handled, so the letter and Escape each have to be
    // routed by the focus.
    for (int key : {int('A'), VK_ESCAPE}) window::injectKeyDown(*run->window, key);
    window::processEvents(*run->window, run->handlers);
    EXPECT_EQ(form.ScreenStage, StageOpen) << "Escape went to the memo, not to the screen";
    EXPECT_EQ(form.Memo1.Text, u"a");  // typed through the program's own US layout
    // An input method's layout gives its characters through the desktop's text input instead.
    ASSERT_TRUE(keyboard::loadKeyboardLayout(form.keyboard, "E0010411", keyboard::KLF_ACTIVATE));
    editor::focusMemo(form, true);
    window::injectText(*run->window, u"\u6F22");
    window::processEvents(*run->window, run->handlers);
    EXPECT_EQ(form.Memo1.Text, u"a\u6F22");
    // From here on the focus, the layout and the text are put back, and the same Escape that the
    // memo took before now closes the options.
    editor::focusMemo(form, false);
    options::ActivateEnglishLayout(form.keyboard);
    form.Memo1.Text.clear();
    window::injectKeyDown(*run->window, VK_ESCAPE);
    window::processEvents(*run->window, run->handlers);
    EXPECT_EQ(form.ScreenStage, StageMenu);
    // The desktop's text input must end with the memo's focus, or an input method could go on
    // taking keys meant for the program.
    EXPECT_FALSE(window::textInput(*run->window));
}

TEST_F(Shell, TheScrollBarIsThereInHelpOnlyForTheMouse) {
    form.ScreenMode = ModeHelp;
    form.ScreenStage = StageOpen;
    form.options.settings.BlindMode = false;
    // Any key handled in help brings the scroll bar into line with the blind mode setting;
    // changing the setting by itself does not.
    FormKeyDown(form, 'X');
    EXPECT_TRUE(form.ScrollBar1.Visible && form.ScrollBar1.Enabled);
    EXPECT_EQ(form.ScrollBar1.Height, canvas::height(form.BackBuffer));
    PaintScreen(form);
    EXPECT_TRUE(colourNear(canvas::pixel(run->screen(), 8, 5), canvas::clWhite, 10)) << "the thumb at the top";
    form.options.settings.BlindMode = true;
    FormKeyDown(form, 'X');
    // Both flags must be off. A bar that was hidden but enabled, or shown but disabled, would fail
    // here.
    EXPECT_FALSE(form.ScrollBar1.Visible || form.ScrollBar1.Enabled);
    FormKeyDown(form, VK_ESCAPE);
}

TEST(ShellStart, TheFirstRunsLanguageChoosesTheNativeVoiceWhereOneSpeaksIt) {
    const std::pair<int, std::string> cases[] = {{97, "Polish"}, {105, "Russian"}, {37, ""}};  // Divehi: none
    for (const auto& [row, voiceName] : cases) {
        SCOPED_TRACE(row);
        // A new start for each row, so the voice chosen for one language cannot pass for the
        // default of the next.
        ShellRun run("");
        auto press = [&](int key) {
            window::injectKeyDown(*run.window, key);
            window::processEvents(*run.window, run.handlers);
        };
        press(VK_LEFT);    // blind accessibility off: the chooser opens without its spoken instructions
        press(VK_RETURN);
        ASSERT_EQ(run.form->ScreenMode, ModeLanguageChoice);
        // Sets the row directly instead of moving to it key by key; the Enter that follows is what
        // picks the voice.
        run.form->options.settings.NativeLanguage = row;
        press(VK_RETURN);
        const auto& native = run.form->speech.NativeVoice;
        if (voiceName.empty()) EXPECT_EQ(native.voiceIndex, 2);  // the first run's default stays
        else EXPECT_EQ(native.voiceName, voiceName);
        // The index and the name are kept side by side in the slot, so the choice of a voice must
        // change both together.
        EXPECT_EQ(native.voiceName, run.form->speech.VoiceNames[static_cast<std::size_t>(native.voiceIndex)]);
    }
}

// In blind mode the language list speaks its instructions one at the end of each turn of the loop:
// a tick of Timer1 between two of them is handled, and a key that comes between them stops them and
// is the chooser's.
TEST(ShellStart, TheFirstRunsInstructionsAreSpokenOneATurnOfTheLoop) {
    ShellRun run("");
    ui::TForm1& form = *run.form;
    form.options.settings.BlindMode = true;
    // Clears what the start has said, so the lists below hold only what each step adds.
    run.newSpeech();
    run.press(VK_RETURN);
    EXPECT_EQ(form.ScreenMode, ModeLanguageIntro);
    EXPECT_EQ(run.newSpeech(), (std::vector<std::string>{
                                   "0 Primary language English. Select the second language. It is important to choose "
                                   "the right native language which is used while a new file is created. "}));
    int counted = form.firstRun.InstrCounter;
    // The tick gives the loop one more turn. The counter must go up by one and the second
    // instruction must be spoken, which shows that timers are still served while the list is being
    // read out.
    window::injectTimer(*run.window, window::TimerId::Timer1);
    window::processEvents(*run.window, run.handlers);
    EXPECT_EQ(form.firstRun.InstrCounter, counted + 1);
    EXPECT_EQ(form.ScreenMode, ModeLanguageIntro);
    EXPECT_EQ(run.newSpeech(), (std::vector<std::string>{"0 This language should be read automaticaly from regional "
                                                         "settings. In case of using Parlomat by English speaking "
                                                         "person "}));
    // Taken before the key, because the chooser first names the language selected so far and then
    // the one the key moved to.
    std::string selected = options::languageName(form.options);
    run.press(VK_DOWN);
    EXPECT_EQ(form.ScreenMode, ModeLanguageChoice);
    // The two names are all that is spoken: the instructions still waiting are dropped and do not
    // follow the key.
    EXPECT_EQ(run.newSpeech(), (std::vector<std::string>{"0 Selected language  " + selected,
                                                         "0 " + options::languageName(form.options)}));
}

TEST(ShellStart, AnUnexpectedErrorIsSpokenInBlindModeWithTheDialogsKeys) {
    ShellRun run(BlindSettings);
    const std::string spoken = "Cannot read the file x.end. Press enter to go on, or escape to end the program. ";
    // Calls the handler that the event loop uses for errors nobody caught. The spoken text adds
    // the dialog's two keys to the message, since a blind user cannot read them there.
    run.handlers.unexpectedError("Cannot read the file x.end");
    EXPECT_EQ(run.lastSpoken(), spoken);
    run.form->options.settings.BlindMode = false;
    run.handlers.unexpectedError("Not spoken");
    // With blind mode off nothing new is sent, so the last thing spoken is still the first
    // message.
    EXPECT_EQ(run.lastSpoken(), spoken);
}

}  // namespace
