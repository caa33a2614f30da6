/*
 * Switches the keyboard between the English layout and the learner's own. UseNativeLayout and
 * UseEnglishLayout are a pair: both do nothing when the native layout is the English one, as there
 * is then nothing to switch.
 */
#include "parlomat/options/rules/keyboard_layouts.h"

#include "parlomat/options/rules/options_state.h"

namespace options {

void ActivateEnglishLayout(keyboard::Keyboard& keyboard) {
    keyboard::loadKeyboardLayout(keyboard, EnglishLayout, keyboard::KLF_ACTIVATE);
}

void ActivateNativeLayout(keyboard::Keyboard& keyboard, const LanguageTable& table, std::int32_t languageRow,
                          std::int32_t layoutIndex) {
    // Anything out of range leaves the active layout as it is. LanguageRows itself is a valid row,
    // but MaxLayouts is one past the last layout.
    if (languageRow < 0 || languageRow > LanguageRows || layoutIndex < 0 || layoutIndex >= MaxLayouts) return;
    auto identifier = table[static_cast<std::size_t>(languageRow)].Layouts[static_cast<std::size_t>(layoutIndex)];
    keyboard::loadKeyboardLayout(keyboard, identifier, keyboard::KLF_ACTIVATE);
}

void UseNativeLayout(keyboard::Keyboard& keyboard, const OptionsState& options) {
    if (NativeLayout(options) == EnglishLayout) return;
    ActivateNativeLayout(keyboard, options.languages, options.settings.NativeLanguage, options.settings.KeyboardLayout);
}

void UseEnglishLayout(keyboard::Keyboard& keyboard, const OptionsState& options) {
    if (NativeLayout(options) != EnglishLayout) ActivateEnglishLayout(keyboard);
}

}  // namespace options
