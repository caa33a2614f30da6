// The order of the desktop engine's voices from what the desktop's speech service lists: the
// default voice, each module's English voices, the locale's language, the language table, at most
// 31; and the kept list that gives the same voices at the next start.
#include "platform/desktop_voices.h"

#include <gtest/gtest.h>

#include <map>

namespace desktop_voices {
namespace {

// Looks names up by exact, lower-case keys: "pl" gives "Polish", while "en-US" would miss the
// "en-us" row and come back unchanged. A new language in the listing needs its row here in lower
// case.
std::string nameOf(std::string_view tag) {
    // std::less<> lets find() compare a string_view with the keys directly, without building a
    // string for each lookup.
    static const std::map<std::string, std::string, std::less<>> names = {
        {"en-us", "English (America)"}, {"en-gb", "English (Great Britain)"}, {"en-029", "English (Caribbean)"},
        {"en", "English"},              {"pl", "Polish"},                     {"cmn", "Chinese (Mandarin)"},
        {"es", "Spanish (Spain)"},      {"af", "Afrikaans"},                  {"hi", "Hindi"}};
    auto found = names.find(tag);
    return found == names.end() ? std::string(tag) : found->second;
}

// As Speech Dispatcher lists espeak-ng's and Flite's voices (variants already left out).
const std::vector<Listed> Listing = {
    {"espeak-ng", "Afrikaans", "af"},
    {"espeak-ng", "English (Caribbean)", "en-029"},
    {"espeak-ng", "English (Great Britain)", "en-GB"},
    {"espeak-ng", "English (America)", "en-US"},
    {"espeak-ng", "Chinese (Mandarin)", "cmn"},
    {"espeak-ng", "Hindi", "hi"},
    {"espeak-ng", "Polish", "pl"},
    {"espeak-ng", "Spanish (Spain)", "es"},
    {"flite", "kal16", "en"},
};
// espeak-ng stands first here, yet the "C" case below expects Flite's English voice ahead of
// eSpeak NG's, because there the default's module is flite.
const std::vector<std::string> Modules = {"espeak-ng", "flite"};

// Keeps only the descriptions, in order, so that one comparison checks both which voices there are
// and where each stands.
std::vector<std::string> descriptions(const std::vector<Voice>& voices) {
    std::vector<std::string> out;
    for (const auto& v : voices) out.push_back(v.description);
    return out;
}

TEST(DesktopVoices, DefaultThenEachModulesEnglishThenTheLocaleThenTheTableBySpeakers) {
    struct Case {
        const char* locale;
        Defaults defaults;
        // Lower case even where the defaults say "en-US": the tag is expected to be normalised on
        // its way into voice 0.
        const char* defaultTag;
        std::vector<std::string> expected;
    };
    // The default voice does not replace the same voice under its own name, so Polish stands at 0
    // and again at 5 in the pl_PL case. There the locale lifts Polish above Chinese, and it is not
    // repeated at its later place in the table. "C" names no language, so the table's order
    // follows the English voices directly.
    const Case cases[] = {
        {"en_US.UTF-8", {"espeak-ng", "en-US"}, "en-us",
         {"Desktop default, eSpeak NG, English (America)", "eSpeak NG, English (America)",
          "eSpeak NG, English (Great Britain)", "eSpeak NG, English (Caribbean)", "Flite, English, kal16",
          "eSpeak NG, Chinese (Mandarin)", "eSpeak NG, Hindi", "eSpeak NG, Spanish (Spain)", "eSpeak NG, Polish",
          "eSpeak NG, Afrikaans"}},
        {"pl_PL.UTF-8", {"espeak-ng", "pl"}, "pl",
         {"Desktop default, eSpeak NG, Polish", "eSpeak NG, English (America)", "eSpeak NG, English (Great Britain)",
          "eSpeak NG, English (Caribbean)", "Flite, English, kal16", "eSpeak NG, Polish",
          "eSpeak NG, Chinese (Mandarin)", "eSpeak NG, Hindi", "eSpeak NG, Spanish (Spain)", "eSpeak NG, Afrikaans"}},
        {"C", {"flite", "en"}, "en",
         {"Desktop default, Flite, English", "Flite, English, kal16", "eSpeak NG, English (America)",
          "eSpeak NG, English (Great Britain)", "eSpeak NG, English (Caribbean)", "eSpeak NG, Chinese (Mandarin)",
          "eSpeak NG, Hindi", "eSpeak NG, Spanish (Spain)", "eSpeak NG, Polish",
          "eSpeak NG, Afrikaans"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        auto voices = buildVoiceList(c.defaults, Modules, Listing, c.locale, nameOf);
        EXPECT_EQ(descriptions(voices), c.expected);
        EXPECT_TRUE(voices[0].module.empty()) << "voice 0 is the user's own default";
        EXPECT_EQ(voices[0].languages.front().language, c.defaultTag);
    }
}

TEST(DesktopVoices, EachVoiceSpeaksItsLanguageAndTheListStopsAt31) {
    std::vector<Listed> many = Listing;
    // Forty more voices on top of the nine listed go well past the limit, and being English they
    // come before the other languages.
    for (int i = 0; i < 40; ++i) many.push_back({"flite", "English " + std::to_string(i), "en"});
    auto voices = buildVoiceList({"espeak-ng", "en-US"}, Modules, many, "en_GB", nameOf);
    // Fatal on a wrong size, because indexes 4 and 30 are read next.
    ASSERT_EQ(voices.size(), 31u);
    EXPECT_EQ(voices[4].description, "Flite, English, kal16");
    // Index 0 is the default, 1 to 3 are eSpeak NG's English voices and 4 is kal16, so "English 0"
    // is at 5 and "English 25" at 30, the last place.
    EXPECT_EQ(voices[30].description, "Flite, English, English 25");
    // With the plain listing, Chinese, Hindi and Spanish take 5 to 7 after the five places above,
    // which puts Polish at 8.
    auto polish = buildVoiceList({"espeak-ng", "en-US"}, Modules, Listing, "en_GB", nameOf).at(8);
    EXPECT_EQ(polish.module, "espeak-ng");
    EXPECT_EQ(polish.name, "Polish");
    EXPECT_EQ(polish.languages.front().language, "pl");
}

TEST(DesktopVoices, TheKeptListGivesTheSameVoicesAndSkipsDamagedLines) {
    Defaults defaults{"espeak-ng", "pl"};
    auto voices = buildVoiceList(defaults, Modules, Listing, "pl_PL", nameOf);
    // The text is made from the built list, not from the raw listing, so building from it again
    // must neither move a voice nor add a second desktop default.
    std::string kept = encodeListed(voices);
    EXPECT_EQ(descriptions(buildVoiceList(defaults, Modules, decodeListed(kept), "pl_PL", nameOf)),
              descriptions(voices));
    // Each line holds module, name and tag between tabs. The second line has no tabs and the third
    // an empty module, so both are dropped; the last counts though no line end follows it.
    auto damaged = decodeListed("flite\tkal16\ten\nno tabs here\n\tno module\ten\nespeak-ng\tPolish\tpl");
    ASSERT_EQ(damaged.size(), 2u);
    EXPECT_EQ(damaged[1].name, "Polish");
    EXPECT_TRUE(decodeListed("").empty());
}

TEST(DesktopVoices, ModulesAreNamedAsPeopleKnowThem) {
    EXPECT_EQ(moduleName("espeak-ng"), "eSpeak NG");
    EXPECT_EQ(moduleName("flite"), "Flite");
    EXPECT_EQ(moduleName("voxin"), "Voxin");
    // An empty name has no first letter to raise and stays empty.
    EXPECT_EQ(moduleName(""), "");
}

}  // namespace
}  // namespace desktop_voices
