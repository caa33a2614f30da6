/*
 * Turns key-downs into stored field text and, when the user leaves, into a file. EntryBuffer is
 * the working copy: typeInto changes it first and then writes it over the caller's field, so the
 * two must agree before a key arrives. saveAndLeave picks the file format from the wizard's kind
 * and returns to the menu.
 */
#include "parlomat/editor/screens/editor_common.h"

#include "parlomat/editor/rules/text_entry.h"
#include "parlomat/testfiles/rules/file_access.h"
#include "platform/keymap.h"

#include <stdexcept>
#include <thread>

namespace editor {

using namespace keymap;

void pauseBriefly() {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

bool shiftAlone(const window::ShiftState& shift) {
    return shift.shift && !shift.ctrl && !shift.alt && !shift.rightAlt;
}

bool isTypingKey(int key) {
    // The gap from 112 to 123 leaves F1 to F12 free for commands. Codes in the ranges that type
    // nothing still pass; AppendKey ignores them.
    return key == VK_SPACE || key == VK_BACK || (key >= 48 && key <= 111) || (key >= 124 && key <= 222);
}

void speakKeyName(ui::TForm1& form, int key, const window::ShiftState& shift) {
    std::string name = KeyName(key, shift.capsLock, shiftAlone(shift));
    // Names of 15 characters or more stay silent: "Dollar sign" (11) is spoken, "Exclamation mark"
    // (16) is not.
    if (ui::BlindMode(form) && !name.empty() && name.size() < 15) ui::say(form, Voice::English1, name);
}

void typeInto(ui::TForm1& form, int key, const window::ShiftState& shift, std::string& field, bool backspaceSaysRest) {
    auto& cursor = form.editorCursor;
    bool description = cursor.CurrentRecord == 0;
    // On the description the sound comes with the 100th character, which is still accepted; in a
    // record field it comes once 50 are there and the key adds nothing.
    std::size_t edge = description ? 99 : FieldLimit;
    if (key != VK_BACK && cursor.EntryBuffer.size() >= edge)
        ui::play(form, sound::SfxEdgeRight);
    cursor.EntryBuffer = AppendKey(cursor.EntryBuffer, key, shift.capsLock, shiftAlone(shift), description);
    if (key == VK_BACK && cursor.EntryBuffer.empty())
        ui::play(form, sound::SfxEdgeLeft);
    if (key == VK_BACK && backspaceSaysRest) {
        if (ui::BlindMode(form)) ui::say(form, Voice::English2, cursor.EntryBuffer);
    } else {
        speakKeyName(form, key, shift);
    }
    field = cursor.EntryBuffer;
}

const options::CharsetRow& charsetRow(const ui::TForm1& form) {
    const auto& charsets = form.options.charsets;
    // The remainder keeps a number past the table's end inside it: with 10 rows, 12 picks row 2.
    // The table must not be empty.
    return charsets[form.options.settings.Charset % charsets.size()];
}

int recordAbove(int record) {
    return record > 0 ? record - 1 : 0;
}

int recordBelow(int record) {
    return record < testfiles::MaxRecords ? record + 1 : testfiles::MaxRecords;
}

namespace {

testfiles::FileOutcome writeNewFile(ui::TForm1& form, const testfiles::Path& path) {
    auto& file = form.TestFile;
    const auto& settings = form.options.settings;
    switch (form.wizard.NewFileKind) {
    case 2: {
        auto language = static_cast<std::uint8_t>(settings.NativeLanguage);
        testfiles::NtdSettings ntd{charsetRow(form).CharsetCode, language, settings.KeyboardLayout};
        return testfiles::SaveNtdFile(path, file, ntd);
    }
    case 3: return testfiles::SaveLewFile(path, file);
    default: return testfiles::SaveEndFile(path, file);
    }
}

}  // namespace

// The record on screen is saved too when its question has been typed, Enter pressed or not.
void saveAndLeave(ui::TForm1& form, int filledRecords) {
    const std::string& name = form.wizard.NewFileName;
    // Set before the write, because the file is written from TestFile.
    form.TestFile.RecordCount = static_cast<std::uint8_t>(filledRecords);
    // Without a filled record nothing is written, even when a description was typed.
    if (filledRecords > 0) {
        auto outcome = writeNewFile(form, testfiles::Path(form.WorkFolder) / name);
        if (!outcome.ok()) throw std::runtime_error(outcome.message);
    }
    form.ScreenStage = ui::StageMenu;
    form.TickEnabled = false;
    if (!ui::BlindMode(form)) return;
    if (filledRecords > 0) ui::say(form, Voice::English2, "saving file " + name + " , main menu, create a new file ");
    else ui::say(form, Voice::English2, "empty records, not saving, main menu, create a new file ");
}

}  // namespace editor
