#pragma once
// The range of each line of "pm.ini", as one table, and what a value outside its range becomes:
// the file is read into range before any value is used, and left as it is until the options
// are saved.

#include "parlomat/options/rules/settings.h"

#include <cstdint>
#include <functional>

namespace options {

// What the values are checked against in this run.
struct SettingsBounds {
    // The published voices; 0 while none are known, when any index the channel can carry will do.
    std::int32_t voiceCount = 0;
    // The keyboard layouts of a language row; none given: every row has the most there can be.
    std::function<std::int32_t(std::int32_t languageRow)> layoutCount;
    // The values before the file was read (blind mode, the system's language and its character
    // set, the speech profile): a line outside its range keeps these.
    SettingsValues before{};
};

// Each line in the file's order; a line's range may depend on the lines before it (English voice
// 1 cannot be disabled in blind mode; the layouts are the language's).
struct LineRange {
    const char* name;
    std::int32_t (*low)(const SettingsValues& values, const SettingsBounds& bounds);
    std::int32_t (*high)(const SettingsValues& values, const SettingsBounds& bounds);
    // A value out of range becomes this (then kept within low..high).
    std::int32_t (*fallback)(const SettingsValues& values, const SettingsBounds& bounds);
};

extern const LineRange LineRanges[SettingsLines + 2];

// Every value within its line's range, in the order of the lines.
SettingsValues BringIntoRange(SettingsValues values, const SettingsBounds& bounds);

}  // namespace options
