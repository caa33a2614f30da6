#include "parlomat/shell/main_menu.h"

#include "parlomat/help/help_screen.h"
#include "parlomat/editor/editor_common.h"
#include "parlomat/editor/new_file_screens.h"
#include "parlomat/options/keyboard_layouts.h"
#include "parlomat/options/options_screen.h"
#include "platform/keymap.h"
#include "parlomat/shell/pending_areas.h"
#include "parlomat/shell/start_up.h"
#include "parlomat/testfiles/browser_screen.h"

#include <array>
#include <cmath>

namespace shell {
namespace {

using namespace keymap;

constexpr std::array<MenuEntry, 8> Entries = {{
    {ModeHelp, "Help ", 100, "Help ", "Help ", "Current selection. Help. "},
    {ModeEnglishEnglish, "English definitions - English", 150, "English English ", "English English ",
     "Current selection. English English. "},
    {ModeNativeEnglish, "Native language - English", 200, "Native language English  ", "Native language English ",
     "Current selection. Native language English. "},
    {ModeListening, "Listening English words", 250, "Listening to english words ", "Listening to english words ",
     "Current selection. Listening to english words. "},
    {ModeEnglishNative, "English native-language*", 300, "English native language ", "English native language ",
     "Current selection. English native language. "},
    {ModeCreateFile, "New test file:", 350, "Create a new file ", "Create a new file ",
     "Current selection. Create a new file. "},
    {ModeOptions, "Options:", 400, "Options ", "Options ", "Current selection. Options. "},
    {ModeExit, "Exit:", 450, "Exit ", "Exit ", "Current selection. Exit. "},
}};

constexpr std::string_view MenuHelp =
    "Main menu. Use arrows up and down to select then press enter to procede. Press function two, to read the "
    "curren selection. ";
constexpr std::string_view Title = "Parlomat";

void enterOptions(TForm1& form) {
    speakEnglish(form, BlindMode(form) ? "Options, Blind accessibility ON" : "Options, Blind accessibility OFF");
    PaintScreen(form);
}

void enterCreateFile(TForm1& form) {
    editor::OpenKindChooser(form);
    sound::playEffect(form.SoundStreams, sound::SfxNewFile, sound::PlayAsync);
    if (!BlindMode(form)) return;
    if (form.wizard.NewFileKind == 1) speakEnglish(form, "a New file, english english ");
    if (form.wizard.NewFileKind == 2)
        speakEnglish(form, "a new file, " + editor::languageName(form) + " language  english. ");
    if (form.wizard.NewFileKind == 3) speakEnglish(form, "a new file, listening english words ");
}

bool handleEnter(TForm1& form) {
    if (form.ScreenMode == ModeHelp) {
        OpenHelp(form);
        return true;
    }
    if (form.ScreenMode == ModeExit) {
        endProgram(form);
        return true;
    }
    if (form.ScreenMode == ModeOptions) options::OpenOptions(form);  // its first picture shows the first row
    form.ScreenStage = StageOpen;
    PaintScreen(form);
    if (isTestKind(form.ScreenMode)) testfiles::OpenBrowser(form);
    if (form.ScreenMode == ModeCreateFile) enterCreateFile(form);
    if (form.ScreenMode == ModeOptions) enterOptions(form);
    return true;
}

void move(TForm1& form, int mode, sound::SoundEffect effect, std::string_view MenuEntry::*spoken) {
    form.ScreenMode = mode;
    sound::playEffect(form.SoundStreams, effect, sound::PlayAsync);
    if (BlindMode(form)) speakEnglish(form, menuEntry(mode).*spoken);
}

void useTitleSize(TForm1& form, canvas::Font& font) {
    bool narrow = form.LastWidth < 1024;
    canvas::resize(form.TitleBitmap, narrow ? 330 : 430, 150);
    font.name = "times new roman";
    canvas::setSize(font, narrow ? 50 : 64);
}

// The colour sweep's three colours, as indexes into a letter's pictures.
enum LetterColour { White, Red, Blue, LetterColours };

LetterColour letterColour(int phase) {
    if (phase == 17 || phase == 18) return Red;
    if (phase == 16 || phase == 19) return Blue;
    return White;
}

// Each letter of the title, its grey shadow included, drawn once per size and colour: the title
// moves fifty times a second on an idle menu, and placing eight finished pictures costs far less
// than laying out sixteen texts.
struct TitleLetters {
    double emPixels = 0;
    std::array<int, Title.size() + 1> x{};  // 1..8: where the letter's shadow goes
    std::array<std::array<canvas::Bitmap, LetterColours>, Title.size() + 1> pictures;
};

void drawLetters(TitleLetters& letters, canvas::Bitmap& title) {
    constexpr canvas::Color Colours[LetterColours] = {canvas::clWhite, canvas::clRed, canvas::clBlue};
    letters.emPixels = title.canvas.font.emPixels;
    for (int i = 1; i <= static_cast<int>(Title.size()); ++i) {
        std::string_view letter = Title.substr(static_cast<std::size_t>(i - 1), 1);
        letters.x[static_cast<std::size_t>(i)] =
            canvas::textWidth(title, Title.substr(0, static_cast<std::size_t>(i))) + (i == 6 ? 20 : 8);
        int w = canvas::textWidth(title, letter) + 4, h = canvas::height(title);
        for (int colour = 0; colour < LetterColours; ++colour) {
            canvas::Bitmap& picture = letters.pictures[static_cast<std::size_t>(i)][static_cast<std::size_t>(colour)];
            picture = canvas::makeTransparentBitmap(w, h);
            picture.canvas.font = title.canvas.font;
            picture.canvas.brush.style = canvas::BrushStyle::Clear;
            picture.canvas.font.color = canvas::clGray;
            canvas::textOut(picture, 0, 0, letter);
            picture.canvas.font.color = Colours[colour];
            canvas::textOut(picture, 2, 0, letter);
        }
    }
}

const TitleLetters& titleLetters(canvas::Bitmap& title) {
    static TitleLetters letters;
    if (letters.emPixels != title.canvas.font.emPixels) drawLetters(letters, title);
    return letters;
}

}  // namespace

// Blind users start on the first page and hear it; sighted users scroll from where they were.
void OpenHelp(TForm1& form) {
    bool sighted = !BlindMode(form);
    form.ScrollBar1.Visible = sighted;
    form.ScrollBar1.Enabled = sighted;
    if (!sighted) {
        form.help.Page = 0;
        help::sayPage(form);
    }
    form.ScreenStage = StageOpen;
    PaintScreen(form);
    form.CursorColour = canvas::clWhite;
    form.MenuIdleSeconds = 0;
    sound::playEffect(form.SoundStreams, sound::SfxMusic, sound::PlayAsync);
}

const MenuEntry& menuEntry(int mode) {
    for (const auto& entry : Entries)
        if (entry.mode == mode) return entry;
    return Entries[0];
}

int menuUp(int mode) {
    mode = mode > 0 ? mode - 1 : 0;
    return mode == 5 ? 4 : mode;
}

int menuDown(int mode) {
    mode = mode < ModeExit ? mode + 1 : ModeExit;
    return mode == 5 ? 6 : mode;
}

bool HandleMenuKey(TForm1& form, int key, window::ShiftState) {
    form.TickEnabled = true;
    form.CursorColour = canvas::clWhite;
    if (options::NativeLayout(form.options) != options::EnglishLayout) options::ActivateEnglishLayout(form.keyboard);
    if (key == VK_RETURN) return handleEnter(form);
    if (key == VK_UP) move(form, menuUp(form.ScreenMode), sound::SfxUp, &MenuEntry::spokenAfterUp);
    if (key == VK_DOWN) move(form, menuDown(form.ScreenMode), sound::SfxDown, &MenuEntry::spokenAfterDown);
    if (key == VK_ESCAPE && !BlindMode(form)) {
        endProgram(form);
        return true;
    }
    if (key == VK_F1 && BlindMode(form)) speakEnglish(form, MenuHelp);
    if (key == VK_F2 && BlindMode(form)) speakEnglish(form, menuEntry(form.ScreenMode).spokenOnF2);
    form.MenuIdleSeconds = 0;
    return false;
}

void PaintMainMenu(TForm1& form) {
    auto& bitmap = form.BackBuffer;
    int qx = quarterWidth(form), cx = halfWidth(form);
    form.TickEnabled = true;
    canvas::draw(bitmap, 0, 0, form.BackgroundBitmap);
    useFont(bitmap, "times new roman", 42);
    for (const auto& entry : Entries) {
        bitmap.canvas.font.color = canvas::clBlack;
        canvas::textOut(bitmap, qx - 2, entry.y - 2, entry.label);
        bitmap.canvas.font.color = canvas::clGray;
        canvas::textOut(bitmap, qx, entry.y, entry.label);
    }
    const MenuEntry& selected = menuEntry(form.ScreenMode);
    bitmap.canvas.font.color = form.CursorColour;
    canvas::textOut(bitmap, qx, selected.y, selected.mode == ModeHelp ? std::string_view("Help") : selected.label);
    canvas::setSize(bitmap.canvas.font, 12);
    int h = canvas::height(bitmap);
    bitmap.canvas.font.color = canvas::clWhite;
    canvas::textOut(bitmap, 25, h - 17, std::string_view(form.Footer));
    bitmap.canvas.font.color = canvas::clBlack;
    canvas::textOut(bitmap, 24, h - 18, std::string_view(form.Footer));
    canvas::draw(bitmap, cx + 25, 350, form.TitleBitmap);
}

void DrawTitle(TForm1& form) {
    form.TickEnabled = true;
    int cx = halfWidth(form);
    auto& title = form.TitleBitmap;
    useTitleSize(form, title.canvas.font);
    title.canvas.brush = {canvas::BrushStyle::Solid, canvas::rgb(12, 42, 115)};
    canvas::fillRect(title, {0, 0, canvas::width(title), canvas::height(title)});
    const TitleLetters& letters = titleLetters(title);
    for (int i = 1; i <= static_cast<int>(Title.size()); ++i) {
        int y = static_cast<int>(std::trunc(std::sin((2.0 * i + form.TitleTick) / 30.0) * 40)) + 45;
        const auto& pictures = letters.pictures[static_cast<std::size_t>(i)];
        canvas::draw(title, letters.x[static_cast<std::size_t>(i)], y,
                     pictures[static_cast<std::size_t>(letterColour(form.TitlePhase + i))]);
    }
    window::presentAt(*form.window, title, cx + 25, 350);
}

}  // namespace shell
