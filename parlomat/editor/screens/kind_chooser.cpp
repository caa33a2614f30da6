/*
 * Lets the user choose one of three kinds of new test file, held as 1 to 3 in wizard.NewFileKind,
 * and starts the entry of its name. OpenKindChooser clears the name, error and list state left by
 * an earlier round but keeps the kind, so the last choice is still selected. The key handler then
 * changes the kind or moves ScreenStage on to StageRun or back to StageMenu, while the painter and
 * the Braille line read the same field. Speech is given in blind mode only.
 */
#include "parlomat/editor/screens/editor_common.h"
#include "parlomat/editor/screens/new_file_screens.h"
#include "parlomat/options/rules/keyboard_layouts.h"
#include "parlomat/ui/drawing.h"
#include "parlomat/ui/fitted_text.h"
#include "platform/keymap.h"

namespace editor {
namespace {

using namespace keymap;

// Only kind 2 depends on the options: its name follows the native language set there. Any value
// other than 2 and 3 is spoken as English.
std::string spokenKind(const ui::TForm1& form) {
    switch (form.wizard.NewFileKind) {
    case 2: return options::languageName(form.options) + " language and english ";
    case 3: return "listening english words ";
    default: return "english english ";
    }
}

std::string namePrompt(const ui::TForm1& form) {
    switch (form.wizard.NewFileKind) {
    case 2: return "Enter name for " + options::languageName(form.options) + " english file. ";
    case 3: return "Enter name for listening english words file. ";
    default: return "Enter name for english english file. ";
    }
}

// F2 speaks this sentence and the Braille line shows it, so a change here reaches both.
std::string kindSummary(const ui::TForm1& form) {
    switch (form.wizard.NewFileKind) {
    case 2: return "Create a new " + options::languageName(form.options) + " english file. ";
    case 3: return "Create a new listening english words file. ";
    default: return "Create a new english english test file. ";
    }
}

// The name is emptied here, so a name refused earlier, which may already carry its extension, does
// not come back as the start of the new one.
void startNameEntry(ui::TForm1& form) {
    form.ScreenStage = ui::StageRun;
    form.editorCursor.CurrentRecord = 0;
    form.TickEnabled = true;
    form.wizard.NewFileName.clear();
    options::ActivateEnglishLayout(form.keyboard);
    if (ui::BlindMode(form)) ui::say(form, Voice::English1, namePrompt(form));
}

// The kind stops at both ends instead of wrapping: Up on kind 1 passes 0 and stays at 1, Down on
// kind 3 passes 4 and stays at 3. It is spoken even when it did not change, so a blind user hears
// where the selection stands.
void chooseKind(ui::TForm1& form, int kind) {
    form.wizard.NewFileKind = kind < 1 ? 1 : (kind > 3 ? 3 : kind);
    if (ui::BlindMode(form)) ui::say(form, Voice::English1, spokenKind(form));
}

void leaveToMenu(ui::TForm1& form) {
    form.TickEnabled = false;
    form.ScreenStage = ui::StageMenu;
    if (ui::BlindMode(form)) ui::say(form, Voice::English1, "Main menu. Create new file. ");
}

// Takes the kind as an argument instead of reading the selection, because the painter needs all
// three labels at once.
std::string kindLabel(const ui::TForm1& form, int kind) {
    if (kind == 2) return options::languageName(form.options) + " language - English:";
    return kind == 1 ? "English - English:" : "Listening English words:";
}

// A kind's line, smaller where it would reach the next one or the edge.
void kindText(canvas::Bitmap& bitmap, int x, int y, const std::string& text) {
    // The room ends 20 pixels before the right edge and, downwards, where the ink of a line placed
    // 50 pixels lower would begin, 50 being the line spacing of the list.
    ui::fittedText(bitmap, x, y, text, {canvas::width(bitmap) - 20, ui::lineInkTop(bitmap, y + 50)});
}

void paintKindLines(ui::TForm1& form, canvas::Bitmap& bitmap) {
    std::string first = "Language: English", second = "ASCII (English) characters. ";
    if (form.wizard.NewFileKind == 2) {
        first = "Languages: English & " + options::languageName(form.options);
        second = "ASCII (English) & " + std::string(charsetRow(form).CharsetName) + ".";
    }
    ui::useFont(bitmap, "times new roman", 32);
    int y = 450;
    for (const std::string& line : {first, second}) {
        // Each line may reach down to the ink of the next: the first, at 450, is measured against
        // 500, the second, at 500, against 550. The black shadow goes first, one pixel up and
        // left, so that the white text lies over it; both get the same room.
        ui::Room room{canvas::width(bitmap) - 20, ui::lineInkTop(bitmap, y + 50)};
        bitmap.canvas.font.color = canvas::clBlack;
        ui::fittedText(bitmap, 99, y - 1, line, room);
        bitmap.canvas.font.color = canvas::clWhite;
        ui::fittedText(bitmap, 100, y, line, room);
        y += 50;
    }
}

}  // namespace

// Only an opening by key sets the stage here. An opening by click returns after the reset, before
// the sound and the speech.
void OpenKindChooser(ui::TForm1& form, ui::Opening how) {
    if (how == ui::Opening::ByKey) {
        form.ScreenStage = ui::StageOpen;
        ui::askRepaint(form);
    }
    form.wizard.FieldCounter = 0;
    form.wizard.NewFileName.clear();
    form.wizard.NameEntryError = NameAccepted;
    form.browser.ListTop = 0;
    form.browser.ListCursor = 0;
    form.editorCursor.EntryBuffer.clear();
    if (how == ui::Opening::ByClick) return ui::askRepaint(form);
    ui::play(form, sound::SfxNewFile);
    if (!ui::BlindMode(form)) return;
    int kind = form.wizard.NewFileKind;
    if (kind == 1) ui::say(form, Voice::English1, "a New file, english english ");
    if (kind == 2)
        ui::say(form, Voice::English1, "a new file, " + options::languageName(form.options) + " language  english. ");
    if (kind == 3) ui::say(form, Voice::English1, "a new file, listening english words ");
}

bool HandleKindChooserKey(ui::TForm1& form, int key, window::ShiftState) {
    bool blind = ui::BlindMode(form);
    if (key == VK_UP) chooseKind(form, form.wizard.NewFileKind - 1);
    if (key == VK_DOWN) chooseKind(form, form.wizard.NewFileKind + 1);
    if (key == VK_RETURN) startNameEntry(form);
    if (key == VK_ESCAPE) leaveToMenu(form);
    if (key == VK_F1 && blind)
        ui::say(form, Voice::English1, "Create a new test file. Use arrows up and down to choose type of test and press "
                               "enter for conformation. Native language can be changed in the options menu. ");
    if (key == VK_F2 && blind) ui::say(form, Voice::English1, kindSummary(form));
    ui::askRepaint(form);
    return true;
}

void PaintKindChooser(ui::TForm1& form) {
    ui::DrawFrame(form);
    auto& bitmap = form.BackBuffer;
    ui::useFont(bitmap, "times new roman", 42);
    bitmap.canvas.font.charset = 204;
    ui::shadowedText(bitmap, 98, 98, "Create a new test file. Select type of test:", canvas::clWhite, canvas::clBlack);
    for (int kind = 1; kind <= 3; ++kind) {
        // The lines stand at 250, 300 and 350 for kinds 1, 2 and 3. All are drawn gray first; the
        // selected one is then drawn again in white at the same place, so the two y formulas must
        // stay the same.
        int y = 200 + 50 * kind;
        bitmap.canvas.font.color = canvas::clBlack;
        kindText(bitmap, 98, y - 2, kindLabel(form, kind));
        bitmap.canvas.font.color = canvas::clGray;
        kindText(bitmap, 100, y, kindLabel(form, kind));
    }
    int kind = form.wizard.NewFileKind;
    bitmap.canvas.font.color = canvas::clWhite;
    kindText(bitmap, 100, 200 + 50 * kind, kind == 1 ? std::string("English - English") : kindLabel(form, kind));
    paintKindLines(form, bitmap);
}

ui::BrailleLine KindChooserBraille(const ui::TForm1& form) {
    return ui::brailleLine(ui::brailleText(std::string_view(kindSummary(form))));
}

}  // namespace editor
