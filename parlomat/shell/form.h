#pragma once
// TForm1: the main program's one form and the shell state that every screen shares. It owns the
// bitmaps, pictures, sounds, speech client, options and keyboard; the handlers of each screen get
// it by reference.

#include "platform/canvas.h"
#include "platform/keyboard.h"
#include "parlomat/options/options_state.h"
#include "parlomat/shell/screens.h"
#include "parlomat/speech/sound_effects.h"
#include "parlomat/speech/speech_client.h"
#include "platform/window.h"

#include <array>
#include <string>

namespace shell {

constexpr int PictureCount = 16;

struct TForm1 {
    window::Window* window = nullptr;
    const window::Handlers* handlers = nullptr;  // for screens that let events in while they speak

    int ScreenMode = ModeHelp;
    int ScreenStage = StageMenu;

    canvas::Bitmap BackBuffer;
    canvas::Bitmap BackgroundBitmap;  // picture 2 stretched to the window
    canvas::Bitmap TitleBitmap;
    canvas::Bitmap StripBitmap;       // its canvas measures native-language text
    canvas::Bitmap HelpBitmap;        // work surface of the help pages and the language list
    canvas::Font NativeFont;
    std::array<canvas::Bitmap, PictureCount + 1> Pictures;  // 1..16
    sound::SoundStreams SoundStreams;

    int BrowserRows = 24;
    int LastWidth = 0;
    int LastHeight = 0;
    bool PaintBusy = true;
    int TitlePhase = -100;
    int TitleTick = 0;
    int MenuIdleSeconds = 1;
    int ArrowIdleSeconds = 0;
    canvas::Color CursorColour = canvas::clWhite;
    bool TickEnabled = true;
    bool CaretPhase = false;
    int InstrCounter = 0;

    std::string WorkFolder;
    std::string NewFileName;
    int NewFileKind = 1;
    std::string Footer;

    speech::Speech speech;
    options::OptionsState options;
    options::LoadResult settingsOnStart = options::LoadResult::Missing;
    keyboard::Keyboard keyboard;
    bool speechLossTold = false;  // the user has been told once that speech is unavailable
};

inline bool BlindMode(const TForm1& form) {
    return form.options.settings.BlindMode;
}

// The layout identifier chosen for the native language ("" when there is none).
std::string_view NativeLayout(const TForm1& form);

// Speech with the English voice of menus and prompts.
void sayE1(TForm1& form, std::string_view text);

}  // namespace shell
