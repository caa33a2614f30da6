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
    RepaintHighlight(form);
    form.ScreenMode = mode;
    RepaintHighlight(form);
    play(form, effect);
    if (BlindMode(form)) say(form, Voice::English1, menuEntry(mode).*spoken);
}

// Where the title's letters go across (the first after its own width, each next one where it
// stands in the word, so that no letter runs into its neighbour), and the rows of a letter's
// picture that its ink takes.
struct LetterPlaces {
    std::array<int, Title.size()> x{};
    std::array<int, Title.size()> inkTop{};
    std::array<int, Title.size()> inkBottom{};
};

const LetterPlaces& letterPlaces(canvas::Bitmap& title) {
    static double measuredAt = 0;
    static LetterPlaces places;
    if (measuredAt != title.canvas.font.emPixels) {
        measuredAt = title.canvas.font.emPixels;
        int first = canvas::textWidth(title, Title.substr(0, 1));
        for (std::size_t n = 0; n < Title.size(); ++n) {
            places.x[n] = first + canvas::textWidth(title, Title.substr(0, n)) + 8;
            canvas::TextExtent extent = canvas::textExtent(title, Title.substr(n, 1));
            places.inkTop[n] = extent.inkTop;
            places.inkBottom[n] = extent.inkBottom;
        }
    }
    return places;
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

// The highlighted entry's label.
std::string_view shownLabel(const MenuEntry& selected) {
    return selected.mode == ModeHelp ? std::string_view("Help") : selected.label;
}

// The highlighted entry in the cursor's colour, drawn at (quarter width, its y).
const canvas::Bitmap& highlightPicture(TForm1& form, const MenuEntry& selected) {
    useFont(form.BackBuffer, "times new roman", 42);
    return textPicture(entryFont(form, selected, selected.label), shownLabel(selected), {{0, 0, form.CursorColour}});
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

// Each letter: the grey shadow, then the letter 2 pixels to the right in its colour; looked up
// once per size and colour, since the title asks for them 50 times a second.
using LetterPictures = std::array<const canvas::Bitmap*, Title.size()>;
LetterPictures letterPictures(canvas::Bitmap& title, const ui::TitleLetters& letters) {
    constexpr std::array<canvas::Color, 3> Colours{canvas::clWhite, canvas::clRed, canvas::clBlue};
    auto picture = [&](std::size_t n, canvas::Color colour) {
        return &textPicture(title.canvas.font, Title.substr(n, 1), {{0, 0, canvas::clGray}, {2, 0, colour}});
    };
    static double madeAt = 0;
    static std::array<LetterPictures, Colours.size()> made{};
    if (madeAt != title.canvas.font.emPixels) {
        madeAt = title.canvas.font.emPixels;
        for (std::size_t c = 0; c < Colours.size(); ++c)
            for (std::size_t n = 0; n < Title.size(); ++n) made[c][n] = picture(n, Colours[c]);
    }
    LetterPictures pictures{};
    for (std::size_t n = 0; n < Title.size(); ++n) {
        auto c = static_cast<std::size_t>(std::find(Colours.begin(), Colours.end(), letters.colour[n]) - Colours.begin());
        pictures[n] = c < Colours.size() ? made[c][n] : picture(n, letters.colour[n]);
    }
    return pictures;
}

// The parts of the title a tick changes: for each letter that moved or changed colour, the rows its
// ink took and takes, a pixel more on each side; the whole picture at first and after a new size.
std::vector<canvas::Rect> changedLetters(canvas::Bitmap& title, const ui::TitleLetters& shown, const ui::TitleLetters& now,
                                         const LetterPictures& pictures) {
    if (shown.width != now.width) return {{0, 0, canvas::width(title), canvas::height(title)}};
    const LetterPlaces& places = letterPlaces(title);
    std::vector<canvas::Rect> parts;
    for (std::size_t n = 0; n < Title.size(); ++n) {
        if (shown.y[n] == now.y[n] && shown.colour[n] == now.colour[n]) continue;
        int right = places.x[n] + canvas::width(*pictures[n]);
        parts.push_back({places.x[n] - 1, std::min(shown.y[n], now.y[n]) + places.inkTop[n] - 1, right + 1,
                         std::max(shown.y[n], now.y[n]) + places.inkBottom[n] + 1});
    }
    return parts;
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
    canvas::draw(bitmap, qx, selected.y, highlightPicture(form, selected));
    canvas::setSize(bitmap.canvas.font, 12);
    int h = canvas::height(bitmap);
    canvas::draw(bitmap, 24, h - 18,
                 textPicture(bitmap.canvas.font, form.Footer, {{1, 1, canvas::clWhite}, {0, 0, canvas::clBlack}}));
    canvas::draw(bitmap, cx + 25, 350, form.TitleBitmap);
}

void RepaintHighlight(TForm1& form) {
    auto selected = std::find_if(entries().begin(), entries().end(), [&](const MenuEntry& e) { return e.mode == form.ScreenMode; });
    if (form.ScreenStage != StageMenu || selected == entries().end()) return;
    const canvas::Bitmap& picture = highlightPicture(form, *selected);
    int qx = quarterWidth(form);
    ui::repaintOnly(form, {qx, selected->y, qx + canvas::width(picture), selected->y + canvas::height(picture)});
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
    LetterPictures pictures = letterPictures(title, now);
    std::vector<canvas::Rect> changed = changedLetters(title, form.TitleShown, now, pictures);
    form.TitleShown = now;
    // The whole title is drawn as always, but only its changed parts are touched and shown.
    canvas::setClip(title, changed);
    title.canvas.brush = {canvas::BrushStyle::Solid, canvas::rgb(12, 42, 115)};
    canvas::fillRect(title, {0, 0, canvas::width(title), canvas::height(title)});
    const LetterPlaces& places = letterPlaces(title);
    for (std::size_t n = 0; n < Title.size(); ++n)
        canvas::draw(title, places.x[n], now.y[n], *pictures[n]);
    canvas::clearClip(title);
    window::presentParts(*form.window, title, halfWidth(form) + 25, 350, changed);
}

}  // namespace shell
