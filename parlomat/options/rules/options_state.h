#pragma once
// Everything the options subsystem keeps for the whole run, and how start-up fills it.

#include "parlomat/options/rules/languages.h"
#include "parlomat/options/rules/settings.h"
#include "parlomat/speech/speech_client.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace options {

struct OptionsState {
    Settings settings;
    LanguageTable languages;
    CharsetTable charsets;
    int CursorRow = 1;  // the options screen's highlighted row
    std::vector<std::string> Fonts;  // the fonts the font row chooses from, listed when the screen opens
};

// The layout identifier chosen for the native language ("" when there is none).
std::string_view NativeLayout(const OptionsState& state);
// The native language's name; a row outside the table counts as its nearest row.
std::string languageName(const OptionsState& state);

// The start-up order: the two tables, the native language and its character set from the system,
// blind mode and Cyrillic conversion on, then "pm.ini" from `folder`. Without a file that could be
// read (Missing or Damaged) the voices are the first run's 0, 1 and 2, and the caller opens the
// first-run screens. The voice slots' names are looked up last.

LoadResult StartUpOptions(OptionsState& state, speech::Speech& speech, const std::filesystem::path& folder);

}  // namespace options
