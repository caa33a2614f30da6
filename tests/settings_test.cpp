/*
 * Checks how the program's choices are kept in pm.ini, a text file with one number to a line:
 * blind mode, three voices, language, keyboard layout, font, character set, speech profile and
 * speech engine. The voices, profile and engine live in a Speech and the rest in a Settings, so
 * SaveSettings and LoadSettings take both together. LoadResult tells apart a file that was read,
 * one too damaged to use, whose numbers are then all ignored, and none at all. The later tests run
 * StartUpOptions, which supplies a detected language and the first three voices where the file
 * gives none.
 */
#include <gtest/gtest.h>

#include "parlomat/options/rules/options_state.h"
#include "tests/support/scoped_environment.h"
#include "parlomat/options/rules/languages.h"
#include "parlomat/options/rules/settings.h"
#include "tests/support/odd_files.h"
#include "tests/support/temp_registry.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace options {
namespace {

namespace fs = std::filesystem;
using testing_support::writeFile;
using testing_support::ScopedEnvironment;
using testing_support::TempFolder;

using testing_support::fileContents;

// GoogleTest builds a new fixture object for each test, so folder, settings and speech start fresh
// and nothing written by one test is seen by the next.
class SettingsStore : public ::testing::Test {
protected:
    TempFolder folder;
    Settings settings;
    speech::Speech speech;
    fs::path file() const { return folder.path / "pm.ini"; }

    // Fills all 31 places of the voice list with names made from their index, so a loaded index of
    // 5 must come back with the name "voice 5" and a wrong lookup shows at once.
    void SetUp() override {
        speech.VoiceCount = 31;
        for (int i = 0; i < 31; ++i) speech.VoiceNames[static_cast<std::size_t>(i)] = "voice " + std::to_string(i);
    }
};

TEST_F(SettingsStore, SavingWritesTenCrLfLinesAndLoadingReadsThemBack) {
    // The values are in the order BlindMode, NativeLanguage, KeyboardLayout, NativeFontIndex,
    // Charset, then a flag that has no line in the file.
    settings = {false, 160, 4, 200, 19, true};
    speech.EnglishVoice1.voiceIndex = 5;
    speech.EnglishVoice2.voiceIndex = -1;
    speech.NativeVoice.voiceIndex = 30;
    ASSERT_TRUE(SaveSettings(settings, speech, folder.path));
    // The lines are blind mode 0, voices 5, -1 and 30, language 160, layout 4, font 200, character
    // set 19, then 0 for the standard profile and 0 for the built-in engine. The order is the file
    // format: moving a line would make existing files load into the wrong fields.
    EXPECT_EQ(fileContents(file()), "0\r\n5\r\n-1\r\n30\r\n160\r\n4\r\n200\r\n19\r\n0\r\n0\r\n");

    Settings loaded;
    // Copied from speech to bring along the voice list, without which the loaded indexes could not
    // be turned into names.
    speech::Speech loadedSpeech = speech;
    // The three slots start with wrong indexes and names, so the checks below pass only if the
    // load replaces both parts of each slot.
    loadedSpeech.EnglishVoice1 = {1, "stale"};
    loadedSpeech.EnglishVoice2 = {2, "stale"};
    loadedSpeech.NativeVoice = {3, "stale"};
    ASSERT_EQ(LoadSettings(loaded, loadedSpeech, folder.path), LoadResult::Loaded);
    EXPECT_FALSE(loaded.BlindMode);
    EXPECT_EQ(loaded.NativeLanguage, 160);
    EXPECT_EQ(loaded.KeyboardLayout, 4);
    EXPECT_EQ(loaded.NativeFontIndex, 200);
    EXPECT_EQ(loaded.Charset, 19);
    EXPECT_EQ(loadedSpeech.EnglishVoice1.voiceIndex, 5);
    EXPECT_EQ(loadedSpeech.EnglishVoice2.voiceIndex, -1);
    EXPECT_EQ(loadedSpeech.NativeVoice.voiceIndex, 30);
    EXPECT_EQ(loadedSpeech.EnglishVoice1.voiceName, "voice 5");
    // Index -1 means a voice that is switched off; it has no entry in the list, so its name
    // becomes empty rather than keeping "stale".
    EXPECT_EQ(loadedSpeech.EnglishVoice2.voiceName, "");
    EXPECT_EQ(loadedSpeech.NativeVoice.voiceName, "voice 30");
}

TEST_F(SettingsStore, BlindModeOnAlsoRoundTrips) {
    settings.BlindMode = true;
    ASSERT_TRUE(SaveSettings(settings, speech, folder.path));
    EXPECT_TRUE(fileContents(file()).starts_with("1\r\n"));
    Settings loaded;
    // A fresh Settings has blind mode on, so it is turned off first; otherwise the last check
    // would pass even if the load ignored the first line.
    loaded.BlindMode = false;
    ASSERT_EQ(LoadSettings(loaded, speech, folder.path), LoadResult::Loaded);
    EXPECT_TRUE(loaded.BlindMode);
}

// A 2 in the first line is not damage: the other lines are still taken, as language 97 shows, and
// blind mode alone stays. The file is loaded once with the mode on and once with it off, since a
// single load could not tell "kept" from "set to a default".
TEST_F(SettingsStore, FirstLineOtherThanZeroOrOneKeepsBlindModeAsItWas) {
    writeFile(file(), "2\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n");
    ASSERT_EQ(LoadSettings(settings, speech, folder.path), LoadResult::Loaded);
    EXPECT_TRUE(settings.BlindMode);
    EXPECT_EQ(settings.NativeLanguage, 97);
    settings.BlindMode = false;
    ASSERT_EQ(LoadSettings(settings, speech, folder.path), LoadResult::Loaded);
    EXPECT_FALSE(settings.BlindMode);
}

// A switched-off voice has to survive a load and a save. If -1 were replaced by a default index on
// the way, the voice would come back on at the next start. The saved text also shows that an
// eight-line file grows to ten lines, the two new ones being 0.
TEST_F(SettingsStore, DisabledVoiceIsWrittenBackAsMinusOne) {
    writeFile(file(), "1\r\n0\r\n-1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n");
    ASSERT_EQ(LoadSettings(settings, speech, folder.path), LoadResult::Loaded);
    EXPECT_EQ(speech.EnglishVoice2.voiceIndex, -1);
    EXPECT_EQ(speech.EnglishVoice2.voiceName, "");
    ASSERT_TRUE(SaveSettings(settings, speech, folder.path));
    EXPECT_EQ(fileContents(file()), "1\r\n0\r\n-1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n0\r\n0\r\n");
}

TEST_F(SettingsStore, TheNinthLineChoosesTheSpeechProfileAndNeverDamagesTheFile) {
    // Eight valid lines are a complete file on their own, so the case with nothing after them
    // loads as well and gets the standard profile.
    const std::string eight = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
    using channel::SpeechProfile;
    // Just a ninth line of 1, with or without a line end, chooses the quick profile. In the last
    // case the ninth line is blank and the 1 stands on the tenth, so the profile is standard; a
    // blank line counts as a line and is not skipped.
    const std::pair<std::string, SpeechProfile> cases[] = {
        {"", SpeechProfile::Standard},        {"0\r\n", SpeechProfile::Standard},
        {"1\r\n", SpeechProfile::Quick},      {"1", SpeechProfile::Quick},
        {"2\r\n", SpeechProfile::Standard},   {"quick\r\n", SpeechProfile::Standard},
        {"-1\r\n", SpeechProfile::Standard},  {"\r\n1\r\n", SpeechProfile::Standard},
    };
    for (const auto& [ninth, profile] : cases) {
        SCOPED_TRACE(ninth);
        writeFile(file(), eight + ninth);
        // Starts from the opposite profile, so the load has to set it in each case, the standard
        // one included, rather than leave what was there.
        speech.profile = profile == SpeechProfile::Quick ? SpeechProfile::Standard : SpeechProfile::Quick;
        ASSERT_EQ(LoadSettings(settings, speech, folder.path), LoadResult::Loaded);
        EXPECT_EQ(speech.profile, profile);
        ASSERT_TRUE(SaveSettings(settings, speech, folder.path));
        // Compares the first nine lines and no more, because the tenth differs between cases:
        // after "\r\n1\r\n" the 1 was read as the engine and is written back as 1.
        EXPECT_TRUE(fileContents(file()).starts_with(eight + (profile == SpeechProfile::Quick ? "1\r\n" : "0\r\n")));
    }
}

// Each value outside its range takes its default: voices within the published four, then 0, 1,
// 2; the language within the table, else the system's (97 here); layouts within the language's;
// the font within a byte; the character set within the table, else the language's own. The file
// itself is left as it was.
TEST_F(SettingsStore, ValuesOutOfRangeTakeTheirDefaultsAndTheFileStaysAsItWas) {
    struct Row {
        const char* lines;
        // The expected values stand in the order of the file's lines. Rows that list nine leave
        // the tenth, the engine, to its default.
        SettingsValues values;
    };
    // In the third row blind mode is 0, so a first voice of -1 may stay off, while 4 and -2 become
    // 1 and 2. In the fifth row the 2 for blind mode leaves the fresh default of 1, and language
    // 1000 becomes 97. Language 0 is within the table and stays. For layouts and fonts the limits
    // are shown from both sides: 1 and 255 are kept, 5 and 256 become 0.
    const Row rows[] = {
        {"1\n0\n1\n2\n97\n0\n0\n15\n", {1, 0, 1, 2, 97, 0, 0, 15, 0}},
        {"1\n-1\n-1\n-1\n97\n0\n0\n15\n", {1, 0, -1, -1, 97, 0, 0, 15, 0}},  // voice 1 speaks in blind mode
        {"0\n-1\n4\n-2\n97\n0\n0\n15\n", {0, -1, 1, 2, 97, 0, 0, 15, 0}},
        {"1\n-2147483648\n2147483647\n-2147483648\n97\n0\n0\n15\n", {1, 0, 1, 2, 97, 0, 0, 15, 0}},
        {"2\n3\n3\n3\n1000\n0\n0\n15\n", {1, 3, 3, 3, 97, 0, 0, 15, 0}},
        {"1\n0\n1\n2\n-1\n0\n0\n15\n", {1, 0, 1, 2, 97, 0, 0, 15, 0}},
        {"1\n0\n1\n2\n0\n0\n0\n15\n", {1, 0, 1, 2, 0, 0, 0, 15, 0}},
        {"1\n0\n1\n2\n97\n5\n256\n20\n", {1, 0, 1, 2, 97, 0, 0, 15, 0}},
        {"1\n0\n1\n2\n97\n-1\n-1\n-1\n", {1, 0, 1, 2, 97, 0, 0, 15, 0}},
        {"1\n0\n1\n2\n97\n1\n255\n19\n1\n", {1, 0, 1, 2, 97, 1, 255, 19, 1}},
        {"1\n0\n1\n2\n126\n0\n0\n300\n", {1, 0, 1, 2, 126, 0, 0, CharsetForLanguage(126), 0}},
        {"1\n0\n1\n2\n97\n0\n0\n15\n1\n1\n", {1, 0, 1, 2, 97, 0, 0, 15, 1, 1}},  // the desktop engine
        {"1\n0\n1\n2\n97\n0\n0\n15\n0\n7\n", {1, 0, 1, 2, 97, 0, 0, 15, 0, 0}},
        {"1\n0\n1\n2\n97\n0\n0\n15\n0\n-1\n", {1, 0, 1, 2, 97, 0, 0, 15, 0, 0}},
    };
    // With four voices the valid indexes are 0 to 3, so 3 is kept in the fifth row and 4 is
    // already too large in the third.
    speech.VoiceCount = 4;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lines);
        writeFile(file(), row.lines);
        // A new Settings for each row, because the row that starts with 2 keeps whatever blind
        // mode it finds and must not find the one left by an earlier row.
        Settings loaded;
        // The language and character set already in the Settings are what an invalid language line
        // falls back to, so these two play the part of the system's own.
        loaded.NativeLanguage = 97;
        loaded.Charset = 15;
        // Stands in for the system's list of layouts: language 97 has two, so 0 and 1 are valid,
        // and any other has one.
        auto layouts = [](std::int32_t language) { return language == 97 ? 2 : 1; };
        ASSERT_EQ(LoadSettings(loaded, speech, folder.path, layouts), LoadResult::Loaded);
        // CurrentValues turns the two objects back into the file's row of numbers, so one
        // comparison covers what the load put into each of them.
        EXPECT_EQ(CurrentValues(loaded, speech), row.values);
        EXPECT_EQ(fileContents(file()), row.lines);
    }
}

// The tenth line as users' files have it: written by this program, by hand, by an older one
// without it, or damaged; only a 1 chooses the desktop engine, and the start-up's early read
// agrees with the whole read.
TEST_F(SettingsStore, TheTenthLineChoosesTheSpeechEngineAndNeverDamagesTheFile) {
    const std::string eight = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
    using channel::SpeechEngine;
    struct Case {
        std::string lines;  // after the eighth
        SpeechEngine engine;
        channel::SpeechProfile profile;
    };
    // The place of a line counts, not the order of the numbers found. In "\r\n1\r\n" the blank
    // line is the ninth, so the 1 is the tenth and chooses the desktop engine. In "0\r\n\r\n1\r\n"
    // the blank line is the tenth and the 1 comes one line too late. A further line, such as the 7
    // in the last case, is ignored.
    const Case cases[] = {
        {"", SpeechEngine::BuiltIn, channel::SpeechProfile::Standard},
        {"1\r\n", SpeechEngine::BuiltIn, channel::SpeechProfile::Quick},
        {"0\r\n1\r\n", SpeechEngine::Desktop, channel::SpeechProfile::Standard},
        {"1\r\n1", SpeechEngine::Desktop, channel::SpeechProfile::Quick},
        {"1\n1\n", SpeechEngine::Desktop, channel::SpeechProfile::Quick},
        {"0\r\n0\r\n", SpeechEngine::BuiltIn, channel::SpeechProfile::Standard},
        {"0\r\n2\r\n", SpeechEngine::BuiltIn, channel::SpeechProfile::Standard},
        {"0\r\ndesktop\r\n", SpeechEngine::BuiltIn, channel::SpeechProfile::Standard},
        {"0\r\n-1\r\n", SpeechEngine::BuiltIn, channel::SpeechProfile::Standard},
        {"\r\n1\r\n", SpeechEngine::Desktop, channel::SpeechProfile::Standard},
        {"0\r\n\r\n1\r\n", SpeechEngine::BuiltIn, channel::SpeechProfile::Standard},
        {"0\r\n1\r\n7\r\n", SpeechEngine::Desktop, channel::SpeechProfile::Standard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        writeFile(file(), eight + c.lines);
        // StoredSpeechChoices needs the folder alone, with no Settings or Speech, so it can be
        // asked before either is ready. It must agree with LoadSettings below, or the program
        // would begin with one engine and go on with another.
        EXPECT_EQ(StoredSpeechChoices(folder.path).engine, c.engine);
        EXPECT_EQ(StoredSpeechChoices(folder.path).profile, c.profile);
        // The opposite engine is set first, so a load that left the engine alone would fail in
        // each case.
        speech.engine = c.engine == SpeechEngine::Desktop ? SpeechEngine::BuiltIn : SpeechEngine::Desktop;
        ASSERT_EQ(LoadSettings(settings, speech, folder.path), LoadResult::Loaded);
        EXPECT_EQ(speech.engine, c.engine);
        EXPECT_EQ(speech.profile, c.profile);
        ASSERT_TRUE(SaveSettings(settings, speech, folder.path));
        std::string profileLine = c.profile == channel::SpeechProfile::Quick ? "1\r\n" : "0\r\n";
        // The save writes exactly ten lines with CR LF, whatever was read: "1\n1\n" comes back as
        // "1\r\n1\r\n", the word "desktop" as 0, and the extra 7 is dropped.
        EXPECT_EQ(fileContents(file()), eight + profileLine + (c.engine == SpeechEngine::Desktop ? "1\r\n" : "0\r\n"));
    }
}

// Without a file a new user starts quick; a damaged one (a line that is no number, a folder of
// the file's name) keeps the standard profile. The engine is built in either way.
TEST_F(SettingsStore, WithoutAReadableFileTheEngineIsBuiltIn) {
    EXPECT_EQ(StoredSpeechChoices(folder.path).engine, channel::SpeechEngine::BuiltIn);
    EXPECT_EQ(StoredSpeechChoices(folder.path).profile, channel::SpeechProfile::Quick);
    // The last two lines ask for the quick profile and the desktop engine, and both would be
    // valid. The word "six" in the third line makes the whole file damaged, so neither is taken.
    writeFile(file(), "1\r\n0\r\nsix\r\n2\r\n97\r\n0\r\n0\r\n15\r\n1\r\n1\r\n");
    EXPECT_EQ(StoredSpeechChoices(folder.path).engine, channel::SpeechEngine::BuiltIn);
    EXPECT_EQ(StoredSpeechChoices(folder.path).profile, channel::SpeechProfile::Standard);
    fs::remove(file());
    // The name now exists but cannot be read as a file. It counts as damaged, not missing, which
    // is why the profile below is standard and not quick.
    fs::create_directory(file());
    EXPECT_EQ(StoredSpeechChoices(folder.path).engine, channel::SpeechEngine::BuiltIn);
    EXPECT_EQ(StoredSpeechChoices(folder.path).profile, channel::SpeechProfile::Standard);
}

TEST_F(SettingsStore, LinesEndingInLfOnlyAndBlanksAroundNumbersAreRead) {
    // Lines edited by hand: a space before 3, a plus sign and a space after 4, a tab before 70,
    // and no line end after the last number. The eighth line still counts without its line end.
    writeFile(file(), "0\n 3\n+4 \n-1\n\t70\n1\n2\n11");
    ASSERT_EQ(LoadSettings(settings, speech, folder.path), LoadResult::Loaded);
    EXPECT_FALSE(settings.BlindMode);
    EXPECT_EQ(speech.EnglishVoice1.voiceIndex, 3);
    EXPECT_EQ(speech.EnglishVoice2.voiceIndex, 4);
    EXPECT_EQ(speech.NativeVoice.voiceIndex, -1);
    EXPECT_EQ(settings.NativeLanguage, 70);
    EXPECT_EQ(settings.Charset, 11);
}

struct DamagedCase {
    const char* what;
    // A std::string and not a character pointer, because one of the texts has a zero byte in the
    // middle.
    std::string text;
};

TEST_F(SettingsStore, DamagedFileChangesNothingAndIsLeftAsItIs) {
    // These lines cannot be read as numbers at all, unlike numbers out of range, which are
    // replaced one by one. So 2147483647 as a voice only takes a default, but 99999999999 does not
    // fit in 32 bits and damages the file. The binary text gives its length, 26, because a string
    // built from the bare literal would end at the zero byte.
    const DamagedCase cases[] = {
        {"empty file", ""},
        {"missing eighth line", "0\r\n5\r\n6\r\n7\r\n97\r\n1\r\n2\r\n"},
        {"one line", "0\r\n"},
        {"word instead of a number", "0\r\n5\r\nsix\r\n7\r\n97\r\n1\r\n2\r\n15\r\n"},
        {"number with text after it", "0\r\n5\r\n6\r\n7\r\n97x\r\n1\r\n2\r\n15\r\n"},
        {"empty line", "0\r\n5\r\n\r\n7\r\n97\r\n1\r\n2\r\n15\r\n"},
        {"number too large", "0\r\n5\r\n6\r\n7\r\n99999999999\r\n1\r\n2\r\n15\r\n"},
        {"hexadecimal", "0\r\n5\r\n6\r\n7\r\n0x61\r\n1\r\n2\r\n15\r\n"},
        {"two signs", "0\r\n+-5\r\n6\r\n7\r\n97\r\n1\r\n2\r\n15\r\n"},
        {"binary bytes", std::string("0\r\n5\r\n\0\r\n7\r\n97\r\n1\r\n2\r\n15\r\n", 26)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(file(), c.text);
        // Each of these values differs from the one in the damaged texts, for example language 40
        // against 97 and layout 2 against 1. A load that stored the good lines before it met the
        // bad one would therefore be caught.
        Settings before = {true, 40, 2, 3, 7, true};
        settings = before;
        speech.EnglishVoice1.voiceIndex = 1;
        speech.EnglishVoice2.voiceIndex = 2;
        speech.NativeVoice.voiceIndex = -1;
        EXPECT_EQ(LoadSettings(settings, speech, folder.path), LoadResult::Damaged);
        EXPECT_EQ(settings.BlindMode, before.BlindMode);
        EXPECT_EQ(settings.NativeLanguage, before.NativeLanguage);
        EXPECT_EQ(settings.KeyboardLayout, before.KeyboardLayout);
        EXPECT_EQ(settings.NativeFontIndex, before.NativeFontIndex);
        EXPECT_EQ(settings.Charset, before.Charset);
        EXPECT_EQ(speech.EnglishVoice1.voiceIndex, 1);
        EXPECT_EQ(speech.EnglishVoice2.voiceIndex, 2);
        EXPECT_EQ(speech.NativeVoice.voiceIndex, -1);
        // The test sets the index alone, so the name must come from LoadSettings. It fills in the
        // names even when it takes nothing from the file, so callers need no lookup of their own
        // after a failure.
        EXPECT_EQ(speech.EnglishVoice1.voiceName, "voice 1") << "names are looked up in every case";
        EXPECT_EQ(fileContents(file()), c.text);
    }
}

// Each odd "pm.ini" is answered at once, changes no setting and is left as it was; only a missing
// file is a first run.
class OddSettingsFile : public ::testing::TestWithParam<testing_support::OddFile> {};

TEST_P(OddSettingsFile, IsAnsweredAtOnceChangesNothingAndIsLeftAsItWas) {
    using namespace std::chrono_literals;
    TempFolder folder;
    // Replaces the folder's permissions: the owner keeps full access, while other users may reach
    // an entry by its name but not list the folder.
    fs::permissions(folder.path, fs::perms::owner_all | fs::perms::others_exec);
    fs::path file = folder.path / "pm.ini";
    // Too large: valid lines followed by more than any settings file holds.
    if (GetParam() == testing_support::OddFile::TooLarge) {
        writeFile(file, "0\r\n5\r\n6\r\n7\r\n97\r\n1\r\n2\r\n15\r\n");
        // Grows the file to 1,048,576 bytes by adding zero bytes. The eight lines at the front
        // would load on their own, so a Damaged result has to come from what follows them.
        fs::resize_file(file, 1 << 20);
    } else {
        testing_support::makeOddFile(file, GetParam(), 0);
    }
    // The state is taken before the load, so that the last line can tell whether the load changed,
    // replaced or removed the entry.
    std::string before = testing_support::entryState(file);
    auto expected = GetParam() == testing_support::OddFile::Missing ? LoadResult::Missing : LoadResult::Damaged;
    // The limit of one second is there for entries that could keep a reader waiting; a load that
    // hangs would otherwise stop the start of the program.
    EXPECT_TRUE(testing_support::answersWithin(1s, [&] {
        Settings settings = {false, 40, 2, 3, 7, true};
        speech::Speech speech;
        bool result = LoadSettings(settings, speech, folder.path) == expected;
        // A fresh Speech has index 1 in its first slot and the oversized file has 5 there, so the
        // last comparison shows that nothing was taken from it.
        return result && !settings.BlindMode && settings.NativeLanguage == 40 && speech.EnglishVoice1.voiceIndex == 1;
    }, GetParam() == testing_support::OddFile::Unreadable));
    EXPECT_EQ(testing_support::entryState(file), before);
}

// Makes one test for each kind of odd entry. GoogleTest accepts letters, digits and underscores in
// these names and wants no name twice, so oddFileName has to keep to that.
INSTANTIATE_TEST_SUITE_P(Rows, OddSettingsFile, ::testing::ValuesIn(testing_support::AllOddFiles),
                         [](const auto& info) { return testing_support::oddFileName(info.param); });

// A folder in the file's place must not pass for a missing file, since that would be treated as a
// first run.
TEST_F(SettingsStore, FolderNamedLikeTheFileIsDamaged) {
    fs::create_directory(file());
    EXPECT_EQ(LoadSettings(settings, speech, folder.path), LoadResult::Damaged);
    EXPECT_TRUE(fs::is_directory(file()));
}

TEST_F(SettingsStore, MissingFileChangesNothingAndWritesNothing) {
    settings = {false, 12, 1, 2, 3, false};
    speech.EnglishVoice1.voiceIndex = 2;
    EXPECT_EQ(LoadSettings(settings, speech, folder.path), LoadResult::Missing);
    EXPECT_FALSE(settings.BlindMode);
    EXPECT_EQ(settings.NativeLanguage, 12);
    EXPECT_EQ(speech.EnglishVoice1.voiceIndex, 2);
    // As with a damaged file, the name for the kept index is looked up although there was nothing
    // to read.
    EXPECT_EQ(speech.EnglishVoice1.voiceName, "voice 2");
    EXPECT_TRUE(fs::is_empty(folder.path));
}

// A full disk is tested with the writer itself (file_io_test); here the two failures a user can
// make: a folder in the file's place, and a program folder that is gone.
TEST_F(SettingsStore, FailedSaveReportsFailureAndLeavesEverythingAsItWas) {
    // A finished file cannot be renamed over a folder, so the save has to fail at its last step,
    // after the new contents are ready.
    fs::create_directory(file());
    writeFile(file() / "kept", "x");
    settings.NativeLanguage = 5;
    EXPECT_FALSE(SaveSettings(settings, speech, folder.path));
    EXPECT_EQ(fileContents(file() / "kept"), "x");
    // One entry means the folder itself is still there and the failed save has left no temporary
    // file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1);
    EXPECT_FALSE(SaveSettings(settings, speech, folder.path / "no such folder"));
}

// A link planted where a fixed temporary name would be is never written through.
TEST_F(SettingsStore, SavingWritesThroughNoPlantedLink) {
    TempFolder elsewhere;
    writeFile(elsewhere.path / "victim", "precious");
    // Three likely fixed names for a temporary file all lead to the same victim. Opening one of
    // them for writing would follow the link and overwrite a file outside the folder.
    for (const char* name : {"pm.ini.new", "pm.ini.tmp", ".pm.ini.new"})
        fs::create_symlink(elsewhere.path / "victim", folder.path / name);
    ASSERT_TRUE(SaveSettings(settings, speech, folder.path));
    EXPECT_EQ(fileContents(elsewhere.path / "victim"), "precious");
    // These are the values of a fresh Settings and Speech: blind mode on, voices 1, 2 and 3, and
    // zeros. The voices differ from the 0, 1 and 2 that DefaultVoiceSlots gives.
    EXPECT_EQ(fileContents(file()), "1\r\n1\r\n2\r\n3\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
}

TEST_F(SettingsStore, SavingReplacesAnOlderFileAndLeavesNoTemporaryFile) {
    // The new contents are ten lines of three bytes, 30 in all. Writing them over this longer text
    // without cutting it off would leave its tail behind the last line.
    writeFile(file(), "garbage that is longer than the new settings file will be\r\n");
    ASSERT_TRUE(SaveSettings(settings, speech, folder.path));
    EXPECT_EQ(fileContents(file()), "1\r\n1\r\n2\r\n3\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1);
}

TEST(VoiceNames, NameOfIndexIsTheVoiceListEntry) {
    speech::Speech speech;
    speech.VoiceCount = 3;
    speech.VoiceNames[0] = "English (America)";
    speech.VoiceNames[2] = "Polish";
    // Index 30 lies beyond the VoiceCount of 3 but still within the list, and its name is found.
    // VoiceNameOf goes by the size of the list, not by the count, and gives an empty name outside
    // 0 to 30.
    speech.VoiceNames[30] = "last";
    EXPECT_EQ(VoiceNameOf(speech, 0), "English (America)");
    EXPECT_EQ(VoiceNameOf(speech, 2), "Polish");
    EXPECT_EQ(VoiceNameOf(speech, 30), "last");
    for (std::int32_t index : {-1, -2, 31, 255, 1000000}) EXPECT_EQ(VoiceNameOf(speech, index), "") << index;
}

TEST(VoiceNames, MaxVoiceIndexIsTheCountLessOneWithinTheVoiceList) {
    speech::Speech speech;
    // The result stays within 0 to 30 for any count: 99 gives 30, and 0 and -3 give 0 instead of a
    // negative number, which the unsigned type would turn into a large one. A result of 0
    // therefore does not prove that there is a voice.
    const std::pair<std::int32_t, std::uint8_t> cases[] = {{0, 0}, {1, 0}, {5, 4}, {31, 30}, {99, 30}, {-3, 0}};
    for (auto [count, expected] : cases) {
        speech.VoiceCount = count;
        EXPECT_EQ(MaxVoiceIndex(speech), expected) << count;
    }
}

TEST(VoiceNames, DefaultSlotsAreTheFirstThreeVoices) {
    speech::Speech speech;
    DefaultVoiceSlots(speech);
    EXPECT_EQ(speech.EnglishVoice1.voiceIndex, 0);
    EXPECT_EQ(speech.EnglishVoice2.voiceIndex, 1);
    EXPECT_EQ(speech.NativeVoice.voiceIndex, 2);
}

// Adds the start-up state and a Polish locale to the 31 voices of SettingsStore. LC_ALL takes
// precedence over the other locale variables, so the detected language does not depend on the
// machine that runs the tests.
class StartUp : public SettingsStore {
protected:
    ScopedEnvironment polishSystem{{"LC_ALL", "pl_PL.UTF-8"}};
    OptionsState state;
};

TEST_F(StartUp, FirstRunDetectsTheLanguageAndUsesTheFirstThreeVoices) {
    // Both flags are set against the expected result, so StartUpOptions must set them itself when
    // there is no file.
    state.settings.BlindMode = false;
    state.settings.CyrillicConversion = false;
    EXPECT_EQ(StartUpOptions(state, speech, folder.path), LoadResult::Missing);
    EXPECT_TRUE(state.settings.BlindMode);
    EXPECT_TRUE(state.settings.CyrillicConversion);
    EXPECT_EQ(state.settings.NativeLanguage, 97);
    EXPECT_EQ(state.settings.Charset, 15);
    // The start-up also fills the tables of languages and character sets in the state, where the
    // two detected numbers are the rows to look up.
    EXPECT_EQ(state.languages[97].LanguageName, "Polish");
    EXPECT_EQ(state.charsets[15].CharsetCode, 238);
    EXPECT_EQ(speech.EnglishVoice1.voiceIndex, 0);
    EXPECT_EQ(speech.NativeVoice.voiceIndex, 2);
    EXPECT_EQ(speech.NativeVoice.voiceName, "voice 2");
    EXPECT_EQ(speech.profile, channel::SpeechProfile::Quick) << "a new user speaks in the quick profile";
    // The detected choices live in memory alone until something saves them, so a program closed on
    // its first run starts as new the next time.
    EXPECT_TRUE(fs::is_empty(folder.path));
}

TEST_F(StartUp, SettingsFileOverridesTheDetectedLanguage) {
    // Language 105 differs from the detected 97, and voice 3 from the default 0, so the checks
    // show that the file wins on both.
    writeFile(file(), "0\r\n3\r\n4\r\n-1\r\n105\r\n1\r\n6\r\n16\r\n");
    EXPECT_EQ(StartUpOptions(state, speech, folder.path), LoadResult::Loaded);
    EXPECT_FALSE(state.settings.BlindMode);
    EXPECT_EQ(state.settings.NativeLanguage, 105);
    EXPECT_EQ(state.settings.Charset, 16);
    EXPECT_EQ(speech.EnglishVoice1.voiceIndex, 3);
    EXPECT_EQ(speech.EnglishVoice1.voiceName, "voice 3");
    EXPECT_EQ(speech.NativeVoice.voiceIndex, -1);
    EXPECT_EQ(speech.profile, channel::SpeechProfile::Standard) << "a file without its ninth line";
}

TEST_F(StartUp, DamagedFileStartsLikeAFirstRunAndStays) {
    // The first two lines are good, yet neither the 0 for blind mode nor voice 3 is taken: the
    // defaults are used whole, not mixed with parts of the file. Only the profile differs from a
    // true first run, standard instead of quick.
    writeFile(file(), "0\r\n3\r\nfour\r\n");
    EXPECT_EQ(StartUpOptions(state, speech, folder.path), LoadResult::Damaged);
    EXPECT_TRUE(state.settings.BlindMode);
    EXPECT_EQ(state.settings.NativeLanguage, 97);
    EXPECT_EQ(speech.EnglishVoice1.voiceIndex, 0);
    EXPECT_EQ(speech.EnglishVoice1.voiceName, "voice 0");
    EXPECT_EQ(speech.profile, channel::SpeechProfile::Standard);
    EXPECT_EQ(fileContents(file()), "0\r\n3\r\nfour\r\n");
}

}  // namespace
}  // namespace options
