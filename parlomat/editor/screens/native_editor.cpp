// The native-language record editor's form keys: the description and the three English answers.
#include "parlomat/editor/screens/native_editor.h"

#include "parlomat/editor/screens/editor_common.h"
#include "parlomat/editor/screens/editor_reading.h"
#include "parlomat/editor/screens/memo_entry.h"
#include "parlomat/editor/screens/new_file_screens.h"
#include "platform/keymap.h"

namespace editor {
namespace native {
namespace {

using namespace keymap;
using testfiles::Slot;

// Expects CurrentField to be 1 to 3 on a numbered record. The key handler ensures this by
// returning early on the question field, which is field 0.
std::string& formField(ui::TForm1& form) {
    const auto& cursor = form.editorCursor;
    if (cursor.CurrentRecord == 0) return form.TestFile.Description;
    return form.TestFile.Answers[Slot(cursor.CurrentField)][Slot(cursor.CurrentRecord)];
}

void enterOnDescription(ui::TForm1& form) {
    auto& cursor = form.editorCursor;
    form.TestFile.Description = cursor.EntryBuffer;
    cursor.EntryBuffer.clear();
    if (ui::BlindMode(form)) ui::say(form, Voice::English2,
            "description " + form.TestFile.Description + ". Enter first question. ");
    enterQuestion(form, 1);
}

void enterOnAnswer(ui::TForm1& form) {
    auto& cursor = form.editorCursor;
    cursor.RetypeOnNextKey = false;
    cursor.EntryBuffer.clear();
    form.Memo1.Text.clear();
    // An answer needs a question, so a record without one keeps the cursor where it is. Otherwise
    // Enter walks through fields 1, 2 and 3, and from 3 goes to the question of the next record.
    if (!hasQuestion(form, cursor.CurrentRecord)) {
        ui::play(form, sound::SfxWrong, sound::PlaySync);
    } else if (cursor.CurrentField == 3) {
        ui::play(form, sound::SfxNextRecord);
        enterQuestion(form, recordBelow(cursor.CurrentRecord));
    } else {
        ++cursor.CurrentField;
    }
    // Comes after the move, so the prompt names the field that is now current.
    sayPrompt(form);
    updateRecordCount(form);
}

void pageDown(ui::TForm1& form) {
    auto& cursor = form.editorCursor;
    // Stored before arriveAt, which reloads the buffer from the description when Page Down has to
    // stay on record 0.
    if (cursor.CurrentRecord == 0) form.TestFile.Description = cursor.EntryBuffer;
    cursor.RetypeOnNextKey = true;
    arriveAt(form, recordAfterPageDown(form, cursor.CurrentRecord));
}

// A key that reaches the form on the question field (its memo closed): a typing key opens the
// memo without being typed itself; the commands are the memo's own.
void keyOnQuestion(ui::TForm1& form, int key, window::ShiftState shift) {
    if (!isTypingKey(key)) return NativeEditorMemoKeyDown(form, key, shift);
    auto& cursor = form.editorCursor;
    // Reloads the stored question, so new characters are added to it instead of replacing it.
    cursor.NativeEntry = form.TestFile.NativeQuestions[Slot(cursor.CurrentRecord)];
    if (cursor.RetypeOnNextKey) form.Memo1.Text.clear();
    cursor.RetypeOnNextKey = false;
    OpenNativeEntry(form);
}

}  // namespace
}  // namespace native

bool HandleNativeEditorKey(ui::TForm1& form, int key, window::ShiftState shift) {
    using namespace keymap;
    auto& cursor = form.editorCursor;
    // Must return here: the memo commands can change record and field, and the code below would
    // then apply the same key to the new position.
    if (native::onQuestion(form)) {
        native::keyOnQuestion(form, key, shift);
        return false;
    }
    if (isTypingKey(key)) typeInto(form, key, shift, native::formField(form), true);
    // The else matters: enterOnDescription moves to record 1, and a second test of CurrentRecord
    // would take the same Enter as an answer.
    if (key == VK_RETURN && cursor.CurrentRecord == 0) native::enterOnDescription(form);
    else if (key == VK_RETURN) native::enterOnAnswer(form);
    if (key == VK_PRIOR) {
        cursor.RetypeOnNextKey = true;
        native::arriveAt(form, recordAbove(cursor.CurrentRecord));
    }
    if (key == VK_NEXT) native::pageDown(form);
    if (key >= VK_F1 && key <= VK_F4 && ui::BlindMode(form)) native::readingKey(form, key);
    if (key == VK_F9) importTestFile(form);
    if (key == VK_ESCAPE) native::leave(form);
    return false;
}

}  // namespace editor
