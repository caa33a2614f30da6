// The English-English record editor: a question and three answers per record, all typed through
// the US-English key mapping.
#include "parlomat/editor/screens/editor_common.h"
#include "parlomat/editor/screens/editor_reading.h"
#include "parlomat/editor/screens/new_file_screens.h"
#include "platform/keymap.h"

namespace editor {
namespace {

using namespace keymap;
using testfiles::Slot;

// Returns a reference into TestFile, so writing through it edits the file at once. Answers are
// indexed by field first, then by record.
std::string& currentField(ui::TForm1& form) {
    auto& cursor = form.editorCursor;
    auto& file = form.TestFile;
    if (cursor.CurrentRecord == 0) return file.Description;
    if (cursor.CurrentField == 0) return file.Questions[Slot(cursor.CurrentRecord)];
    return file.Answers[Slot(cursor.CurrentField)][Slot(cursor.CurrentRecord)];
}

void type(ui::TForm1& form, int key, const window::ShiftState& shift) {
    auto& cursor = form.editorCursor;
    // After a page move the first typing key replaces the question: with "cat" there, d leaves "d"
    // and Backspace leaves nothing. The clearing must come before typeInto, which appends to
    // EntryBuffer.
    if (cursor.RetypeOnNextKey) cursor.EntryBuffer.clear();
    cursor.RetypeOnNextKey = false;
    typeInto(form, key, shift, currentField(form), false);
}

// The field keeps what it holds, and EntryBuffer follows it.
void keepField(ui::TForm1& form) {
    std::string& field = currentField(form);
    if (!field.empty()) form.editorCursor.EntryBuffer = field;
    field = form.editorCursor.EntryBuffer;
}

void enter(ui::TForm1& form) {
    auto& cursor = form.editorCursor;
    auto& file = form.TestFile;
    keepField(form);
    // The next field starts with an empty buffer, so typing there replaces what it held, while
    // Enter alone keeps it through keepField.
    cursor.EntryBuffer.clear();
    if (cursor.CurrentRecord == 0) {
        if (ui::BlindMode(form)) ui::say(form, Voice::English2,
                "description " + file.Description + ". Enter first question. ");
        cursor.CurrentRecord = 1;
        return;
    }
    // A record without a question holds the cursor where it is; empty answers are let through.
    if (file.Questions[Slot(cursor.CurrentRecord)].empty()) {
        ui::play(form, sound::SfxWrong, sound::PlaySync);
    } else if (++cursor.CurrentField > 3) {
        ui::play(form, sound::SfxNextRecord);
        // Enter on answer 3 of record 5 raises the field to 4, which wraps to the question of
        // record 6. On the last record recordBelow returns the same number, so the cursor goes
        // back to that record's own question.
        cursor.CurrentField = 0;
        cursor.CurrentRecord = recordBelow(cursor.CurrentRecord);
    }
    file.RecordCount = static_cast<std::uint8_t>(LastFilledRecord(file, testfiles::RecordText::Questions));
    if (ui::BlindMode(form))
        ui::say(form, Voice::English2,
                ". record " + std::to_string(cursor.CurrentRecord) + std::string(fieldPrompt(cursor.CurrentField)));
}

bool hasQuestion(const ui::TForm1& form, int record) {
    return !form.TestFile.Questions[Slot(record)].empty();
}

void announce(ui::TForm1& form) {
    int record = form.editorCursor.CurrentRecord;
    if (!ui::BlindMode(form)) return;
    if (record == 0) ui::sayToEnd(form, Voice::English2, "Description " + form.TestFile.Description);
    else ui::sayToEnd(form, Voice::English2,
            "record " + std::to_string(record) + ", " + form.TestFile.Questions[Slot(record)]);
    pauseBriefly();
}

// Also called with the record already shown, at either end of the list: it then goes back to the
// question and announces it again. EntryBuffer is loaded to match the field.
void moveTo(ui::TForm1& form, int record) {
    auto& cursor = form.editorCursor;
    cursor.RetypeOnNextKey = true;
    cursor.CurrentRecord = record;
    cursor.CurrentField = 0;
    cursor.EntryBuffer = record == 0 ? form.TestFile.Description : form.TestFile.Questions[Slot(record)];
    announce(form);
}

void pageDown(ui::TForm1& form) {
    int record = form.editorCursor.CurrentRecord, below = recordBelow(record);
    keepField(form);
    // Lets the user go one blank record past the filled ones to add another. With 1 and 2 filled,
    // Page Down goes from 2 to 3 but stays on 3, since 3 and 4 are both empty. A blank record
    // before a filled one can be crossed. The description gives way only once record 1 has a
    // question.
    bool move = record == 0 ? hasQuestion(form, 1) : hasQuestion(form, record) || hasQuestion(form, below);
    moveTo(form, move ? below : record);
}

// The texts are views into TestFile, so the result must be used before the file changes; the key
// handler builds a new one for each reading key.
ItemTexts items(const ui::TForm1& form) {
    const auto& cursor = form.editorCursor;
    const auto& file = form.TestFile;
    auto r = Slot(cursor.CurrentRecord);
    return {cursor.CurrentRecord, cursor.CurrentField, file.Description, file.Questions[r],
            {file.Answers[1][r], file.Answers[2][r], file.Answers[3][r]}};
}

constexpr std::string_view Help =
    "Creating a new english test file. Type using keyboard and press enter. Page up and down to change records. "
    "Function two to read all items. Function three and four to read item. Press escape to save and exit. ";

}  // namespace

// The command keys lie outside the ranges of isTypingKey, so one key never both types and
// commands. The result is false for every key.
bool HandleEnglishEditorKey(ui::TForm1& form, int key, window::ShiftState shift) {
    if (isTypingKey(key)) type(form, key, shift);
    if (key == VK_RETURN) enter(form);
    // Page Up needs no keepField, as typeInto has already stored each typed key in the field.
    if (key == VK_PRIOR) moveTo(form, recordAbove(form.editorCursor.CurrentRecord));
    if (key == VK_NEXT) pageDown(form);
    if (key == VK_F1) ui::sayToEnd(form, Voice::English2, Help);
    if (key >= VK_F2 && key <= VK_F4) readItem(form, key, items(form));
    if (key == VK_F9) importTestFile(form);
    if (key == VK_ESCAPE)
        saveAndLeave(form, LastFilledRecord(form.TestFile, testfiles::RecordText::Questions));
    return false;
}

}  // namespace editor
