#include "parlomat/shell/main_menu.h"

#include "parlomat/editor/screens/new_file_screens.h"
#include "parlomat/help/screens/help_screen.h"
#include "parlomat/options/rules/keyboard_layouts.h"
#include "parlomat/options/screens/options_screen.h"
#include "platform/keymap.h"
#include "parlomat/shell/start_up.h"
#include "parlomat/shell/text_pictures.h"
#include "parlomat/ui/fitted_text.h"
#include "parlomat/testfiles/screens/kind_screens.h"

#include <array>
#include <cmath>

namespace shell {
namespace {

using namespace keymap;

void leave(TForm1& form, Opening) {
    endProgram(form);
}

constexpr MenuEntry ExitEntry{ModeExit, "Exit:", 450, "Exit ", "Exit ", "Current selection. Exit. ", leave};

// The entries from the top down, each with the opener of its screen.
const std::array<MenuEntry, 8>& entries() {
    using testfiles::KindEntry;
    static const std::array<MenuEntry, 8> all = {
        help::HelpEntry, KindEntry(ModeEnglishEnglish), KindEntry(ModeNativeEnglish), KindEntry(ModeListening),
        KindEntry(ModeEnglishNative), editor::CreateFileEntry, options::OptionsEntry, ExitEntry};
    return all;
}

constexpr std::string_view MenuHelp =
    "Main menu. Use arrows up and down to select then press enter to procede. Press function two, to read the "
    "curren selection. ";
constexpr std::string_view Title = "Parlomat";

void move(TForm1& form, int mode, sound::SoundEffect effect, std::string_view MenuEntry::*spoken) {
    form.ScreenMode = mode;
    play(form, effect);
    if (BlindMode(form)) say(form, Voice::English1, menuEntry(mode).*spoken);
}

// Where the title's letter i (1..8) goes: the first letter after its own width, each next one
// where it stands in the word, so that no letter runs into its neighbour.
int titleLetterX(canvas::Bitmap& title, int i) {
    static double measuredAt = 0;
    static std::array<int, Title.size() + 1> x{};
    if (measuredAt != title.canvas.font.emPixels) {
        measuredAt = title.canvas.font.emPixels;
        int first = canvas::textWidth(title, Title.substr(0, 1));
        for (int n = 1; n <= static_cast<int>(Title.size()); ++n)
            x[static_cast<std::size_t>(n)] =
                first + canvas::textWidth(title, Title.substr(0, static_cast<std::size_t>(n - 1))) + 8;
    }
    return x[static_cast<std::size_t>(i)];
}

// An entry's font: the menu's size, smaller for an entry that would reach the next one or, beside
// the title, the title's picture.
canvas::Font entryFont(TForm1& form, const MenuEntry& entry, std::string_view label) {
    auto& bitmap = form.BackBuffer;
    canvas::Font wanted = bitmap.canvas.font;
    constexpr int TitleTop = 350;
    int x = quarterWidth(form), nextLine = lineInkTop(bitmap, entry.y + 50);
    bool besideTitle = entry.y >= TitleTop;
    fitFont(bitmap, x, entry.y, label,
            {besideTitle ? halfWidth(form) + 15 : canvas::width(bitmap) - 20, besideTitle ? nextLine : std::min(nextLine, TitleTop)});
    canvas::Font font = bitmap.canvas.font;
    bitmap.canvas.font = wanted;
    return font;
}

void useTitleSize(TForm1& form, canvas::Font& font) {
    bool narrow = form.LastWidth < 1024;
    canvas::resize(form.TitleBitmap, narrow ? 330 : 430, 150);
    font.name = "times new roman";
    canvas::setSize(font, narrow ? 50 : 64);
}

// The colour sweep's three colours, as indexes into a letter's pictures.
canvas::Color letterColour(int phase) {
    if (phase == 17 || phase == 18) return canvas::clRed;
    if (phase == 16 || phase == 19) return canvas::clBlue;
    return canvas::clWhite;
}

// Where each letter of the title stands and in which colour, at the form's tick and phase.
ui::TitleLetters titleLetters(const TForm1& form) {
    ui::TitleLetters letters;
    for (int i = 1; i <= static_cast<int>(Title.size()); ++i) {
        auto n = static_cast<std::size_t>(i - 1);
        letters.y[n] = static_cast<int>(std::trunc(std::sin((2.0 * i + form.TitleTick) / 30.0) * 40)) + 45;
        letters.colour[n] = letterColour(form.TitlePhase + i);
    }
    letters.width = canvas::width(form.TitleBitmap);
    return letters;
}

// Letter i (1..8): the grey shadow, then the letter 2 pixels to the right.
const canvas::Bitmap& letterPicture(canvas::Bitmap& title, const ui::TitleLetters& letters, int i) {
    std::string_view letter = Title.substr(static_cast<std::size_t>(i - 1), 1);
    return textPicture(title.canvas.font, letter,
                       {{0, 0, canvas::clGray}, {2, 0, letters.colour[static_cast<std::size_t>(i - 1)]}});
}

}  // namespace

const MenuEntry& menuEntry(int mode) {
    for (const auto& entry : entries())
        if (entry.mode == mode) return entry;
    return entries().front();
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
    options::UseEnglishLayout(form.keyboard, form.options);
    if (key == VK_RETURN) {
        menuEntry(form.ScreenMode).open(form, Opening::ByKey);
        return true;
    }
    if (key == VK_UP) move(form, menuUp(form.ScreenMode), sound::SfxUp, &MenuEntry::spokenAfterUp);
    if (key == VK_DOWN) move(form, menuDown(form.ScreenMode), sound::SfxDown, &MenuEntry::spokenAfterDown);
    if (key == VK_ESCAPE && !BlindMode(form)) {
        endProgram(form);
        return true;
    }
    if (key == VK_F1 && BlindMode(form)) say(form, Voice::English1, MenuHelp);
    if (key == VK_F2 && BlindMode(form)) say(form, Voice::English1, menuEntry(form.ScreenMode).spokenOnF2);
    form.MenuIdleSeconds = 0;
    return false;
}

// The highlighted entry's label.
std::string_view shownLabel(const MenuEntry& selected) {
    return selected.mode == ModeHelp ? std::string_view("Help") : selected.label;
}

void PaintMainMenu(TForm1& form) {
    auto& bitmap = form.BackBuffer;
    int qx = quarterWidth(form), cx = halfWidth(form);
    form.TickEnabled = true;
    canvas::copy(bitmap, 0, 0, form.BackgroundBitmap);
    useFont(bitmap, "times new roman", 42);
    // Each entry in grey over its black shadow 2 pixels up and left; the selected one again in
    // the cursor's colour.
    for (const auto& entry : entries())
        canvas::draw(bitmap, qx - 2, entry.y - 2,
                     textPicture(entryFont(form, entry, entry.label), entry.label,
                                 {{0, 0, canvas::clBlack}, {2, 2, canvas::clGray}}));
    const MenuEntry& selected = menuEntry(form.ScreenMode);
    std::string_view label = shownLabel(selected);
    canvas::draw(bitmap, qx, selected.y, textPicture(entryFont(form, selected, selected.label), label, {{0, 0, form.CursorColour}}));
    canvas::setSize(bitmap.canvas.font, 12);
    int h = canvas::height(bitmap);
    canvas::draw(bitmap, 24, h - 18,
                 textPicture(bitmap.canvas.font, form.Footer, {{1, 1, canvas::clWhite}, {0, 0, canvas::clBlack}}));
    canvas::draw(bitmap, cx + 25, 350, form.TitleBitmap);
}

BrailleLine MenuBraille(const TForm1& form) {
    const MenuEntry& selected = menuEntry(form.ScreenMode);
    return brailleLine(brailleText(shownLabel(selected)));
}

// A tick that moves no letter and changes no colour draws nothing.
void DrawTitle(TForm1& form) {
    form.TickEnabled = true;
    auto& title = form.TitleBitmap;
    useTitleSize(form, title.canvas.font);
    ui::TitleLetters now = titleLetters(form);
    if (now == form.TitleShown) return;
    form.TitleShown = now;
    title.canvas.brush = {canvas::BrushStyle::Solid, canvas::rgb(12, 42, 115)};
    canvas::fillRect(title, {0, 0, canvas::width(title), canvas::height(title)});
    for (int i = 1; i <= static_cast<int>(Title.size()); ++i)
        canvas::draw(title, titleLetterX(title, i), now.y[static_cast<std::size_t>(i - 1)], letterPicture(title, now, i));
    window::presentAt(*form.window, title, halfWidth(form) + 25, 350);
}

}  // namespace shell
