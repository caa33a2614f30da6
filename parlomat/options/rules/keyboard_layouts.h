#pragma once
// Switching the program's keyboard layout before English or native-language typing.

#include <cstdint>

#include "platform/keyboard.h"
#include "parlomat/options/rules/languages.h"

namespace options {

inline constexpr const char* EnglishLayout = "00000409";

void ActivateEnglishLayout(keyboard::Keyboard& keyboard);

struct OptionsState;
// Around native typing: the native language's layout before it, US English again after it. Both
// do nothing when the native language's layout is US English itself.
void UseNativeLayout(keyboard::Keyboard& keyboard, const OptionsState& options);
void UseEnglishLayout(keyboard::Keyboard& keyboard, const OptionsState& options);

// Activates layout `layoutIndex` of language row `languageRow`. An empty layout slot, a row outside
// the table or an index past the row's five slots leaves the layout as it was.
void ActivateNativeLayout(keyboard::Keyboard& keyboard, const LanguageTable& table, std::int32_t languageRow,
                          std::int32_t layoutIndex);

}  // namespace options
