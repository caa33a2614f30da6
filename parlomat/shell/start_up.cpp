#include "parlomat/shell/start_up.h"
#include "parlomat/shell/stale_temporaries.h"

#include "platform/dialogs.h"
#include "parlomat/options/rules/keyboard_layouts.h"
#include "parlomat/shell/braille_output.h"
#include "parlomat/shell/first_run.h"
#include "parlomat/shell/main_menu.h"
#include "parlomat/shell/paint_screen.h"
#include "parlomat/shell/settings_notice.h"
#include "parlomat/shell/single_instance.h"
#include "platform/audio_player.h"
#include "platform/pictures.h"
#include "platform/resources.h"
#include "parlomat/shell/size_rules.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace shell {
namespace {

using namespace std::chrono_literals;

constexpr const char* Caption = "Parlomat  V1.0 ";
constexpr const char* Greeting = "Parlomat. Main menu, press enter or function one for help. ";
constexpr const char* FooterText = "PARLOMAT  -  ENGLISH VOCABULARY BY EAR AND KEYBOARD";

void createBitmaps(TForm1& form) {
    form.BackBuffer = canvas::makeBitmap(form.LastWidth, form.LastHeight);
    form.BackgroundBitmap = canvas::makeBitmap(form.LastWidth, form.LastHeight);
    form.TitleBitmap = canvas::makeBitmap(430, 150);
    form.StripBitmap = canvas::makeBitmap(form.LastWidth, 100);
    form.HelpBitmap = canvas::makeBitmap(1004, 748);
    form.NativeFont = canvas::Font{};
}

// A missing ("File open error... efc.dat") or damaged effects archive ends the program: said and
// shown first.
bool loadSoundEffects(TForm1& form) {
    try {
        sound::loadEffects(form.SoundStreams, "efc.dat");
        return true;
    } catch (const std::exception& error) {
        showSpokenMessage(form, error.what());
        return false;
    }
}

std::string currentFolder() {
    std::string folder = std::filesystem::current_path().string();
    return folder.ends_with('/') ? folder : folder + '/';
}

// The first text drawn in a face loads it; doing that early keeps it off the first paint.
void warmUpFonts(TForm1& form) {
    auto& bitmap = form.StripBitmap;
    bitmap.canvas.font.name = "times new roman";
    for (int size : {12, 42, 64}) {
        canvas::setSize(bitmap.canvas.font, size);
        canvas::textWidth(bitmap, std::string_view("Parlomat menu"));
    }
}

// Nothing could be heard: the speech server is not started, and the notice on every screen and
// one line on the terminal say why.
void goOnWithoutSound(TForm1& form, const std::function<void()>& prepare) {
    form.speech.available = false;
    form.speech.fault = speech::SpeechFault::NoSound;
    std::fprintf(stderr, "parlomat: %s\n", speech::faultNotice(form.speech.fault).data());
    prepare();
}

void greet(TForm1& form) {
    if (form.settingsOnStart == options::LoadResult::Loaded) return say(form, Voice::English1, Greeting);
    std::string prompt = BlindQuestionPrompt;
    if (form.settingsOnStart == options::LoadResult::Damaged) prompt = SettingsUnreadable + prompt;
    say(form, Voice::English1, prompt);
}

}  // namespace

bool FormCreate(TForm1& form) {
    form.paintScreen = paintPipeline;
    form.speech.inputWaiting = [&form] { return window::inputWaiting(*form.window); };
    window::Size size = window::clientSize(*form.window);
    form.LastWidth = size.width;
    form.LastHeight = size.height;
    form.browser.BrowserRows = browserRowsFor(size.height);
    createBitmaps(form);
    std::srand(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    form.WorkFolder = currentFolder();
    RemoveStaleTemporaries(form.WorkFolder);
    // Speech first: the server starts after the quit request (and its 20 ms in the standard
    // profile). The pictures, the keyboard layout and the fonts are made ready while it starts.
    auto stored = options::StoredSpeechChoices(".");  // the server needs them before it starts
    form.speech.engine = stored.engine;
    form.speech.profile = stored.profile;
    auto prepare = [&form] {
        LoadPictures(form);
        options::ActivateEnglishLayout(form.keyboard);
        warmUpFonts(form);
    };
    if (audio_player::deviceAvailable()) speech::startSpeechServer(form.speech, "./voxhost", std::chrono::seconds(10), prepare);
    else goOnWithoutSound(form, prepare);
    if (!loadSoundEffects(form)) return false;
    form.settingsOnStart = options::StartUpOptions(form.options, form.speech, ".");
    if (form.settingsOnStart != options::LoadResult::Loaded) BeginFirstRun(form);
    form.ScrollBar1.Height = size.height;
    form.Footer = FooterText;
    // The window and its first picture come before the greeting: a sighted helper sees the
    // program at once, whatever the speech costs.
    window::setCaption(*form.window, Caption);
    window::show(*form.window);
    StartBraille(form);
    DrawTitle(form);
    PaintScreen(form);
    greet(form);
    return true;
}

bool StartProgram(TForm1& form) {
    // A second copy leaves the first one's channel and files alone: it ends before touching them.
    if (!ClaimSingleInstance(form)) return false;
    bool created = false;
    auto tell = [&form](const std::string& message) {
        if (BlindMode(form)) say(form, Voice::English1, errorDialogSpoken(message));
    };
    dialogs::runGuarded(*form.window, [&] { created = FormCreate(form); }, tell);
    if (!created) speech::stopSpeechServer(form.speech);
    return created;
}

void LoadPictures(TForm1& form) {
    for (int n = 1; n <= resources::PictureCount; ++n) {
        auto bytes = resources::find(n);
        if (!pictures::decodeJpeg(bytes.data(), bytes.size(), form.Pictures[static_cast<std::size_t>(n)]))
            throw std::runtime_error("Picture " + std::to_string(n) + " of the program cannot be read");
    }
    sound::loadMusic(form.SoundStreams);
    StretchBackground(form);
}

void ShutDown(TForm1& form) {
    window::enableTimer(*form.window, window::TimerId::Timer1, false);
    window::enableTimer(*form.window, window::TimerId::Timer2, false);
    speech::stopSpeechServer(form.speech);
    play(form, sound::SfxGoodbye, sound::PlaySync);
    std::this_thread::sleep_for(500ms);
    form.SoundStreams = {};
}

void endProgram(TForm1& form) {
    ShutDown(form);
    window::quit(*form.window);
}

void FormClose(TForm1& form) {
    endProgram(form);
}

}  // namespace shell
