/*
 * Collects the name of a new test file key by key, checks it on Enter and opens the record editor.
 * NameEntryError splits the key handler in two: while it is NameAccepted, keys edit the name and
 * Enter checks it; after a refusal the next key leads back to the menu. An accepted name has its
 * extension added, TestFile is reset and ScreenStage becomes StageEdit. The painter and the
 * Braille line show the error in place of the prompt and the name.
 */
#include "parlomat/editor/screens/editor_common.h"
#include "parlomat/editor/rules/file_name.h"
#include "parlomat/editor/screens/new_file_screens.h"
#include "parlomat/editor/rules/text_entry.h"
#include "parlomat/ui/drawing.h"
#include "parlomat/ui/fitted_text.h"
#include "platform/keymap.h"

#include <filesystem>

namespace editor {
namespace {

using namespace keymap;

constexpr std::string_view NotPlainSpoken =
    "File name not allowed. A name must not hold a slash or a backslash, or be a dot alone. ";
constexpr std::string_view NotPlainShown = "File name not allowed ! ";
constexpr std::string_view NamePrompt = "Enter filename: ";

// What the screen shows instead of the prompt after a name was refused.
std::string_view nameError(const ui::TForm1& form) {
    switch (form.wizard.NameEntryError) {
    case NameEmpty: return "File name empty !";
    case NameExists: return "File name already exists ! ";
    default: return NotPlainShown;
    }
}

// Kind 1 and any unexpected value get the English extension, in line with the defaults of the kind
// chooser.
const char* extensionOf(int kind) {
    return kind == 2 ? ".ntd" : (kind == 3 ? ".lew" : ".end");
}

void typeName(ui::TForm1& form, int key, const window::ShiftState& shift) {
    std::string& name = form.wizard.NewFileName;
    name = AppendKey(name, key, shift.capsLock, shiftAlone(shift), true);
    // Both tests look at the name after the key has been applied. The right-edge sound therefore
    // comes once the name holds 50 characters, and the left-edge sound already when Backspace
    // removes the last one.
    if (name.size() > 49 && key != VK_BACK) ui::play(form, sound::SfxEdgeRight);
    if (name.empty() && key == VK_BACK) ui::play(form, sound::SfxEdgeLeft);
    speakKeyName(form, key, shift);
}

// The name, checked and given its extension; the error that refuses it, if any.
int checkName(ui::TForm1& form) {
    auto& wizard = form.wizard;
    if (wizard.NewFileName.empty()) return NameEmpty;
    if (!IsPlainFileName(wizard.NewFileName)) return NameNotPlain;
    // The extension is added only once the bare name has passed, because the lookup needs the full
    // name: "words" of kind 3 is looked up as "words.lew". A name refused as taken keeps the
    // extension.
    wizard.NewFileName += extensionOf(wizard.NewFileKind);
    std::error_code error;
    bool taken = std::filesystem::exists(std::filesystem::path(form.WorkFolder) / wizard.NewFileName, error);
    // With the error code the lookup reports failure instead of throwing, and a failed lookup
    // refuses the name just as an existing file does.
    return taken || error ? NameExists : NameAccepted;
}

// The character set is written after the reset, so the reset cannot overwrite it. The cursor and
// the memo text are cleared too, so nothing typed for an earlier file enters the new one.
void startEditor(ui::TForm1& form) {
    auto& cursor = form.editorCursor;
    if (ui::BlindMode(form))
        ui::say(form, Voice::English1, "Create the file " + form.wizard.NewFileName + ", Please enter description. ");
    testfiles::ResetTestFile(form.TestFile);
    form.TestFile.FileCharset = charsetRow(form).CharsetCode;
    cursor = {};
    form.Memo1.Text.clear();
    form.ScreenStage = ui::StageEdit;
}

// Refusals are spoken whether or not blind mode is on. True is returned only when the editor has
// been started.
bool confirmName(ui::TForm1& form) {
    auto& wizard = form.wizard;
    wizard.NameEntryError = checkName(form);
    if (wizard.NameEntryError == NameEmpty) ui::say(form, Voice::English1, "Empty file name. ");
    if (wizard.NameEntryError == NameExists) ui::say(form, Voice::English1, "File name already exists. ");
    if (wizard.NameEntryError == NameNotPlain) ui::say(form, Voice::English1, NotPlainSpoken);
    if (wizard.NameEntryError != NameAccepted) return false;
    startEditor(form);
    return true;
}

void readingKeys(ui::TForm1& form, int key) {
    const std::string& name = form.wizard.NewFileName;
    if (key == VK_F1) ui::say(form, Voice::English1, "Enter name for a new test file and press enter. ");
    if (key == VK_F2) ui::say(form, Voice::English2, "Entering file name " + name);
    if (key == VK_F3) ui::say(form, Voice::English2, name);
    if (key == VK_F4) ui::say(form, Voice::English2, speech::spell(name));
}

}  // namespace

bool HandleNameEntryKey(ui::TForm1& form, int key, window::ShiftState shift) {
    auto& wizard = form.wizard;
    // Runs for each key, Enter and Escape included, before the commands below look at it.
    typeName(form, key, shift);
    if (wizard.NameEntryError == NameAccepted) {
        if (key == VK_RETURN) return confirmName(form);
        if (key == VK_ESCAPE) {
            form.ScreenStage = ui::StageMenu;
            form.TickEnabled = false;
            if (ui::BlindMode(form)) ui::say(form, Voice::English1, "Main menu. Create a new file. ");
            return true;
        }
        if (ui::BlindMode(form)) readingKeys(form, key);
        return false;
    }
    // Reached by whatever key follows a refusal. The error stays set here; OpenKindChooser puts it
    // back to NameAccepted.
    form.ScreenStage = ui::StageMenu;
    ui::say(form, Voice::English1, "Main menu. Create a new file. ");
    return false;
}

ui::BrailleLine NameEntryBraille(const ui::TForm1& form) {
    if (form.wizard.NameEntryError != NameAccepted) return ui::brailleLine(ui::brailleText(nameError(form)));
    std::u16string name = ui::brailleText(std::string_view(form.wizard.NewFileName));
    return ui::brailleLineWithCursor(ui::brailleText(NamePrompt), name, static_cast<int>(name.size()));
}

void PaintNameEntry(ui::TForm1& form) {
    ui::DrawFrame(form);
    auto& bitmap = form.BackBuffer;
    ui::useFont(bitmap, "times new roman", 42);
    bitmap.canvas.font.color = canvas::clWhite;
    const std::string& name = form.wizard.NewFileName;
    if (form.wizard.NameEntryError != NameAccepted) return canvas::textOut(bitmap, 100, 100, nameError(form));
    canvas::textOut(bitmap, 100, 100, NamePrompt);
    // A long name is drawn smaller, with its caret after it in the same size.
    int caret = canvas::textWidth(bitmap, std::string_view("I"));
    // The caret's width was measured at the full font size, before any shrinking, so the space
    // kept for it is enough for a smaller caret as well.
    ui::fitFont(bitmap, 100, 150, std::string_view(name), {canvas::width(bitmap) - 20 - caret});
    canvas::textOut(bitmap, 100, 150, std::string_view(name));
    if (form.CaretPhase && form.ScreenStage == ui::StageRun)
        canvas::textOut(bitmap, 100 + canvas::textWidth(bitmap, name), 150, std::string_view("I"));
}

}  // namespace editor
