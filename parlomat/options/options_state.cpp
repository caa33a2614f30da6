/*
 * Builds the tables and defaults before loading the saved settings, because language detection
 * needs the finished table and the load must have the last word. The voice slots get defaults only
 * when loading fails.
 */
#include "parlomat/options/options_state.h"

namespace options {

LoadResult StartUpOptions(OptionsState& state, speech::Speech& speech, const std::filesystem::path& folder) {
    state.languages = BuildLanguageTable();
    state.charsets = BuildCharsetTable();
    DetectNativeLanguage(state.settings, state.languages);
    state.settings.CyrillicConversion = true;
    state.settings.BlindMode = true;
    LoadResult result = LoadSettings(state.settings, speech, folder);
    if (result != LoadResult::Loaded) {
        DefaultVoiceSlots(speech);
        speech::nameVoiceSlots(speech);
    }
    return result;
}

}  // namespace options
