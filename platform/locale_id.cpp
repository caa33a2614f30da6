/*
 * Turns a POSIX locale name into a Windows LCID by matching it against a constant table. The name
 * is cut into language, territory and modifier, brought into the table's letter case, and rejoined
 * in four ways from the most to the least specific; the first one the table holds decides. Nothing
 * is cached between calls, so lookups can come in any order. 0 stands for "not found" at each
 * stage, so the table must not hold an entry with identifier 0.
 */
#include "platform/locale_id.h"

#include "platform/codepage.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace locale_id {
namespace {

// A language alone stands for its main country; territories follow where Windows tells them apart.
constexpr LocaleLcid Locales[] = {
    {"af", 0x0436},           {"sq", 0x041C},           {"ar", 0x0401},           {"ar_IQ", 0x0801},
    {"ar_EG", 0x0C01},        {"ar_LY", 0x1001},        {"ar_DZ", 0x1401},        {"ar_MA", 0x1801},
    {"ar_TN", 0x1C01},        {"ar_OM", 0x2001},        {"ar_YE", 0x2401},        {"ar_SY", 0x2801},
    {"ar_JO", 0x2C01},        {"ar_LB", 0x3001},        {"ar_KW", 0x3401},        {"ar_AE", 0x3801},
    {"ar_BH", 0x3C01},        {"ar_QA", 0x4001},        {"hy", 0x042B},           {"az", 0x042C},
    {"az@cyrillic", 0x082C},  {"eu", 0x042D},           {"be", 0x0423},           {"bn", 0x0445},
    {"bs", 0x141A},           {"bg", 0x0402},           {"ca", 0x0403},           {"zh", 0x0804},
    {"zh_TW", 0x0404},        {"zh_HK", 0x0C04},        {"zh_SG", 0x1004},        {"zh_MO", 0x1404},
    {"hr", 0x041A},           {"hr_BA", 0x101A},        {"cs", 0x0405},           {"da", 0x0406},
    {"dv", 0x0465},           {"nl", 0x0413},           {"nl_BE", 0x0813},        {"en", 0x0409},
    {"en_GB", 0x0809},        {"en_AU", 0x0C09},        {"en_CA", 0x1009},        {"en_NZ", 0x1409},
    {"en_IE", 0x1809},        {"en_ZA", 0x1C09},        {"en_JM", 0x2009},        {"en_AG", 0x2409},
    {"en_BZ", 0x2809},        {"en_TT", 0x2C09},        {"en_ZW", 0x3009},        {"en_PH", 0x3409},
    {"et", 0x0425},           {"fo", 0x0438},           {"fa", 0x0429},           {"fi", 0x040B},
    {"fr", 0x040C},           {"fr_BE", 0x080C},        {"fr_CA", 0x0C0C},        {"fr_CH", 0x100C},
    {"fr_LU", 0x140C},        {"fr_MC", 0x180C},        {"ka", 0x0437},           {"gl", 0x0456},
    {"de", 0x0407},           {"de_CH", 0x0807},        {"de_AT", 0x0C07},        {"de_LU", 0x1007},
    {"de_LI", 0x1407},        {"el", 0x0408},           {"gu", 0x0447},           {"he", 0x040D},
    {"iw", 0x040D},           {"hi", 0x0439},           {"hu", 0x040E},           {"is", 0x040F},
    {"id", 0x0421},           {"it", 0x0410},           {"it_CH", 0x0810},        {"ja", 0x0411},
    {"kn", 0x044B},           {"kk", 0x043F},           {"kok", 0x0457},          {"ko", 0x0412},
    {"ky", 0x0440},           {"lv", 0x0426},           {"lt", 0x0427},           {"mk", 0x042F},
    {"ms", 0x043E},           {"ms_BN", 0x083E},        {"ml", 0x044C},           {"mt", 0x043A},
    {"mi", 0x0481},           {"mr", 0x044E},           {"mn", 0x0450},           {"nb", 0x0414},
    {"no", 0x0414},           {"nn", 0x0814},           {"pl", 0x0415},           {"pt", 0x0816},
    {"pt_BR", 0x0416},        {"pa", 0x0446},           {"quz", 0x046B},          {"quz_EC", 0x086B},
    {"quz_PE", 0x0C6B},       {"ro", 0x0418},           {"ru", 0x0419},           {"smn", 0x243B},
    {"smj", 0x103B},          {"smj_SE", 0x143B},       {"se", 0x043B},           {"se_FI", 0x0C3B},
    {"se_SE", 0x083B},        {"sms", 0x203B},          {"sma", 0x183B},          {"sma_SE", 0x1C3B},
    {"sa", 0x044F},           {"sr", 0x0C1A},           {"sr@latin", 0x081A},     {"sr_BA", 0x1C1A},
    {"sr_BA@latin", 0x181A},  {"sk", 0x041B},           {"sl", 0x0424},           {"es", 0x0C0A},
    {"es_MX", 0x080A},        {"es_GT", 0x100A},        {"es_CR", 0x140A},        {"es_PA", 0x180A},
    {"es_DO", 0x1C0A},        {"es_VE", 0x200A},        {"es_CO", 0x240A},        {"es_PE", 0x280A},
    {"es_AR", 0x2C0A},        {"es_EC", 0x300A},        {"es_CL", 0x340A},        {"es_UY", 0x380A},
    {"es_PY", 0x3C0A},        {"es_BO", 0x400A},        {"es_SV", 0x440A},        {"es_HN", 0x480A},
    {"es_NI", 0x4C0A},        {"es_PR", 0x500A},        {"sw", 0x0441},           {"sv", 0x041D},
    {"sv_FI", 0x081D},        {"syr", 0x045A},          {"ta", 0x0449},           {"tt", 0x0444},
    {"te", 0x044A},           {"th", 0x041E},           {"tn", 0x0432},           {"tr", 0x041F},
    {"uk", 0x0422},           {"ur", 0x0420},           {"uz", 0x0443},           {"uz@cyrillic", 0x0843},
    {"vi", 0x042A},           {"cy", 0x0452},           {"xh", 0x0434},           {"zu", 0x0435},
};

// territory and modifier keep their leading '_' or '@', and an absent part is empty, so plain
// concatenation gives a name in the table's spelling. "SR_rs.UTF-8@Latin" becomes "sr", "_RS" and
// "@latin".
struct LocaleParts {
    std::string language, territory, modifier;
};

std::string caseOf(std::string_view text, int (*change)(int)) {
    std::string out(text);
    // The lambda takes unsigned char because tolower and toupper are undefined for negative values
    // other than EOF, which bytes above 127 become where plain char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [change](unsigned char c) { return static_cast<char>(change(c)); });
    return out;
}

// language[_territory][.codeset][@modifier], in the usual letter case.
LocaleParts splitLocale(std::string_view locale) {
    LocaleParts parts;
    std::size_t at = locale.find('@');
    if (at != std::string_view::npos) parts.modifier = caseOf(locale.substr(at), ::tolower);
    // The name ends at whichever of '.' and '@' comes first; npos is the largest size_t, so a
    // missing one loses the comparison. In "de_DE.UTF-8@euro" they are at 5 and 11, which leaves
    // "de_DE".
    std::string_view name = locale.substr(0, std::min(at, locale.find('.')));
    std::size_t underscore = name.find('_');
    parts.language = caseOf(name.substr(0, underscore), ::tolower);
    // Without an underscore the language has already taken the whole name, and substr(npos) here
    // would throw std::out_of_range.
    if (underscore != std::string_view::npos) parts.territory = caseOf(name.substr(underscore), ::toupper);
    return parts;
}

// The comparison is exact and case-sensitive, so names must come normalised by splitLocale. Two
// names may share an identifier, as "he" and "iw" do.
std::uint32_t lookUp(const std::string& name) {
    for (const auto& entry : Locales)
        if (entry.name == name) return entry.lcid;
    return 0;
}

}  // namespace

// The span points into the static table, so it stays valid for the whole run.
std::span<const LocaleLcid> localeTable() {
    return Locales;
}

std::uint32_t lcidOfLocale(std::string_view locale) {
    LocaleParts parts = splitLocale(locale);
    if (parts.language.empty()) return 0;
    // Territory outranks modifier: "de_AT@euro" stops at "de_AT" (0x0C07), while "sr_RS@latin"
    // misses twice and then finds "sr@latin" (0x081A) before plain "sr" could answer 0x0C1A. Empty
    // parts make some of the four names equal, which merely repeats a failed lookup.
    for (const std::string& name :
         {parts.language + parts.territory + parts.modifier, parts.language + parts.territory,
          parts.language + parts.modifier, parts.language})
        if (std::uint32_t lcid = lookUp(name)) return lcid;
    return 0;
}

// Worked out anew on each call; callers must be ready for 0, which a "C" locale gives.
std::uint32_t systemDefaultLcid() {
    return lcidOfLocale(codepage::localeName());
}

}  // namespace locale_id
