// The options screen in this process, on a headless window with the real voxhost: its keys, what
// they say, the bounds of each row, saving on Escape and its failure, and the painter.
#include "common/speech_channel.h"
#include "parlomat/options/screens/options_screen.h"
#include "parlomat/shell/key_router.h"
#include "platform/dialogs.h"
#include "platform/keymap.h"
#include "tests/support/colour_count.h"
#include "tests/support/shell_fixture.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/speech_journal.h"
#include "tests/support/temp_registry.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace keymap;
using namespace ui;
using testing_support::ShellRun;

namespace {

using testing_support::countColour;

namespace fs = std::filesystem;


// Each test starts on the open options screen in blind mode, with voices 0, 1 and 2 in the three
// slots. SetUp restores the settings and slot indices that tests change directly, and TearDown
// leaves the screen. Leaving it with Escape also writes pm.ini.
class OptionsScreen : public testing_support::SharedShellSuite<> {
protected:
    // A reference into the form, so assigning to it changes the live settings at once, without a
    // key press, an announcement or a repaint.
    options::Settings& settings = form.options.settings;

    // Opened from the menu as the user does, with the voices and options of BlindSettings.
    void SetUp() override {
        // Values go by position: blind mode, language 97, layout 0, font 0, character set 15, and
        // the Cyrillic conversion on.
        settings = {true, 97, 0, 0, 15, true};
        form.speech.EnglishVoice1.voiceIndex = 0;
        form.speech.EnglishVoice2.voiceIndex = 1;
        form.speech.NativeVoice.voiceIndex = 2;
        // Setting an index does not change the slot's name; the expected texts below are built
        // from these names.
        speech::nameVoiceSlots(form.speech);
        form.ScreenMode = ModeOptions;
        form.ScreenStage = StageMenu;
        shell::FormKeyDown(form, VK_RETURN);
        // A failure here makes GoogleTest skip the test body, so no test sends its keys to the
        // menu by mistake.
        ASSERT_EQ(form.ScreenStage, StageOpen);
    }
    void TearDown() override {
        // A test may have closed the screen itself; a further Escape would then go to the menu.
        if (form.ScreenStage == StageOpen) shell::FormKeyDown(form, VK_ESCAPE);
    }
    // The voice is the second word of a journal line: in "131 0 Options menu" the spaces are at 3
    // and 5, so one character from position 4 is taken, "0". Something must have been spoken
    // before, as back() needs a journal that is not empty.
    std::string voiceOfLastRequest() {
        std::string line = run->journal().back();
        std::size_t first = line.find(' ');
        return line.substr(first + 1, line.find(' ', first + 1) - first - 1);
    }
    // Moves by key presses, as a user would, so the target must be a row the cursor can reach. Row
    // 5 is stepped over and the walk ends on 4; a row below 1 or above 8 would loop without end.
    void goToRow(int row) {
        while (form.options.CursorRow < row) shell::FormKeyDown(form, VK_DOWN);
        while (form.options.CursorRow > row) shell::FormKeyDown(form, VK_UP);
    }
};

// A key that cannot move the cursor still announces the row, so the user hears that the end is
// reached. F2 repeats the current row without moving.
TEST_F(OptionsScreen, RowsAreAnnouncedAndTheLanguageRowIsSteppedOver) {
    EXPECT_EQ(form.options.CursorRow, 1);
    EXPECT_EQ(spokenAfter(VK_UP), "Blind accessibility ON");  // Up on row 1 stays there
    EXPECT_EQ(form.options.CursorRow, 1);
    EXPECT_EQ(spokenAfter(VK_DOWN), "English voice 1 " + form.speech.EnglishVoice1.voiceName);
    EXPECT_EQ(spokenAfter(VK_DOWN), "English voice 2 " + form.speech.EnglishVoice2.voiceName);
    EXPECT_EQ(spokenAfter(VK_DOWN), "Native voice " + form.speech.NativeVoice.voiceName);
    EXPECT_EQ(spokenAfter(VK_DOWN), "Layout 1");
    EXPECT_EQ(form.options.CursorRow, 6);
    EXPECT_EQ(spokenAfter(VK_UP), "Native voice " + form.speech.NativeVoice.voiceName);
    EXPECT_EQ(form.options.CursorRow, 4);
    goToRow(7);
    EXPECT_EQ(spokenAfter(VK_F2), "Font " + form.options.Fonts.at(0));
    EXPECT_EQ(spokenAfter(VK_DOWN), "EASTEUROPE CHARACTER SET");
    EXPECT_EQ(spokenAfter(VK_DOWN), "EASTEUROPE CHARACTER SET");  // Down on row 8 stays there
    EXPECT_EQ(form.options.CursorRow, 8);
}

TEST_F(OptionsScreen, EnglishVoice1CannotBeDisabledInBlindMode) {
    goToRow(2);
    EXPECT_EQ(spokenAfter(VK_LEFT), "Voice 1 " + form.speech.VoiceNames[0]);
    EXPECT_EQ(form.speech.EnglishVoice1.voiceIndex, 0);
    // The journal shows that the text was spoken by the voice it names, not just that the name was
    // right.
    EXPECT_EQ(voiceOfLastRequest(), "0");
    EXPECT_EQ(spokenAfter(VK_RIGHT), "Voice 1 " + form.speech.VoiceNames[1]);
    EXPECT_EQ(voiceOfLastRequest(), "1") << "the new voice introduces itself";
    EXPECT_EQ(form.speech.EnglishVoice1.voiceName, form.speech.VoiceNames[1]);
    shell::FormKeyDown(form, VK_LEFT);
    // Set directly so that the cursor stays on row 2. The lower limit drops from 0 to -1 with
    // blind mode off, and the same Left key now disables the voice.
    settings.BlindMode = false;
    EXPECT_EQ(spokenAfter(VK_LEFT), "(nothing)");  // a disabled voice says nothing
    EXPECT_EQ(form.speech.EnglishVoice1.voiceIndex, -1);
    EXPECT_EQ(form.speech.EnglishVoice1.voiceName, "");
}

// Voice 2 goes from 1 to 0, then to -1, where it stays. Turning blind mode on must bring it back
// to voice 0, and this is checked through both keys that do it, Enter and Right.
TEST_F(OptionsScreen, TurningBlindAccessibilityOnEnablesTheDisabledVoices) {
    settings.BlindMode = false;
    goToRow(3);
    EXPECT_EQ(spokenAfter(VK_LEFT), "Voice 2 " + form.speech.VoiceNames[0]);  // spoken in either mode
    EXPECT_EQ(spokenAfter(VK_LEFT), "Voice 2 disabled");
    EXPECT_EQ(spokenAfter(VK_LEFT), "Voice 2 disabled");  // not below -1
    EXPECT_EQ(form.speech.EnglishVoice2.voiceIndex, -1);
    goToRow(1);
    EXPECT_EQ(spokenAfter(VK_LEFT), "Blind accessibility OFF");
    EXPECT_EQ(form.speech.EnglishVoice2.voiceIndex, -1);  // Left keeps the voice off
    EXPECT_EQ(spokenAfter(VK_RETURN), "Blind accessibility ON");
    EXPECT_TRUE(BlindMode(form));
    EXPECT_EQ(form.speech.EnglishVoice2.voiceIndex, 0);
    EXPECT_EQ(form.speech.EnglishVoice2.voiceName, form.speech.VoiceNames[0]);
    // Enter switches either way, so this press turns the mode off again and gives Right something
    // to turn on.
    EXPECT_EQ(spokenAfter(VK_RETURN), "Blind accessibility OFF");
    form.speech.NativeVoice.voiceIndex = -1;
    EXPECT_EQ(spokenAfter(VK_RIGHT), "Blind accessibility ON");
    EXPECT_EQ(form.speech.NativeVoice.voiceIndex, 0);
}

TEST_F(OptionsScreen, VoiceRowsStopAtTheLastInstalledVoice) {
    std::int32_t count = form.speech.VoiceCount;
    // SetUp gives the native slot index 2, which needs three voices. The check comes before the
    // count is changed, so a failure does not leave the form with a count of 1.
    ASSERT_GE(count, 3);
    form.speech.VoiceCount = 1;  // one voice installed
    for (int row : {2, 3, 4}) {
        goToRow(row);
        form.speech.EnglishVoice1.voiceIndex = 0;
        form.speech.EnglishVoice2.voiceIndex = 0;
        form.speech.NativeVoice.voiceIndex = 0;
        shell::FormKeyDown(form, VK_RIGHT);
        // With all three slots at 0, the sum reveals a step in the row's own slot as well as one
        // in a wrong slot. EXPECT lets the test go on to restore the voice count.
        EXPECT_EQ(form.speech.EnglishVoice1.voiceIndex + form.speech.EnglishVoice2.voiceIndex +
                      form.speech.NativeVoice.voiceIndex,
                  0)
            << row;
    }
    // The real count has to be back before the upper end of the list can be tried.
    form.speech.VoiceCount = count;
    goToRow(4);
    form.speech.NativeVoice.voiceIndex = count - 1;
    shell::FormKeyDown(form, VK_RIGHT);
    EXPECT_EQ(form.speech.NativeVoice.voiceIndex, count - 1);
}

TEST_F(OptionsScreen, LayoutFontAndCharacterSetStayWithinTheirLists) {
    // The layout limit follows the language set at that moment. With one layout Right stays at
    // index 0; with three it goes 0, 1, 2 and stays at 2, spoken as "Layout 3".
    settings.NativeLanguage = 1;  // Afrikaans: one layout
    goToRow(6);
    EXPECT_EQ(spokenAfter(VK_RIGHT), "Layout 1");
    EXPECT_EQ(settings.KeyboardLayout, 0);
    settings.NativeLanguage = 97;  // Polish: three
    shell::FormKeyDown(form, VK_RIGHT);
    shell::FormKeyDown(form, VK_RIGHT);
    EXPECT_EQ(spokenAfter(VK_RIGHT), "Layout 3");
    // From index 2 two presses reach 0 and the third must have no effect.
    for (int i = 0; i < 3; ++i) shell::FormKeyDown(form, VK_LEFT);
    EXPECT_EQ(settings.KeyboardLayout, 0);
    goToRow(7);
    EXPECT_EQ(spokenAfter(VK_LEFT), "Font " + form.options.Fonts.at(0));
    EXPECT_EQ(settings.NativeFontIndex, 0);
    EXPECT_EQ(spokenAfter(VK_RIGHT), "Font " + form.options.Fonts.at(1));
    goToRow(8);
    settings.Charset = 0;
    EXPECT_EQ(spokenAfter(VK_LEFT), "ANSI CHARACTER SET");
    EXPECT_EQ(settings.Charset, 0);
    settings.Charset = 19;
    EXPECT_EQ(spokenAfter(VK_RIGHT), "Unicode");
    EXPECT_EQ(settings.Charset, 19);
    // Steps from 15 to 16 and on to 17, then back to 16: the Russian set is silent when reached
    // from either side.
    settings.Charset = 15;
    EXPECT_EQ(spokenAfter(VK_RIGHT), "(nothing)");  // onto the Russian set: silence
    EXPECT_EQ(settings.Charset, 16);
    EXPECT_EQ(spokenAfter(VK_RIGHT), "MAC CHARACTER SET");
    EXPECT_EQ(spokenAfter(VK_LEFT), "(nothing)");
}

TEST_F(OptionsScreen, TheRussianCharacterSetIsAnnouncedWithTheConversion) {
    settings.Charset = 16;
    goToRow(7);
    EXPECT_EQ(spokenAfter(VK_DOWN), "Russian charset Russian charset, cyrilic convertion into polish sounds is on. "
                                    "Polish voice might be used. ");
    EXPECT_EQ(spokenAfter(VK_F2), "Russian charset ");
    settings.CyrillicConversion = false;
    // The conversion is told on arrival at the row, so the cursor has to leave row 8 and come back
    // to hear the changed text.
    shell::FormKeyDown(form, VK_UP);
    EXPECT_EQ(spokenAfter(VK_DOWN), "Russian charset Russian charset, cyrilic convertion off.");
}

TEST_F(OptionsScreen, HelpAndRowRepeatsOnlyInBlindModeTheSpeechProfileInBoth) {
    std::size_t before = run->journal().size();
    shell::FormKeyDown(form, VK_F1);
    auto lines = run->journal();
    // ASSERT, because the next check reads the line at index before, which exists only if
    // something was added.
    ASSERT_EQ(lines.size(), before + 1);  // one plain request, within one request's length
    EXPECT_EQ(lines[before],
              "131 0 Options menu. Use cursor arrows up and down to select and left right to change settings. Those "
              "settings are red automatically during the parlomat instalation. then the settings are saved. "
              "Function three switches the speech response, four the engine. ");
    EXPECT_EQ(spokenAfter(VK_F3), "Speech response quick. ");
    EXPECT_EQ(form.speech.profile, channel::SpeechProfile::Quick);
    EXPECT_EQ(testing_support::channelString(std::string(channel::Profile)), channel::encodeCode(1)) << "said in the quick profile";
    // From here F1, F2 and the row move are silent, while F3 still speaks. Down moves the cursor
    // all the same, which is why it is on row 2 at the end.
    settings.BlindMode = false;
    EXPECT_EQ(spokenAfter(VK_F1), "(nothing)");
    EXPECT_EQ(spokenAfter(VK_F2), "(nothing)");
    EXPECT_EQ(spokenAfter(VK_DOWN), "(nothing)");
    EXPECT_EQ(spokenAfter(VK_F3), "Speech response standard. ");
    EXPECT_EQ(form.speech.profile, channel::SpeechProfile::Standard);
    EXPECT_EQ(form.options.CursorRow, 2) << "F3 leaves the rows alone";
}

// F4 in either mode: with no desktop service to answer, the desktop engine is chosen, the missing
// service is said and the built-in voices speak; F4 again is the built-in engine. Each switch
// starts the server anew and sets the voice slots to 0, 1 and 2 of its list.
TEST_F(OptionsScreen, F4SwitchesTheEngineAndTellsWhenTheDesktopServiceIsMissing) {
    // An empty folder, so the socket path below leads nowhere, and /bin/false fails at once if it
    // is run to start the service. Declared before the environment, the folder is also removed
    // after it.
    testing_support::TempFolder nowhere;
    testing_support::ScopedEnvironment environment(
        {{"SPEECHD_ADDRESS", "unix_socket:" + (nowhere.path / "none.sock").string()}, {"SPEECHD_CMD", "/bin/false"}});
    // An index different from what the switch sets, so the 1 expected below shows that the slot
    // was really reset.
    form.speech.EnglishVoice2.voiceIndex = 5;
    pid_t before = form.speech.server;
    EXPECT_EQ(spokenAfter(VK_F4),
              "Speech engine desktop. The desktop speech service does not answer; the built-in voices speak. ");
    EXPECT_EQ(form.speech.engine, channel::SpeechEngine::Desktop);
    // The choice stays Desktop although the built-in engine speaks; the two fields must not be
    // merged.
    EXPECT_EQ(form.speech.engineInUse, channel::SpeechEngine::BuiltIn);
    EXPECT_NE(form.speech.server, before) << "a new server";
    EXPECT_EQ(testing_support::channelString(std::string(channel::Engine)), channel::encodeCode(1));
    EXPECT_EQ(form.speech.EnglishVoice2.voiceIndex, 1);
    EXPECT_EQ(form.speech.EnglishVoice2.voiceName, form.speech.VoiceNames[1]);
    // Speech about the engine does not depend on blind mode, so the way back is tried with it off.
    settings.BlindMode = false;
    EXPECT_EQ(spokenAfter(VK_F4), "Speech engine built in. ");
    EXPECT_EQ(form.speech.engine, channel::SpeechEngine::BuiltIn);
    EXPECT_EQ(form.options.CursorRow, 1) << "F4 leaves the rows alone";
    EXPECT_TRUE(form.speech.available);
}

// Two rows are changed first, so the file must show the new values: voice 2 goes from 1 to 0 and
// the character set from 15 to 16. In the saved lines, 1 is blind mode, 0, 0 and 2 are the voices,
// and 97 is the language.
TEST_F(OptionsScreen, EscapeSavesEveryRowAndReturnsToTheMenu) {
    goToRow(3);
    shell::FormKeyDown(form, VK_LEFT);
    goToRow(8);
    shell::FormKeyDown(form, VK_RIGHT);
    EXPECT_EQ(spokenAfter(VK_ESCAPE), "Main menu, Options. ");
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_EQ(form.ScreenMode, ModeOptions);
    EXPECT_EQ(testing_support::fileContents("pm.ini"), "1\r\n0\r\n0\r\n2\r\n97\r\n0\r\n0\r\n16\r\n0\r\n0\r\n");
}

TEST_F(OptionsScreen, AFailedSaveIsReportedSpokenAndTheOptionsStayOpen) {
    std::string old = testing_support::fileContents("pm.ini");
    goToRow(8);
    // Changes the character set from 15 to 14, the value that the second, successful save must
    // write.
    shell::FormKeyDown(form, VK_LEFT);
    std::size_t dialogs = dialogs::shownDialogs(*run->window).size();
    // A folder that is not empty in the file's place: the new file cannot be put there.
    fs::rename("pm.ini", "pm.ini.kept");
    fs::create_directories("pm.ini/inside");
    window::injectKeyDown(*run->window, VK_ESCAPE);
    window::processEvents(*run->window, run->handlers);
    EXPECT_TRUE(fs::is_directory("pm.ini/inside")) << "what stood there stays";
    // Put back before the ASSERT that follows: if that fails, the Escape in TearDown still finds a
    // place where it can save.
    fs::remove_all("pm.ini");
    fs::rename("pm.ini.kept", "pm.ini");
    // The number of dialogs is compared with the count taken before, so one shown by an earlier
    // action cannot pass for this one. ASSERT also guards the back() call below.
    ASSERT_EQ(dialogs::shownDialogs(*run->window).size(), dialogs + 1);
    const std::string& shown = dialogs::shownDialogs(*run->window).back();
    EXPECT_NE(shown.find("pm.ini cannot be written"), std::string::npos) << shown;
    EXPECT_NE(run->lastSpoken().find("pm.ini cannot be written"), std::string::npos) << run->lastSpoken();
    EXPECT_EQ(form.ScreenStage, StageOpen) << "the options stay open";
    EXPECT_EQ(testing_support::fileContents("pm.ini"), old);
    shell::FormKeyDown(form, VK_ESCAPE);  // the next try succeeds
    EXPECT_EQ(form.ScreenStage, StageMenu);
    // The failed attempt did not discard the change: the character set written now is 14.
    EXPECT_TRUE(testing_support::fileContents("pm.ini").ends_with("\r\n14\r\n0\r\n0\r\n"));
}

// Colours are counted in fixed areas of the screen. The limits are rough lower bounds, because the
// number of pixels in a text depends on the font, while the row that is not selected must have no
// cursor colour at all.
TEST_F(OptionsScreen, TheSelectedRowIsDrawnInTheCursorColourAndTheNativeFontIsSet) {
    form.CursorColour = canvas::clWhite;
    // Assigning the colour draws nothing, so the screen is painted explicitly; after the key press
    // below the new picture is expected without such a call.
    PaintScreen(form);
    canvas::Rect row1{50, 45, 300, 95}, row2{50, 105, 300, 135};
    EXPECT_GT(countColour(run->screen(), row1, canvas::clWhite, 10), 100);
    EXPECT_EQ(countColour(run->screen(), row2, canvas::clWhite, 10), 0);
    run->press(VK_DOWN);
    EXPECT_EQ(countColour(run->screen(), row1, canvas::clWhite, 10), 0);
    EXPECT_GT(countColour(run->screen(), row2, canvas::clWhite, 10), 100);
    // The sample "text" in white on the strip at (0, 500), in the chosen font and character set.
    EXPECT_GT(countColour(run->screen(), {100, 520, 260, 600}, canvas::clWhite, 10), 100);
    EXPECT_EQ(form.NativeFont.name, form.options.Fonts.at(0));
    // Index 15 in the options table becomes the font's character set value 238; the stored setting
    // itself is not passed on.
    EXPECT_EQ(form.NativeFont.charset, 238);  // EASTEUROPE
    EXPECT_EQ(form.NativeFont.color, canvas::clRed);
    EXPECT_EQ(canvas::sizeInPoints(form.NativeFont), 11);
    // The blind-mode notice below the speech lines goes with blind mode.
    canvas::Rect noticeBand{500, 690, 740, 725};
    // Counted while blind mode is still on, as the measure for the picture without the notice.
    // More than 50 pixels are required, so the quarter used as the limit below is at least 12.
    int notice = countColour(run->screen(), noticeBand, canvas::rgb(128, 128, 128), 10);
    EXPECT_GT(notice, 50);
    settings.BlindMode = false;
    PaintScreen(form);
    EXPECT_LT(countColour(run->screen(), noticeBand, canvas::rgb(128, 128, 128), 10), notice / 4);
}

}  // namespace
