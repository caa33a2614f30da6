// The options screen's rules without a screen: row moves, the bounds of each value, the font list
// and the texts that announce a row or a change.
#include "parlomat/options/rules/options_rules.h"

#include <gtest/gtest.h>

namespace options {
namespace {

// Row 5, the language, is neither a start nor a target in the table: Down from 4 gives 6 and Up
// from 6 gives 4. At the ends, 1 and 8, the row maps to itself.
TEST(OptionsRows, UpAndDownStopAtTheEndsAndStepOverTheLanguage) {
    const struct {
        int row, above, below;
    } cases[] = {{1, 1, 2}, {2, 1, 3}, {4, 3, 6}, {6, 4, 7}, {7, 6, 8}, {8, 7, 8}};
    for (const auto& c : cases) {
        EXPECT_EQ(optionsRowAbove(c.row), c.above) << c.row;
        EXPECT_EQ(optionsRowBelow(c.row), c.below) << c.row;
    }
}

// The step is applied first and the result is then brought into the range, so 200 - 1 = 199
// becomes 19. When high is below low, the low bound wins: 3 + 1 with the range 0 to -1 gives 0.
// std::clamp does not allow such a range, so it is no plain substitute.
TEST(OptionsBounds, StepsStayWithinTheRowsRange) {
    const struct {
        std::int32_t value;
        int step;
        std::int32_t low, high, after;
    } cases[] = {
        {0, -1, 0, 5, 0},     // English voice 1 in blind mode
        {0, -1, -1, 5, -1},   // and with blind mode off
        {5, 1, -1, 5, 5},     // the last installed voice
        {0, 1, -1, 0, 0},     // one voice installed
        {19, 1, 0, 19, 19},   // the last character set
        {0, 1, 0, 0, 0},      // a language with one layout
        {200, 1, 0, 19, 19},  // a stored value beyond the range comes back inside
        {200, -1, 0, 19, 19},
        {3, 1, 0, -1, 0},     // an empty list has index 0 only
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepWithin(c.value, c.step, c.low, c.high), c.after) << c.value << " " << c.step;
    // Arguments are the row and whether blind mode is on. Index -1 means a disabled voice, and row
    // 2 in blind mode is the one case here that excludes it.
    EXPECT_EQ(lowestVoice(2, true), 0);
    EXPECT_EQ(lowestVoice(2, false), -1);
    EXPECT_EQ(lowestVoice(3, true), -1);
    EXPECT_EQ(lowestVoice(4, true), -1);
}

TEST(OptionsFonts, AtMostTheFirst256ByNameCanBeChosen) {
    std::vector<std::string> many;
    // Numbers from 1000 to 1299 all have four digits, so name order equals number order and the
    // 256th name is "Face 1255".
    for (int i = 0; i < 300; ++i) many.push_back("Face " + std::to_string(1000 + i));
    auto chosen = selectableFonts(many);
    ASSERT_EQ(chosen.size(), 256u);
    EXPECT_EQ(chosen.front(), "Face 1000");
    EXPECT_EQ(chosen.back(), "Face 1255");
    EXPECT_EQ(selectableFonts({"A", "B"}).size(), 2u);
}

// Fills the options and speech structures by hand with three voices and two fonts, so the texts
// can be checked without a window or a speech server. GoogleTest builds a new fixture object for
// each test, so changes made in one do not reach the next.
class OptionsTexts : public ::testing::Test {
protected:
    OptionsState state;
    speech::Speech speech;
    void SetUp() override {
        state.languages = BuildLanguageTable();
        state.charsets = BuildCharsetTable();
        state.settings.NativeLanguage = 97;
        state.Fonts = {"DejaVu Sans", "Liberation Serif"};
        speech.VoiceCount = 3;
        speech.VoiceNames[0] = "English (America)";
        speech.VoiceNames[1] = "English (Great Britain)";
        speech.VoiceNames[2] = "Polish";
        speech.EnglishVoice1.voiceIndex = 0;
        // A disabled slot: English voice 2 starts switched off.
        speech.EnglishVoice2.voiceIndex = -1;
        speech.NativeVoice.voiceIndex = 2;
        // Fills the slot names from the indices, so it has to follow both the voice names and the
        // indices set above.
        speech::nameVoiceSlots(speech);
    }
};

// Stored indices count from 0 but the layout is spoken from 1, so KeyboardLayout 2 is "Layout 3".
// Font index 1 is the second name in the list. Row 5 is left out because the cursor does not stop
// there.
TEST_F(OptionsTexts, EachRowIsAnnouncedByName) {
    state.settings.KeyboardLayout = 2;
    state.settings.NativeFontIndex = 1;
    state.settings.Charset = 15;
    const std::pair<int, const char*> rows[] = {
        {1, "Blind accessibility ON"},       {2, "English voice 1 English (America)"},
        {3, "English voice 2 disabled"},     {4, "Native voice Polish"},
        {6, "Layout 3"},                     {7, "Font Liberation Serif"},
        {8, "EASTEUROPE CHARACTER SET"},
    };
    for (const auto& [row, text] : rows) EXPECT_EQ(rowAnnouncement(state, speech, row, Announcement::Moved), text);
    // Index and name are cleared together. Unlike row 3, which says "disabled", this row gives an
    // empty text.
    speech.EnglishVoice1 = {-1, ""};
    EXPECT_EQ(rowAnnouncement(state, speech, 2, Announcement::Moved), "");  // a disabled voice 1 says nothing
}

// Moving onto the row gives the set's name followed by a notice that begins with the same words,
// hence the doubled "Russian charset". Repeating the row gives the name alone, with its trailing
// space.
TEST_F(OptionsTexts, TheRussianCharacterSetTellsTheConversionOnlyWhenMovedOnto) {
    state.settings.Charset = RussianCharsetRow;
    EXPECT_EQ(rowAnnouncement(state, speech, 8, Announcement::Moved),
              "Russian charset Russian charset, cyrilic convertion into polish sounds is on. Polish voice might be "
              "used. ");
    EXPECT_EQ(rowAnnouncement(state, speech, 8, Announcement::Again), "Russian charset ");
    state.settings.CyrillicConversion = false;
    EXPECT_EQ(rowAnnouncement(state, speech, 8, Announcement::Moved),
              "Russian charset Russian charset, cyrilic convertion off.");
    EXPECT_EQ(changeAnnouncement(state, speech, 8), "");  // changing onto it says nothing
    state.settings.Charset = 17;
    EXPECT_EQ(changeAnnouncement(state, speech, 8), "MAC CHARACTER SET");
}

// A change is announced from the state after it was made, so each case sets the new value first.
// The texts are shorter than those for a row move: "Voice 1" instead of "English voice 1".
TEST_F(OptionsTexts, ChangesSayTheNewVoice) {
    EXPECT_EQ(changeAnnouncement(state, speech, 2), "Voice 1 English (America)");
    EXPECT_EQ(changeAnnouncement(state, speech, 3), "Voice 2 disabled");
    EXPECT_EQ(changeAnnouncement(state, speech, 4), "Native voice Polish");
    speech.NativeVoice = {-1, ""};
    EXPECT_EQ(changeAnnouncement(state, speech, 4), "Native voice disabled");
    state.settings.BlindMode = false;
    EXPECT_EQ(changeAnnouncement(state, speech, 1), "Blind accessibility OFF");
}

// Slots at -1 get voice 0 together with its name, so no separate nameVoiceSlots call is needed
// afterwards. English voice 2 is already disabled by SetUp.
TEST_F(OptionsTexts, BlindAccessibilityEnablesEveryDisabledVoice) {
    speech.EnglishVoice1 = {-1, ""};
    enableDisabledVoices(speech);
    EXPECT_EQ(speech.EnglishVoice1.voiceIndex, 0);
    EXPECT_EQ(speech.EnglishVoice2.voiceIndex, 0);
    EXPECT_EQ(speech.EnglishVoice2.voiceName, "English (America)");
    EXPECT_EQ(speech.NativeVoice.voiceIndex, 2);  // an enabled voice keeps its choice
}

// Settings can hold numbers that fit no table. The lookups answer those with an empty name or with
// index 0, so callers need no range check of their own before asking.
TEST_F(OptionsTexts, StoredValuesOutsideTheTablesDoNotReachPastThem) {
    state.settings.NativeLanguage = 1;  // Afrikaans: one layout
    EXPECT_EQ(lastLayoutIndex(state), 0);
    // Language numbers count from 1: 1 is in the table, while 0 is already outside it.
    for (std::int32_t outside : {0, -3, 161, 100000}) {
        state.settings.NativeLanguage = outside;
        EXPECT_EQ(lastLayoutIndex(state), 0) << outside;
        EXPECT_EQ(nativeLanguageRow(state).LanguageName, "") << outside;
    }
    state.settings.Charset = 200;
    EXPECT_EQ(chosenCharsetName(state), "");
    // The fixture has two fonts, at 0 and 1, so 2 is the first index past the end.
    state.settings.NativeFontIndex = 2;
    EXPECT_EQ(chosenFontName(state), "");
    state.Fonts.clear();
    // An empty list gives 0 and not -1, which keeps the font index from going negative.
    EXPECT_EQ(lastFontIndex(state), 0);
}

TEST(SpeechProfile, F3SwitchesBetweenStandardAndQuick) {
    using channel::SpeechProfile;
    EXPECT_EQ(otherSpeechProfile(SpeechProfile::Standard), SpeechProfile::Quick);
    EXPECT_EQ(otherSpeechProfile(SpeechProfile::Quick), SpeechProfile::Standard);
    EXPECT_EQ(speechProfileAnnouncement(SpeechProfile::Quick), "Speech response quick. ");
    EXPECT_EQ(speechProfileAnnouncement(SpeechProfile::Standard), "Speech response standard. ");
}

TEST(OptionsRules, F4TurnsTheEngineAndSaysAndShowsWhichSpeaks) {
    using channel::SpeechEngine;
    // The chosen engine and the one that speaks are separate values. They differ when the desktop
    // service does not answer; then both the spoken text and the line on the screen name the
    // choice and the substitute.
    struct Row {
        SpeechEngine chosen, speaking;
        const char* said;
        const char* shown;
    };
    const Row rows[] = {
        {SpeechEngine::BuiltIn, SpeechEngine::BuiltIn, "Speech engine built in. ", "Speech engine: built in (F4)"},
        {SpeechEngine::Desktop, SpeechEngine::Desktop, "Speech engine desktop. ", "Speech engine: desktop (F4)"},
        {SpeechEngine::Desktop, SpeechEngine::BuiltIn,
         "Speech engine desktop. The desktop speech service does not answer; the built-in voices speak. ",
         "Speech engine: desktop, not answering: built-in voices (F4)"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(speechEngineAnnouncement(row.chosen, row.speaking), row.said);
        EXPECT_EQ(speechEngineLine(row.chosen, row.speaking), row.shown);
    }
    EXPECT_EQ(otherSpeechEngine(SpeechEngine::BuiltIn), SpeechEngine::Desktop);
    EXPECT_EQ(otherSpeechEngine(SpeechEngine::Desktop), SpeechEngine::BuiltIn);
}

}  // namespace
}  // namespace options
