/*
 * Checks how locale names become Windows language identifiers and which environment variable
 * supplies the name. Hand-picked names cover the spelling variants, a loop then reads every entry
 * of the locale table back through the same lookup, and the last test sets the variables in
 * different combinations to prove their order.
 */
#include <gtest/gtest.h>

#include "platform/locale_id.h"
#include "tests/support/scoped_environment.h"

#include <algorithm>
#include <string>

namespace {

using testing_support::ScopedEnvironment;

struct NameCase {
    const char* locale;
    std::uint32_t lcid;
};

TEST(LocaleId, LocaleNamesGiveWindowsIdentifiers) {
    // The encoding after the dot does not affect the result and letter case is ignored, but a
    // modifier can matter: sr_RS gives 0x0C1A and sr_RS@latin 0x081A, while de_DE@euro stays
    // 0x0407. Names without a known language give 0.
    const NameCase cases[] = {
        {"pl_PL.UTF-8", 0x0415},      {"pl_PL", 0x0415},          {"pl", 0x0415},
        {"uk_UA.UTF-8", 0x0422},      {"en_US.UTF-8", 0x0409},    {"en_GB.ISO-8859-1", 0x0809},
        {"de_AT.UTF-8", 0x0C07},      {"de_DE@euro", 0x0407},     {"fr_CA.UTF-8", 0x0C0C},
        {"fr_SN.UTF-8", 0x040C},      {"es_ES.UTF-8", 0x0C0A},    {"es_AR.UTF-8", 0x2C0A},
        {"pt_BR.UTF-8", 0x0416},      {"pt_PT.UTF-8", 0x0816},    {"zh_TW.UTF-8", 0x0404},
        {"zh_HK.UTF-8", 0x0C04},      {"zh_CN.GB18030", 0x0804},  {"sr_RS.UTF-8", 0x0C1A},
        {"sr_RS.UTF-8@latin", 0x081A}, {"sr_RS@latin", 0x081A},   {"uz_UZ.UTF-8@cyrillic", 0x0843},
        {"uz_UZ.UTF-8", 0x0443},      {"he_IL.UTF-8", 0x040D},    {"iw_IL", 0x040D},
        {"nb_NO.UTF-8", 0x0414},      {"nn_NO.UTF-8", 0x0814},    {"se_FI.UTF-8", 0x0C3B},
        {"quz_PE.UTF-8", 0x0C6B},     {"PL_pl.utf8", 0x0415},     {"el_GR.UTF-8", 0x0408},
        {"C", 0},                     {"C.UTF-8", 0},             {"POSIX", 0},
        {"", 0},                      {"xx_YY.UTF-8", 0},         {"_PL.UTF-8", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(locale_id::lcidOfLocale(c.locale), c.lcid) << c.locale;
}

TEST(LocaleId, EveryTableEntryReadsBackAsItsIdentifier) {
    for (const auto& entry : locale_id::localeTable()) {
        std::string name(entry.name);
        // Without a modifier find returns npos, which insert would reject by throwing; min turns
        // it into the end of the name. The encoding thus lands before any modifier: sr_RS@latin
        // becomes sr_RS.UTF-8@latin.
        std::size_t at = std::min(name.find('@'), name.size());
        EXPECT_EQ(locale_id::lcidOfLocale(name), entry.lcid) << name;
        // insert changes name itself, so the check of the plain name has to come first.
        EXPECT_EQ(locale_id::lcidOfLocale(name.insert(at, ".UTF-8")), entry.lcid) << name;
    }
}

TEST(LocaleId, SystemLocaleComesFromLcAllThenLcMessagesThenLang) {
    {
        // Each variable names a different language, so the identifier shows which one was used.
        // The braces end one environment before the next is set up.
        ScopedEnvironment env{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "pl_PL.UTF-8"}};
        EXPECT_EQ(locale_id::systemDefaultLcid(), 0x0407u);
    }
    {
        // An empty LC_ALL counts as not set, and the choice passes on to LC_MESSAGES.
        ScopedEnvironment env{{"LC_ALL", ""}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "pl_PL.UTF-8"}};
        EXPECT_EQ(locale_id::systemDefaultLcid(), 0x040Cu);
    }
    {
        ScopedEnvironment env{{"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}, {"LANG", "pl_PL.UTF-8"}};
        EXPECT_EQ(locale_id::systemDefaultLcid(), 0x0415u);
    }
    {
        ScopedEnvironment env{{"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}, {"LANG", std::nullopt}};
        EXPECT_EQ(locale_id::systemDefaultLcid(), 0u);
    }
}

}  // namespace
