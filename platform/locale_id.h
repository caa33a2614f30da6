#pragma once
// The system default locale as a Windows locale identifier (LCID), found from the POSIX locale
// name of LC_ALL, else LC_MESSAGES, else LANG.

#include <cstdint>
#include <span>
#include <string_view>

namespace locale_id {

struct LocaleLcid {
    std::string_view name;  // "pl_PL", "sr_RS@latin", or a language alone ("pl") for its main country
    std::uint16_t lcid;
};

// Every locale name we know, with its identifier.
std::span<const LocaleLcid> localeTable();

// "pl_PL.UTF-8" gives 0x0415; the codeset is ignored, a territory we lack falls back to the
// language's main identifier ("fr_SN" gives 0x040C); "C", "POSIX", "" and unknown languages give 0.
std::uint32_t lcidOfLocale(std::string_view locale);

// lcidOfLocale of the process's locale name.
std::uint32_t systemDefaultLcid();

}  // namespace locale_id
