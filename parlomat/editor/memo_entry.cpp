#include "parlomat/editor/memo_entry.h"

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
void Memo1KeyDown(ui::TForm1&, int, window::ShiftState) {}
void Memo1KeyUp(ui::TForm1&, int, window::ShiftState) {}

void Memo1Text(ui::TForm1& form, std::u16string_view characters) {
    form.Memo1.Text += characters;
}

void focusMemo(ui::TForm1& form, bool focused) {
    form.Memo1.Enabled = focused;
    form.Memo1.Visible = focused;
    form.Memo1.Focused = focused;
    window::setTextInput(*form.window, focused);
    followActiveLayout(form);
}

}  // namespace editor
