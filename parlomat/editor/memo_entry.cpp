#include "parlomat/editor/memo_entry.h"

#include "parlomat/editor/editor_common.h"
#include "parlomat/editor/new_file_screens.h"

namespace editor {
namespace {

// The program's own layout types the characters, unless the layout is an input method.
void followActiveLayout(ui::TForm1& form) {
    bool own = ui::hasFocus(form.Memo1) && keyboard::activeMode(form.keyboard) == keyboard::InputMode::Keymap;
    if (!own) return window::setCharacterSource(*form.window, {});
    window::setCharacterSource(*form.window, [&form](const keys::KeyStroke& stroke) {
        return std::optional<std::u16string>(keyboard::translateKey(form.keyboard, stroke));
    });
}

}  // namespace

// The screens that type into the memo (the English-native test, the native-language editor)
// give these their work.
void Memo1KeyDown(ui::TForm1& form, int key, window::ShiftState shift) {
    if (IsNativeEditorMemo(form)) return NativeEditorMemoKeyDown(form, key, shift);
}

void Memo1KeyUp(ui::TForm1& form, int key, window::ShiftState shift) {
    if (IsNativeEditorMemo(form)) return NativeEditorMemoKeyUp(form, key, shift);
}

void Memo1Text(ui::TForm1& form, std::u16string_view characters) {
    form.Memo1.Text += characters;
}

void OpenNativeEntry(ui::TForm1& form) {
    form.Memo1.FontName = form.NativeFont.name;
    form.Memo1.Charset = charsetRow(form).CharsetCode;
    focusMemo(form, true);
}

void CloseNativeEntry(ui::TForm1& form) {
    form.Memo1.Text.clear();
    focusMemo(form, false);
}

void focusMemo(ui::TForm1& form, bool focused) {
    form.Memo1.Enabled = focused;
    form.Memo1.Visible = focused;
    form.Memo1.Focused = focused;
    window::setTextInput(*form.window, focused);
    followActiveLayout(form);
}

}  // namespace editor
