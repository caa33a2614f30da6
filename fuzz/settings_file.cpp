// "pm.ini" as anyone may have left it: read by the program, saved, and read back. Whatever the
// program accepts it must save and read back to the same settings, and whatever it refuses it
// must leave untouched.

#include "fuzz/scratch_folder.h"
#include "parlomat/options/rules/settings.h"
#include "platform/file_io.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <tuple>

namespace {

namespace fs = std::filesystem;

auto stored(const options::Settings& s, const speech::Speech& v) {
    return std::tuple(s.BlindMode, s.NativeLanguage, s.KeyboardLayout, s.NativeFontIndex, s.Charset,
                      v.EnglishVoice1.voiceIndex, v.EnglishVoice2.voiceIndex, v.NativeVoice.voiceIndex);
}

std::string contents(const fs::path& file) {
    return file_io::readFile(file, 1 << 20).bytes;
}

void check(bool property) {
    if (!property) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = fuzz_support::scratchFolder();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder / options::SettingsFileName, std::ios::binary | std::ios::trunc) << text;

    options::Settings settings;
    speech::Speech voices;
    auto result = options::LoadSettings(settings, voices, folder);
    check(result != options::LoadResult::Missing);
    check((result == options::LoadResult::Loaded) == options::ParseSettingsText(text).has_value());
    if (result != options::LoadResult::Loaded) {
        check(contents(folder / options::SettingsFileName) == text);
        return 0;
    }
    check(options::SaveSettings(settings, voices, folder));
    options::Settings again;
    again.BlindMode = !settings.BlindMode;
    speech::Speech againVoices;
    check(options::LoadSettings(again, againVoices, folder) == options::LoadResult::Loaded);
    check(stored(again, againVoices) == stored(settings, voices));
    check(contents(folder / options::SettingsFileName) == options::SettingsText(settings, voices));
    return 0;
}
