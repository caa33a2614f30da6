// The native-language editor's question field, typed through Memo1, and what its form keys share
// with it.
#include "parlomat/editor/screens/native_editor.h"

#include "parlomat/editor/screens/editor_common.h"
#include "parlomat/editor/screens/editor_reading.h"
#include "parlomat/editor/screens/memo_entry.h"
#include "parlomat/editor/screens/new_file_screens.h"
#include "parlomat/editor/rules/text_entry.h"
#include "parlomat/options/rules/keyboard_layouts.h"
#include "parlomat/testfiles/rules/ntd_format.h"
#include "platform/keymap.h"

namespace editor {
namespace native {

using namespace keymap;
using testfiles::Slot;

namespace {

std::u16string& questionOf(ui::TForm1& form, int record) {
    return form.TestFile.NativeQuestions[Slot(record)];
}

// Reads the cursor, so the move must be finished before the call. The record number and the
// question need different voices and are therefore spoken separately, with a pause between them.
void announce(ui::TForm1& form) {
    int record = form.editorCursor.CurrentRecord;
    if (!ui::BlindMode(form)) return;
    if (record == 0) return ui::sayToEnd(form, Voice::English2, "Description " + form.TestFile.Description);
    ui::sayToEnd(form, Voice::English2, "record " + std::to_string(record));
    pauseBriefly();
    ui::say(form, Voice::Native, questionOf(form, record));
}

void enterInMemo(ui::TForm1& form) {
    auto& cursor = form.editorCursor;
    cursor.RetypeOnNextKey = false;
    // Stored before the test, so Enter on an emptied entry removes the record's old question; the
    // cursor then stays on the field, and the record count is worked out again at the end.
    questionOf(form, cursor.CurrentRecord) = cursor.NativeEntry;
    if (cursor.NativeEntry.empty()) {
        ui::play(form, sound::SfxWrong, sound::PlaySync);
    } else {
        cursor.NativeEntry.clear();
        CloseNativeEntry(form);
        cursor.CurrentField = 1;
        cursor.EntryBuffer.clear();  // it may still hold the description or an imported text
        options::UseEnglishLayout(form.keyboard, form.options);
    }
    sayPrompt(form);
    updateRecordCount(form);
}

// "ab" becomes "a" without a sound; "a" becomes empty with the edge sound, as does an entry that
// was already empty. Only NativeEntry changes here: the key-up that follows copies it to the test
// file.
void backspaceInMemo(ui::TForm1& form) {
    auto& entry = form.editorCursor.NativeEntry;
    if (entry.size() > 1) return void(entry = DropLastWide(entry));
    ui::play(form, sound::SfxEdgeLeft);
    entry.clear();
}

void pageInMemo(ui::TForm1& form, int key) {
    auto& cursor = form.editorCursor;
    cursor.RetypeOnNextKey = true;
    form.Memo1.Text.clear();
    // Page Down's rule looks at the stored questions, so the current entry has to be stored before
    // recordAfterPageDown is asked. Page Up needs no such check and leaves the question as the
    // last key-up stored it.
    if (key == VK_NEXT) questionOf(form, cursor.CurrentRecord) = cursor.NativeEntry;
    int record = cursor.CurrentRecord;
    arriveAt(form, key == VK_NEXT ? recordAfterPageDown(form, record) : recordAbove(record));
}

constexpr std::string_view HelpAfterName =
    " language file. Type using keyboard and press enter. Page up and down to change records. Function two to read "
    "all items. Function three and four to read item. Press escape to save and exit. ";

void readRecord(ui::TForm1& form) {
    const auto& cursor = form.editorCursor;
    const auto& file = form.TestFile;
    if (cursor.CurrentRecord == 0) return ui::sayToEnd(form, Voice::English2, "Description " + file.Description);
    auto r = Slot(cursor.CurrentRecord);
    ui::sayToEnd(form, Voice::English2, "record " + std::to_string(cursor.CurrentRecord) + ", Question ");
    ui::sayToEnd(form, Voice::Native, file.NativeQuestions[r]);
    readAnswers(form, {cursor.CurrentRecord, cursor.CurrentField, file.Description, "",
                       {file.Answers[1][r], file.Answers[2][r], file.Answers[3][r]}});
}

// F3 and F4 read the current item; the question in the native voice.
void readCurrent(ui::TForm1& form, bool spelt) {
    const auto& cursor = form.editorCursor;
    const auto& file = form.TestFile;
    auto r = Slot(cursor.CurrentRecord);
    const std::u16string& question = file.NativeQuestions[r];
    // Handled first because field 0 of a numbered record is the question. Below this line a
    // numbered record has an answer field, which indexes Answers directly.
    if (onQuestion(form)) return ui::say(form, Voice::Native, spelt ? speech::spellWide(question) : question);
    std::string item = cursor.CurrentRecord == 0 ? file.Description : file.Answers[Slot(cursor.CurrentField)][r];
    if (spelt) ui::say(form, Voice::English2, speech::spell(item));
    else ui::say(form, Voice::English2, cursor.CurrentRecord == 0 ? "Description " + item : item);
}

}  // namespace

// The field alone is not enough, since it is 0 on the description as well.
bool onQuestion(const ui::TForm1& form) {
    return form.editorCursor.CurrentRecord > 0 && form.editorCursor.CurrentField == 0;
}

void enterQuestion(ui::TForm1& form, int record) {
    auto& cursor = form.editorCursor;
    cursor.CurrentRecord = record;
    cursor.CurrentField = 0;
    cursor.NativeEntry = questionOf(form, record);
    // The layout is chosen before OpenNativeEntry, which gives the memo the focus and at that
    // moment picks the character source by the active layout's input mode. In the other order the
    // source would follow the previous layout.
    options::UseNativeLayout(form.keyboard, form.options);
    form.Memo1.Text.clear();
    OpenNativeEntry(form);
}

// Going back to the description closes the memo and reloads the form's buffer from the stored
// text, so a caller with unsaved description text must store it first.
void arriveAt(ui::TForm1& form, int record) {
    auto& cursor = form.editorCursor;
    if (record > 0) {
        enterQuestion(form, record);
    } else {
        options::UseEnglishLayout(form.keyboard, form.options);
        cursor.CurrentRecord = 0;
        cursor.CurrentField = 0;
        cursor.EntryBuffer = form.TestFile.Description;
        CloseNativeEntry(form);
    }
    announce(form);
}

bool hasQuestion(const ui::TForm1& form, int record) {
    return !form.TestFile.NativeQuestions[Slot(record)].empty();
}

// With questions in records 1 and 2 only, Page Down goes from 2 to the empty record 3, where a new
// question can be typed, and then stays on 3 because neither 3 nor 4 has one.
int recordAfterPageDown(const ui::TForm1& form, int record) {
    int below = recordBelow(record);
    bool move = record == 0 ? hasQuestion(form, 1) : hasQuestion(form, record) || hasQuestion(form, below);
    return move ? below : record;
}

// Only native questions count here; answers do not extend the number of records.
void updateRecordCount(ui::TForm1& form) {
    auto& file = form.TestFile;
    file.RecordCount = static_cast<std::uint8_t>(LastFilledRecord(file, testfiles::RecordText::NativeQuestions));
}

// Names the record and field the cursor is on now, so callers move the cursor first.
void sayPrompt(ui::TForm1& form) {
    const auto& cursor = form.editorCursor;
    if (ui::BlindMode(form))
        ui::say(form, Voice::English2,
                "record " + std::to_string(cursor.CurrentRecord) + std::string(fieldPrompt(cursor.CurrentField)));
}

// Does not test blind mode itself; both key handlers do so before calling.
void readingKey(ui::TForm1& form, int key) {
    if (key == VK_F1) ui::sayToEnd(form, Voice::English2,
            "Creating a new " + options::languageName(form.options) + std::string(HelpAfterName));
    if (key == VK_F2) readRecord(form);
    if (key == VK_F3 || key == VK_F4) readCurrent(form, key == VK_F4);
}

void leave(ui::TForm1& form) {
    // Saving comes first, while the test file is still as the user left it; the entry, the memo
    // and the answered marks are cleared afterwards.
    saveAndLeave(form, LastFilledRecord(form.TestFile, testfiles::RecordText::NativeQuestions));
    form.editorCursor.NativeEntry.clear();
    CloseNativeEntry(form);
    form.TestFile.Answered = {};
    options::ActivateEnglishLayout(form.keyboard);
}

}  // namespace native

using namespace keymap;

// Memo1 also serves the English-native test, so mode, stage and kind must all match before its
// keys are taken as editor commands.
bool IsNativeEditorMemo(const ui::TForm1& form) {
    return form.ScreenMode == ui::ModeCreateFile && form.ScreenStage == ui::StageEdit && form.wizard.NewFileKind == 2;
}

// Handles commands only. Typed characters arrive through Memo1Text and join the question at
// key-up.
void NativeEditorMemoKeyDown(ui::TForm1& form, int key, window::ShiftState) {
    if (key == VK_RETURN) native::enterInMemo(form);
    if (key == VK_PRIOR || key == VK_NEXT) native::pageInMemo(form, key);
    if (key == VK_BACK) native::backspaceInMemo(form);
    if (key == VK_ESCAPE) native::leave(form);
    if (key >= VK_F1 && key <= VK_F4 && ui::BlindMode(form)) native::readingKey(form, key);
    ui::askRepaint(form);
}

// After each stroke the memo's characters join the question, in the native voice.
void NativeEditorMemoKeyUp(ui::TForm1& form, int key, window::ShiftState) {
    auto& cursor = form.editorCursor;
    if (cursor.NativeEntry.size() >= testfiles::MaxNativeQuestion)
        ui::play(form, sound::SfxEdgeRight);
    else
        cursor.NativeEntry += form.Memo1.Text;
    // The field test protects the question just entered: Enter clears NativeEntry and moves to
    // field 1, and without the test a key-up arriving here afterwards would overwrite the stored
    // question with the empty entry.
    if (native::onQuestion(form)) native::questionOf(form, cursor.CurrentRecord) = cursor.NativeEntry;
    // These keys have their own speech or leave the editor at key-down, so the key-up adds none.
    bool reading = (key >= VK_F1 && key <= VK_F4) || key == VK_ESCAPE;
    if (ui::BlindMode(form) && !reading && !form.Memo1.Text.empty()) ui::say(form, Voice::Native, form.Memo1.Text);
    form.Memo1.Text.clear();
    ui::askRepaint(form);
}

}  // namespace editor
