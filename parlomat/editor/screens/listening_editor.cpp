// The listening record editor: one English word per record, which the listening test speaks.
#include "parlomat/editor/screens/editor_common.h"
#include "parlomat/editor/screens/editor_reading.h"
#include "parlomat/editor/screens/new_file_screens.h"
#include "platform/keymap.h"

namespace editor {
namespace {

using namespace keymap;
using testfiles::Slot;

// Returns a reference, so callers also store through it. Record 0 stands for the description; a
// listening word is kept as the record's first answer.
std::string& wordOf(ui::TForm1& form, int record) {
    return record == 0 ? form.TestFile.Description : form.TestFile.Answers[1][Slot(record)];
}

// The description is stored as it is, even when empty, and record 1 follows. A word must not be
// empty for the cursor to move on.
void enter(ui::TForm1& form) {
    auto& cursor = form.editorCursor;
    auto& file = form.TestFile;
    if (cursor.CurrentRecord == 0) {
        file.Description = cursor.EntryBuffer;
        cursor.EntryBuffer = wordOf(form, 1);
        cursor.CurrentRecord = 1;
        if (ui::BlindMode(form)) ui::say(form, Voice::English2,
                "description " + file.Description + ". Enter first word. ");
        return;
    }
    std::string& word = wordOf(form, cursor.CurrentRecord);
    word = cursor.EntryBuffer;
    // The word has been stored before this test, so Enter on an emptied buffer erases the old word
    // and stays on the record. The record count below is taken after that and sees the change.
    if (word.empty()) {
        ui::play(form, sound::SfxWrong, sound::PlaySync);
    } else {
        // Loads what the next record already holds, so that going through existing words with
        // Enter does not blank them. CurrentRecord must change only after this line and the store
        // above.
        cursor.EntryBuffer = wordOf(form, recordBelow(cursor.CurrentRecord));
        ui::play(form, sound::SfxNextRecord);
        cursor.CurrentRecord = recordBelow(cursor.CurrentRecord);
    }
    if (ui::BlindMode(form)) ui::say(form, Voice::English2, "Record " + std::to_string(cursor.CurrentRecord));
    file.RecordCount = static_cast<std::uint8_t>(LastFilledRecord(file, testfiles::RecordText::FirstAnswers));
}

void moveTo(ui::TForm1& form, int record) {
    auto& cursor = form.editorCursor;
    cursor.CurrentRecord = record;
    cursor.CurrentField = 0;
    cursor.EntryBuffer = wordOf(form, record);
    if (!ui::BlindMode(form)) return;
    if (record == 0) ui::say(form, Voice::English2, "description " + form.TestFile.Description);
    else ui::sayToEnd(form, Voice::English2, "record " + std::to_string(record) + ", " + cursor.EntryBuffer);
    pauseBriefly();
}

// The buffer is stored first because moveTo reloads it from the record. With words in records 1
// and 2 only, Page Down goes from 1 to 2, then stays on 2 and announces it again.
void pageDown(ui::TForm1& form) {
    int record = form.editorCursor.CurrentRecord;
    wordOf(form, record) = form.editorCursor.EntryBuffer;
    int below = recordBelow(record);
    moveTo(form, below != record && !wordOf(form, below).empty() ? below : record);
}

ItemTexts items(ui::TForm1& form) {
    int record = form.editorCursor.CurrentRecord;
    // For record 0, wordOf would return the description, which is passed on separately, so the
    // word stays empty.
    std::string_view word = record == 0 ? std::string_view() : std::string_view(wordOf(form, record));
    ItemTexts texts{record, 0, form.TestFile.Description, word, {}};
    texts.wordOnly = true;
    return texts;
}

constexpr std::string_view Help =
    "Creating a new listening english test file. Type using keyboard and press enter. Page up and down to change "
    "records. Function two to read all items. Function three and four to read item. Press escape to save and exit. ";

}  // namespace

bool HandleListeningEditorKey(ui::TForm1& form, int key, window::ShiftState shift) {
    if (isTypingKey(key)) typeInto(form, key, shift, wordOf(form, form.editorCursor.CurrentRecord), false);
    if (key == VK_RETURN) enter(form);
    if (key == VK_PRIOR) moveTo(form, recordAbove(form.editorCursor.CurrentRecord));
    if (key == VK_NEXT) pageDown(form);
    if (key == VK_F1) ui::sayToEnd(form, Voice::English2, Help);
    if (key >= VK_F2 && key <= VK_F4) readItem(form, key, items(form));
    if (key == VK_ESCAPE) saveAndLeave(form, LastFilledRecord(form.TestFile, testfiles::RecordText::FirstAnswers));
    return false;
}

}  // namespace editor
