#pragma once
// The screens of creating a test file: the kind chooser, the file-name entry and the record
// editor of each kind, with their key handlers and painters for the table of screens.

#include "parlomat/ui/form.h"
#include "parlomat/ui/menu_entry.h"
#include "parlomat/ui/screen_row.h"

#include <array>

namespace editor {

// The main menu's way in: a new name, no error, the kind as it was last chosen; Enter plays its
// sound and names the kind.
void OpenKindChooser(ui::TForm1& form, ui::Opening how);

// Takes every key and shows the chooser again.
bool HandleKindChooserKey(ui::TForm1& form, int key, window::ShiftState shift);
void PaintKindChooser(ui::TForm1& form);
// The highlighted kind.
ui::BrailleLine KindChooserBraille(const ui::TForm1& form);

bool HandleNameEntryKey(ui::TForm1& form, int key, window::ShiftState shift);
void PaintNameEntry(ui::TForm1& form);
// The prompt and the name typed so far with the cursor after it, or the refusal.
ui::BrailleLine NameEntryBraille(const ui::TForm1& form);

// The editors never consume a key: the router repaints after each.
bool HandleEnglishEditorKey(ui::TForm1& form, int key, window::ShiftState shift);
bool HandleListeningEditorKey(ui::TForm1& form, int key, window::ShiftState shift);
bool HandleNativeEditorKey(ui::TForm1& form, int key, window::ShiftState shift);
void PaintEnglishEditor(ui::TForm1& form);
void PaintListeningEditor(ui::TForm1& form);
void PaintNativeEditor(ui::TForm1& form);
// The field being edited: its name, then its text with the cursor after it (typing appends).
ui::BrailleLine EditorBraille(const ui::TForm1& form);
// The record editor of the kind being created.
bool RecordEditorKey(ui::TForm1& form, int key, window::ShiftState shift);
void PaintRecordEditor(ui::TForm1& form);

// The native question is typed through Memo1; these are its key handlers while it is current.
bool IsNativeEditorMemo(const ui::TForm1& form);
void NativeEditorMemoKeyDown(ui::TForm1& form, int key, window::ShiftState shift);
void NativeEditorMemoKeyUp(ui::TForm1& form, int key, window::ShiftState shift);

// The mouse: hovering on a kind chooses it, a click takes it as Enter; the right button is Escape
// there, and abandons the new file on the name entry as Escape does.
void HoverKindChooser(ui::TForm1& form, int x, int y);
void ClickKindChooser(ui::TForm1& form, window::MouseButton button, int x, int y);
void ClickNameEntry(ui::TForm1& form, window::MouseButton button, int x, int y);
// The new-file kind under the point, 1..3, or 0.
int newFileKindAt(int x, int y);

inline constexpr ui::MenuEntry CreateFileEntry{ui::ModeCreateFile, "New test file:", 350, "Create a new file ",
                                               "Create a new file ", "Current selection. Create a new file. ",
                                               OpenKindChooser};

// In blind mode a press on the kind chooser shows it again.
inline constexpr std::array EditorRows = {
    ui::ScreenRow{.mode = ui::ModeCreateFile, .stage = ui::StageOpen, .key = HandleKindChooserKey,
                  .paint = PaintKindChooser, .braille = KindChooserBraille, .hover = HoverKindChooser, .click = ClickKindChooser,
                  .blindMouse = ui::BlindMouse::PressRepaints, .tick = ui::BrowsingTick},
    ui::ScreenRow{.mode = ui::ModeCreateFile, .stage = ui::StageRun, .key = HandleNameEntryKey, .paint = PaintNameEntry,
                  .braille = NameEntryBraille, .click = ClickNameEntry, .tick = ui::BrowsingTick},
    ui::ScreenRow{.mode = ui::ModeCreateFile, .stage = ui::StageEdit, .key = RecordEditorKey,
                  .paint = PaintRecordEditor, .braille = EditorBraille, .tick = ui::AnsweringTick},
};

}  // namespace editor
