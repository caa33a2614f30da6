#pragma once
// The screens of creating a test file: the kind chooser, the file-name entry and the record
// editor of each kind, with their key handlers and painters for the table of screens.

#include "parlomat/ui/form.h"

namespace editor {

// The main menu's way in: a new name, no error, the kind as it was last chosen.
void OpenKindChooser(ui::TForm1& form);

// Takes every key; the caller repaints.
void HandleKindChooserKey(ui::TForm1& form, int key, window::ShiftState shift);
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

// The native question is typed through Memo1; these are its key handlers while it is current.
bool IsNativeEditorMemo(const ui::TForm1& form);
void NativeEditorMemoKeyDown(ui::TForm1& form, int key, window::ShiftState shift);
void NativeEditorMemoKeyUp(ui::TForm1& form, int key, window::ShiftState shift);

}  // namespace editor
