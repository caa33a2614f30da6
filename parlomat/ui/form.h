#pragma once
// TForm1: the main program's one form and the state that its screens share. It owns the bitmaps,
// pictures, sounds, speech client, options and keyboard, and one plain record per subsystem; the
// handlers of each screen get it by reference.

#include "common/program_resources.h"
#include "parlomat/editor/rules/editor_state.h"
#include "parlomat/help/rules/help_state.h"
#include "parlomat/options/rules/options_state.h"
#include "parlomat/progress/keeping.h"
#include "parlomat/speech/sound_effects.h"
#include "parlomat/ui/braille_line.h"
#include "parlomat/speech/speech_client.h"
#include "parlomat/testfiles/rules/browser_state.h"
#include "parlomat/testfiles/rules/records.h"
#include "parlomat/testruns/rules/run_state.h"
#include "parlomat/ui/controls.h"
#include "parlomat/ui/screens.h"
#include "platform/braille.h"
#include "platform/canvas.h"
#include "platform/instance_signal.h"
#include "platform/keyboard.h"
#include "platform/window.h"

#include <array>
#include <string>
#include <vector>

namespace ui {

// The first run's spoken instructions: seconds counted while they play (1000 means still speaking),
// and how many of them have been spoken.
struct FirstRun {
    int InstrCounter = 0;
    int InstructionsSpoken = 0;
};

// The pointer as the mouse handlers last saw it, and the help page (or ScrollBar1's thumb) being
// dragged.
struct MouseState {
    int LastX = -1;
    int LastY = -1;
    bool Dragging = false;
    int DragStart = 0;
    bool DraggingBar = false;
};

// The title's letters as its picture shows them: a tick that changes none draws nothing.
struct TitleLetters {
    std::array<int, 8> y{};
    std::array<canvas::Color, 8> colour{};
    int width = 0;  // of the picture they were drawn in; 0 before the first drawing
    bool operator==(const TitleLetters&) const = default;
};

struct TForm1 {
    window::Window* window = nullptr;
    void (*paintScreen)(TForm1&) = nullptr;       // set by the shell; see PaintScreen
    std::vector<canvas::Rect> ChangedParts;       // see repaintOnly
    int PaintedStage = -1;                        // the stage of the last picture
    bool repaintAsked = false;                    // see askRepaint

    int ScreenMode = ModeHelp;
    int ScreenStage = StageMenu;

    canvas::Bitmap BackBuffer;
    canvas::Bitmap BackgroundBitmap;  // picture 2 stretched to the window
    canvas::Bitmap TitleBitmap;
    canvas::Bitmap StripBitmap;       // its canvas measures native-language text
    canvas::Bitmap HelpBitmap;        // work surface of the help pages and the language list
    canvas::Font NativeFont;
    std::array<canvas::Bitmap, resources::PictureCount + 1> Pictures;  // 1..16
    sound::SoundStreams SoundStreams;
    Memo Memo1;
    ScrollBar ScrollBar1;

    int LastWidth = 0;
    int LastHeight = 0;
    bool PaintBusy = true;
    int TitlePhase = -100;
    int TitleTick = 0;
    TitleLetters TitleShown;
    int MenuIdleSeconds = 1;
    int ArrowIdleSeconds = 0;
    canvas::Color CursorColour = canvas::clWhite;
    bool TickEnabled = true;
    bool CaretPhase = false;
    std::string WorkFolder;
    std::string Footer;

    speech::Speech speech;
    bool speechLossTold = false;  // the user has been told once that speech is unavailable
    options::OptionsState options;
    options::LoadResult settingsOnStart = options::LoadResult::Missing;
    keyboard::Keyboard keyboard;

    FirstRun firstRun;
    MouseState mouse;
    testfiles::TestFile TestFile;  // the one test that the browser, the runs and the editor share
    testfiles::Browser browser;
    testruns::Run run;
    progress::Keeping progress;
    editor::Wizard wizard;
    editor::EditorCursor editorCursor;
    help::Help help;
    instance_signal::Listener laterCopies;  // later starts of the program tell this one
    braille::Display brailleDisplay;        // none connected until BRLTTY has a display for us
    BrailleView braille;                    // the screen's line and the part of it shown
};

inline bool BlindMode(const TForm1& form) {
    return form.options.settings.BlindMode;
}

// Draws the current screen and shows it at once; the shell's drawing pipeline. Handlers ask for a
// repaint instead, unless the picture must be out in the middle of their turn.
void PaintScreen(TForm1& form);
// Tells the next PaintScreen that the event changed the screen only within this part (with the
// others told so far): it then draws and shows only there, if the screen is still the one it last
// drew (a menu move changes the mode but not the stage). A key that only changes a line costs only
// that line.
void repaintOnly(TForm1& form, const canvas::Rect& part);
// Asks for the current screen to be drawn again: the end of the event's turn draws it once, and
// only then is what the turn said spoken.
void askRepaint(TForm1& form);
// Draws an asked picture now, so that what is heard next (a sound, a text spoken to its end, a
// dialog) never comes before the screen it belongs to.
void showAskedPicture(TForm1& form);

using speech::Voice;
// Speech in one of the user's voices, sent once the event's picture is shown. Native-language
// texts are spoken from their 16-bit form: an 8-bit text in the native voice is not spoken.
void say(TForm1& form, Voice voice, std::string_view text);
void say(TForm1& form, Voice voice, std::u16string_view text);
// The same, spoken to its end before the program goes on (the asked picture and what waits are
// sent first).
void sayToEnd(TForm1& form, Voice voice, std::string_view text);
void sayToEnd(TForm1& form, Voice voice, std::u16string_view text);
// A sound effect, in the background unless the mode is sound::PlaySync, after the asked picture.
void play(TForm1& form, int effect, int mode = sound::PlayAsync);

// What a blind user hears of the error dialog: its message and what its two keys do.
std::string errorDialogSpoken(std::string_view message);
// A message box, spoken in blind mode with how to close it; returns once it has been closed
// (Enter or Escape).
void showSpokenMessage(TForm1& form, const std::string& text);

}  // namespace ui
