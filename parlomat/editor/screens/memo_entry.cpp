#include "parlomat/editor/screens/memo_entry.h"

#include "parlomat/editor/screens/editor_common.h"
#include "parlomat/editor/screens/new_file_screens.h"
#include "platform/keymap.h"

namespace editor {
namespace {

using namespace keymap;

// The program's own layout types the characters, unless the layout is an input method.
void followActiveLayout(ui::TForm1& form) {
    bool own = ui::hasFocus(form.Memo1) && keyboard::activeMode(form.keyboard) == keyboard::InputMode::Keymap;
    if (!own) return window::setCharacterSource(*form.window, {});
    window::setCharacterSource(*form.window, [&form](const keys::KeyStroke& stroke) {
        return std::optional<std::u16string>(keyboard::translateKey(form.keyboard, stroke));
    });
}

void setFocus(ui::TForm1& form, bool focused) {
    form.Memo1.Enabled = focused;
    form.Memo1.Focused = focused;
    window::setTextInput(*form.window, focused);
    followActiveLayout(form);
}

bool isCommandKey(int key) {
    return key == VK_F1 || key == VK_F2 || key == VK_F3 || key == VK_F4 || key == VK_ESCAPE;
}

// The English-native test: the stroke's characters join the answer being typed.
void testMemoKeyUp(ui::TForm1& form, int key) {
    auto& entry = form.run.NativeEntry;
    if (entry.size() >= NativeFieldLimit)
        ui::play(form, sound::SfxEdgeRight);
    else
        entry += form.Memo1.Text;
    // A key that typed nothing (a modifier, a dead key) has nothing to say.
    if (ui::BlindMode(form) && !isCommandKey(key) && !form.Memo1.Text.empty())
        ui::say(form, Voice::Native, form.Memo1.Text);
    form.Memo1.Text.clear();
    ui::askRepaint(form);
}

}  // namespace

// The native-language editor has its commands here; the English-native test brings its own.
void Memo1KeyDown(ui::TForm1& form, int key, window::ShiftState shift) {
    if (IsNativeEditorMemo(form)) return NativeEditorMemoKeyDown(form, key, shift);
}

void Memo1KeyUp(ui::TForm1& form, int key, window::ShiftState shift) {
    if (IsNativeEditorMemo(form)) return NativeEditorMemoKeyUp(form, key, shift);
    if (form.ScreenMode == ui::ModeEnglishNative) testMemoKeyUp(form, key);
}

void Memo1Text(ui::TForm1& form, std::u16string_view characters) {
    form.Memo1.Text += characters;
}

void OpenNativeEntry(ui::TForm1& form) {
    form.Memo1.Visible = true;
    setFocus(form, true);
    form.Memo1.FontName = form.NativeFont.name;
    form.Memo1.Charset = charsetRow(form).CharsetCode;
}

void CloseNativeEntry(ui::TForm1& form) {
    form.Memo1.Text.clear();
    setFocus(form, false);
}

void focusMemo(ui::TForm1& form, bool focused) {
    form.Memo1.Visible = focused;
    setFocus(form, focused);
}

}  // namespace editor
