#include "parlomat/editor/memo_entry.h"

#include "platform/keymap.h"

#include <algorithm>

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

bool typesNativeText(const ui::TForm1& form) {
    if (form.ScreenMode == ui::ModeEnglishNative) return true;
    return form.ScreenMode == ui::ModeCreateFile && form.ScreenStage == ui::StageEdit && form.wizard.NewFileKind == 2;
}

bool isCommandKey(int key) {
    return key == VK_F1 || key == VK_F2 || key == VK_F3 || key == VK_F4 || key == VK_ESCAPE;
}

// The native-language editor keeps the question it is on in step with the entry.
void updateEditedQuestion(ui::TForm1& form) {
    if (form.ScreenMode != ui::ModeCreateFile) return;
    const auto& cursor = form.editorCursor;
    if (cursor.CurrentRecord >= 1 && cursor.CurrentRecord <= testfiles::MaxRecords && cursor.CurrentField == 0)
        form.TestFile.NativeQuestions[testfiles::Slot(cursor.CurrentRecord)] = form.run.NativeEntry;
}

}  // namespace

// The screens that type into the memo (the English-native test, the native-language editor)
// give this its commands.
void Memo1KeyDown(ui::TForm1&, int, window::ShiftState) {}

void Memo1KeyUp(ui::TForm1& form, int key, window::ShiftState) {
    if (!typesNativeText(form)) return;
    auto& entry = form.run.NativeEntry;
    if (entry.size() >= NativeFieldLimit)
        sound::playEffect(form.SoundStreams, sound::SfxEdgeRight, sound::PlayAsync);
    else
        entry += form.Memo1.Text;
    updateEditedQuestion(form);
    // A key that typed nothing (a modifier, a dead key) has nothing to say.
    if (ui::BlindMode(form) && !isCommandKey(key) && !form.Memo1.Text.empty())
        speech::sayWide(form.speech, form.speech.NativeVoice.voiceIndex, form.Memo1.Text);
    form.Memo1.Text.clear();
    ui::PaintScreen(form);
}

void Memo1Text(ui::TForm1& form, std::u16string_view characters) {
    form.Memo1.Text += characters;
}

void OpenNativeEntry(ui::TForm1& form) {
    form.Memo1.Visible = true;
    setFocus(form, true);
    form.Memo1.FontName = form.NativeFont.name;
    form.Memo1.Charset = form.options.charsets[std::min<std::size_t>(form.options.settings.Charset, options::CharsetRows - 1)].CharsetCode;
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
