// The main program's shell in this process: routing, the menu, drawing and the timers, on a
// headless window with the real voxhost and the program's own pictures and sounds.
#include "parlomat/shell/first_run.h"
#include "parlomat/shell/key_router.h"
#include "platform/keymap.h"
#include "parlomat/shell/main_menu.h"
#include "parlomat/shell/paint_screen.h"
#include "tests/support/shell_fixture.h"
#include "parlomat/shell/size_rules.h"
#include "parlomat/shell/timers.h"

#include "tests/support/colour_near.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace keymap;
using namespace shell;
using testing_support::ShellRun;

namespace {

using testing_support::colourNear;

constexpr const char* BlindSettings = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";

// Pixels of a colour inside a rectangle of the window's picture.
int count(const canvas::Bitmap& bitmap, const canvas::Rect& r, canvas::Color colour, int tolerance = 30) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += colourNear(canvas::pixel(bitmap, x, y), colour, tolerance);
    return n;
}

class Shell : public ::testing::Test {
protected:
    static inline ShellRun* run = nullptr;
    static void SetUpTestSuite() { run = new ShellRun(BlindSettings); }
    static void TearDownTestSuite() { delete run; }
    TForm1& form = *run->form;
    void SetUp() override {
        form.ScreenMode = ModeHelp;
        form.ScreenStage = StageMenu;
        form.options.settings.BlindMode = true;
        form.CursorColour = canvas::clWhite;
    }
};

TEST_F(Shell, StartsOnTheMenuWithHelpHighlightedAndGreets) {
    EXPECT_EQ(run->journal().front(), "131 0 Parlomat. Main menu, press enter or function one for help. ");
    EXPECT_EQ(window::caption(*run->window), "Parlomat  V1.0 ");
    EXPECT_TRUE(form.speech.available);
    EXPECT_EQ(form.speech.EnglishVoice1.voiceIndex, 0);
    EXPECT_EQ(form.options.settings.NativeLanguage, 97);
}

TEST_F(Shell, RoutingTable) {
    struct Case {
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
        form.options.settings.BlindMode = true;
        run->markScreen();
        FormKeyDown(form, c.key);
        EXPECT_EQ(form.ScreenMode, c.modeAfter) << c.mode << "/" << c.stage << " key " << c.key;
        EXPECT_EQ(form.ScreenStage, c.stageAfter) << c.mode << "/" << c.stage << " key " << c.key;
        EXPECT_EQ(run->repainted(), c.repainted) << c.mode << "/" << c.stage << " key " << c.key;
    }
}

TEST_F(Shell, AKeyOnTheLoadErrorScreenIsNotGivenToTheMenu) {
    form.ScreenMode = ModeListening;
    form.ScreenStage = StageLoadError;
    std::size_t spoken = run->journal().size();
    FormKeyDown(form, VK_DOWN);  // would move the menu and speak if the menu saw it
    EXPECT_EQ(form.ScreenMode, ModeListening);
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_EQ(run->journal().size(), spoken);
}

TEST_F(Shell, EnterOpensEachAreaAndEscapeComesBackWithItHighlighted) {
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

TEST_F(Shell, OptionsAreAnnouncedInBothModes) {
    form.ScreenMode = ModeOptions;
    form.options.settings.BlindMode = false;
    FormKeyDown(form, VK_RETURN);
    EXPECT_EQ(run->lastSpoken(), "Options, Blind accessibility OFF");
    FormKeyDown(form, VK_ESCAPE);
    form.options.settings.BlindMode = true;
    FormKeyDown(form, VK_RETURN);
    EXPECT_EQ(run->lastSpoken(), "Options, Blind accessibility ON");
}

TEST_F(Shell, NewFileOfTheNativeKindNamesTheLanguage) {
    form.ScreenMode = ModeCreateFile;
    form.NewFileKind = 2;
    FormKeyDown(form, VK_RETURN);
    EXPECT_EQ(run->lastSpoken(), "a new file, Polish language  english. ");
    form.NewFileKind = 1;
}

TEST_F(Shell, MenuMovesStepOverFiveAndStopAtTheEnds) {
    const std::pair<int, int> ups[] = {{0, 0}, {1, 0}, {4, 3}, {6, 4}, {8, 7}};
    for (auto [from, to] : ups) EXPECT_EQ(menuUp(from), to) << from;
    const std::pair<int, int> downs[] = {{0, 1}, {3, 4}, {4, 6}, {7, 8}, {8, 8}};
    for (auto [from, to] : downs) EXPECT_EQ(menuDown(from), to) << from;
}

TEST_F(Shell, TheMenuIsQuietWithBlindModeOff) {
    form.options.settings.BlindMode = false;
    std::size_t spoken = run->journal().size();
    for (int key : {VK_DOWN, VK_UP, VK_F1, VK_F2}) FormKeyDown(form, key);
    EXPECT_EQ(run->journal().size(), spoken);
}

TEST_F(Shell, MenuPainting) {
    PaintScreen(form);
    const auto& screen = run->screen();
    int w = canvas::width(screen), cx = w / 2, qx = w / 4;
    // The title panel at (half width + 25, 350).
    EXPECT_TRUE(colourNear(canvas::pixel(screen, cx + 27, 352), canvas::rgb(12, 42, 115)));
    EXPECT_FALSE(colourNear(canvas::pixel(screen, cx + 22, 347), canvas::rgb(12, 42, 115)));
    // The highlighted entry in the cursor's colour: white ink on "Help", none on the next entry.
    canvas::Rect help{qx, 100, qx + 100, 150}, english{qx, 150, qx + 100, 200};
    int whiteOnHelp = count(screen, help, canvas::clWhite, 10);
    EXPECT_GT(whiteOnHelp, 200);
    EXPECT_LT(count(screen, english, canvas::clWhite, 10), whiteOnHelp / 10);
    form.CursorColour = canvas::clGray;
    PaintScreen(form);
    EXPECT_LT(count(run->screen(), help, canvas::clWhite, 10), whiteOnHelp / 10);
}

TEST_F(Shell, LoadErrorScreen) {
    form.ScreenMode = ModeEnglishEnglish;
    form.ScreenStage = StageLoadError;
    PaintScreen(form);
    const auto& screen = run->screen();
    EXPECT_TRUE(colourNear(canvas::pixel(screen, 260, 90), canvas::clNavy, 4));
    EXPECT_GT(count(screen, {276, 100, 600, 130}, canvas::clBlack, 20), 100);
    EXPECT_GT(count(screen, {276, 150, 600, 180}, canvas::clBlack, 20), 100);
    EXPECT_EQ(count(screen, {276, 200, 600, 260}, canvas::clBlack, 20), 0);
    EXPECT_EQ(form.ScreenStage, StageLoadError);
}

TEST_F(Shell, FitCharsEdgeCases) {
    auto& bitmap = form.BackBuffer;
    bitmap.canvas.font.name = "times new roman";
    canvas::setSize(bitmap.canvas.font, 32);
    const std::string text = "A sentence to fit";
    int whole = canvas::textWidth(bitmap, std::string_view(text));
    EXPECT_EQ(FitChars(bitmap, "", 10), 0);
    EXPECT_EQ(FitChars(bitmap, text, whole), 0);  // an exact fit
    EXPECT_EQ(FitChars(bitmap, "W", 1), 1);       // even the first character is too wide
    // Otherwise: the first character that no longer fits, as shortening one at a time finds it.
    for (int width : {5, 40, whole / 2, whole - 1}) {
        std::size_t prefix = text.size();
        while (prefix > 0 && canvas::textWidth(bitmap, std::string_view(text).substr(0, prefix)) > width) --prefix;
        EXPECT_EQ(FitChars(bitmap, text, width), static_cast<int>(prefix) + 1) << width;
    }
    std::u16string wide(300, u'ж');  // no limit on the length
    int wideFit = FitCharsWide(form.StripBitmap, wide, 500);
    EXPECT_GT(wideFit, 1);
    EXPECT_LE(canvas::textWidth(form.StripBitmap, std::u16string_view(wide).substr(0, wideFit - 1)), 500);
    EXPECT_GT(canvas::textWidth(form.StripBitmap, std::u16string_view(wide).substr(0, wideFit)), 500);
    EXPECT_EQ(FitCharsWide(form.StripBitmap, u"", 5), 0);
}

TEST_F(Shell, BrowserRowsFollowTheHeight) {
    const std::pair<int, int> cases[] = {{700, 24}, {768, 24}, {769, 30}, {1023, 30}, {1024, 40}, {2000, 40}};
    for (auto [height, rows] : cases) EXPECT_EQ(BrowserRowsFor(height), rows) << height;
}

TEST_F(Shell, ResizingKeepsTheMinimumAndRebuildsTheBitmaps) {
    window::injectResize(*run->window, 640, 480);
    window::processEvents(*run->window, run->handlers);
    EXPECT_EQ(canvas::width(form.BackBuffer), 800);
    EXPECT_EQ(canvas::height(form.BackBuffer), 700);
    EXPECT_EQ(window::clientSize(*run->window).width, 800);
    EXPECT_EQ(form.BrowserRows, 24);
    EXPECT_EQ(canvas::width(form.StripBitmap), 800);
    // A narrow window gets the small title.
    DrawTitle(form);
    EXPECT_EQ(canvas::width(form.TitleBitmap), 330);
    // The background covers the whole window, the bottom-right corner included.
    EXPECT_NE(canvas::pixel(form.BackgroundBitmap, 799, 699), canvas::clBlack);
    window::injectResize(*run->window, 1280, 1024);
    window::processEvents(*run->window, run->handlers);
    EXPECT_EQ(form.BrowserRows, 40);
    DrawTitle(form);
    EXPECT_EQ(canvas::width(form.TitleBitmap), 430);
}

TEST_F(Shell, F5ReloadsThePictures) {
    auto& picture = form.Pictures[2];
    picture.canvas.brush = {canvas::BrushStyle::Solid, 0x123456};
    canvas::fillRect(picture, {0, 0, canvas::width(picture), canvas::height(picture)});
    form.ScreenMode = ModeHelp;
    form.ScreenStage = StageOpen;  // the pending help area lets F5 through to the router's reload
    FormKeyDown(form, VK_ESCAPE);
    FormKeyDown(form, VK_F5);
    EXPECT_NE(canvas::pixel(form.Pictures[2], 300, 150), 0x123456u);
    EXPECT_NE(canvas::pixel(form.BackgroundBitmap, 300, 150), 0x123456u);
}

TEST_F(Shell, TicksTellWhichKindOfScreenWaits) {
    struct Case {
        int mode, stage;
        bool blind;
        int tick;
    };
    const Case cases[] = {
        {ModeHelp, StageMenu, true, sound::SfxTickPrompt},     {ModeHelp, StageMenu, false, 0},
        {ModeBlindQuestion, StageOpen, false, sound::SfxTickPrompt},
        {ModeLanguageIntro, StageOpen, false, sound::SfxTickPrompt},
        {ModeListening, StageOpen, true, sound::SfxTickBrowse}, {ModeListening, StageOpen, false, 0},
        {ModeCreateFile, StageOpen, true, sound::SfxTickBrowse}, {ModeCreateFile, StageRun, true, sound::SfxTickBrowse},
        {ModeEnglishEnglish, StageRun, true, sound::SfxTickAnswer}, {ModeCreateFile, StageEdit, true, sound::SfxTickAnswer},
        {ModeEnglishEnglish, StageCorrect, true, 0},           {ModeHelp, StageOpen, true, 0},
        {ModeOptions, StageOpen, true, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(tickSound(c.mode, c.stage, c.blind), c.tick) << c.mode << "/" << c.stage;
}

TEST_F(Shell, TheHighlightBlinksEverySecond) {
    std::vector<canvas::Color> colours;
    for (int i = 0; i < 4; ++i) {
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
    form.TitlePhase = 1000;
    Timer2Timer(form);
    EXPECT_EQ(form.TitlePhase, 0);
}

TEST_F(Shell, LanguageChooserMovesWithinTheTable) {
    const std::tuple<int, int, int> cases[] = {
        {155, VK_NEXT, 160}, {5, VK_PRIOR, 1}, {1, VK_LEFT, 1}, {1, VK_UP, 1}, {160, VK_RIGHT, 160},
        {160, VK_DOWN, 160}, {50, VK_NEXT, 60}, {50, VK_PRIOR, 40}, {0, VK_DOWN, 1}, {7, 'A', 7},
    };
    for (auto [from, key, to] : cases) EXPECT_EQ(languageAfterKey(from, key), to) << from << " key " << key;
}

}  // namespace

namespace {

TEST(ShellStart, DamagedSettingsLeadToTheFirstRunScreensAndAreKept) {
    const std::string damaged = "1\r\n0\r\nnot a number\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
    ShellRun run(damaged);
    EXPECT_EQ(run.form->ScreenMode, ModeBlindQuestion);
    EXPECT_EQ(run.form->ScreenStage, StageOpen);
    EXPECT_EQ(run.journal().front(),
              "131 0 The settings could not be read. Blind accessible mode? Press the left arrow for off, the right "
              "arrow for on, then press enter. ");
    EXPECT_EQ(testing_support::fileContents("pm.ini"), damaged);
}

TEST(ShellStart, WithoutSpeechTheProgramGoesOnAndSaysSoOnScreenAndBySound) {
    auto started = std::chrono::steady_clock::now();
    ShellRun run(BlindSettings, 1280, 1024, false);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_FALSE(run.form->speech.available);
    EXPECT_EQ(run.form->speech.fault, speech::SpeechFault::Missing);  // the notice says so
    EXPECT_FALSE(run.form->speechLossTold);
    window::injectKeyDown(*run.window, VK_DOWN);
    window::processEvents(*run.window, run.handlers);
    EXPECT_TRUE(run.form->speechLossTold);
    EXPECT_EQ(run.form->ScreenMode, ModeEnglishEnglish);  // the menu goes on working
    // The notice, in red, near the bottom-right corner.
    EXPECT_GT(count(run.screen(), {700, 980, 1280, 1010}, canvas::clRed, 60), 50);
}

TEST(ShellStart, TheFirstRunsLanguageChoosesTheNativeVoiceWhereOneSpeaksIt) {
    const std::pair<int, std::string> cases[] = {{97, "Polish"}, {105, "Russian"}, {37, ""}};  // Divehi: none
    for (const auto& [row, voiceName] : cases) {
        SCOPED_TRACE(row);
        ShellRun run("");
        auto press = [&](int key) {
            window::injectKeyDown(*run.window, key);
            window::processEvents(*run.window, run.handlers);
        };
        press(VK_LEFT);    // blind accessibility off: the chooser opens without its spoken instructions
        press(VK_RETURN);
        ASSERT_EQ(run.form->ScreenMode, ModeLanguageChoice);
        run.form->options.settings.NativeLanguage = row;
        press(VK_RETURN);
        const auto& native = run.form->speech.NativeVoice;
        if (voiceName.empty()) EXPECT_EQ(native.voiceIndex, 2);  // the first run's default stays
        else EXPECT_EQ(native.voiceName, voiceName);
        EXPECT_EQ(native.voiceName, run.form->speech.VoiceNames[static_cast<std::size_t>(native.voiceIndex)]);
    }
}

TEST(ShellStart, AnUnexpectedErrorIsSpokenInBlindMode) {
    ShellRun run(BlindSettings);
    run.handlers.unexpectedError("Cannot read the file x.end");
    EXPECT_EQ(run.lastSpoken(), "Cannot read the file x.end");
    run.form->options.settings.BlindMode = false;
    run.handlers.unexpectedError("Not spoken");
    EXPECT_EQ(run.lastSpoken(), "Cannot read the file x.end");
}

}  // namespace
