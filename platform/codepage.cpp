/*
 * Converts text between the bytes of a named code page and UTF-16, and derives the system's code
 * page from the locale. toWide and fromWide both go through convert, which knows only bytes, so
 * bytesToU16 and u16ToBytes carry UTF-16 out of it and into it as pairs with the low byte first.
 * The UTF-8 functions take the same path. systemCodePage keeps its first answer, so later changes
 * to the environment do not reach it.
 */
#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace codepage {
namespace {

struct LanguagePage {
    const char* language;
    const char* codePage;
};

// Languages whose Windows ANSI code page is not windows-1252.
constexpr LanguagePage LanguagePages[] = {
    {"pl", "windows-1250"}, {"cs", "windows-1250"}, {"sk", "windows-1250"}, {"hu", "windows-1250"},
    {"sl", "windows-1250"}, {"hr", "windows-1250"}, {"ro", "windows-1250"}, {"sq", "windows-1250"},
    {"bs", "windows-1250"}, {"ru", "windows-1251"}, {"uk", "windows-1251"}, {"be", "windows-1251"},
    {"bg", "windows-1251"}, {"sr", "windows-1251"}, {"mk", "windows-1251"}, {"kk", "windows-1251"},
    {"ky", "windows-1251"}, {"tt", "windows-1251"}, {"mn", "windows-1251"}, {"el", "windows-1253"},
    {"tr", "windows-1254"}, {"az", "windows-1254"}, {"uz", "windows-1254"}, {"he", "windows-1255"},
    {"iw", "windows-1255"}, {"ar", "windows-1256"}, {"fa", "windows-1256"}, {"ur", "windows-1256"},
    {"et", "windows-1257"}, {"lv", "windows-1257"}, {"lt", "windows-1257"}, {"vi", "windows-1258"},
    {"th", "CP874"},        {"ja", "CP932"},        {"ko", "CP949"},
};

// Converts with iconv, replacing what cannot be converted and skipping bad input bytes.
std::string convert(const char* to, const char* from, const char* data, std::size_t size,
                    std::string_view replacement, std::size_t inputUnit) {
    iconv_t cd = iconv_open(to, from);
    // A pair of encodings that iconv does not know gives an empty result.
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out;
    char buffer[1024];
    char* in = const_cast<char*>(data);
    std::size_t left = size;
    while (left > 0) {
        char* dst = buffer;
        std::size_t room = sizeof buffer;
        std::size_t r = iconv(cd, &in, &left, &dst, &room);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        // E2BIG only means that the buffer is full: its contents are already in out, and the next
        // round goes on with an empty one. Other errors leave the input at the character that
        // failed.
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // One whole unit is skipped, 2 bytes for UTF-16, because a skip of 1 would put all
            // later pairs out of step. The minimum covers input cut off inside a unit.
            std::size_t skip = std::min(left, inputUnit);
            in += skip;
            left -= skip;
            out += replacement;
        }
    }
    iconv_close(cd);
    return out;
}

std::u16string bytesToU16(const std::string& bytes) {
    std::u16string text(bytes.size() / 2, u'\0');
    // Bytes 41 00 give U+0041. Without the unsigned casts a byte such as FD would be sign-extended
    // and overwrite the upper half.
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return text;
}

std::string u16ToBytes(std::u16string_view text) {
    std::string bytes;
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

}  // namespace

std::string localeName() {
    // A variable that is set but empty is passed over like a missing one.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

std::string codePageOfLocale(std::string_view locale) {
    // "pl_PL.UTF-8" is cut to "pl"; a bare "pl" has no separator and stays whole.
    std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    // Chinese depends on the region, not the language alone: "zh_TW" gives CP950, "zh_CN" and
    // plain "zh" give CP936.
    if (locale.starts_with("zh"))
        return locale.find("TW") != std::string_view::npos || locale.find("HK") != std::string_view::npos
                   ? "CP950" : "CP936";
    for (const auto& entry : LanguagePages)
        if (language == entry.language) return entry.codePage;
    return "windows-1252";
}

const std::string& systemCodePage() {
    static const std::string page = codePageOfLocale(localeName());
    return page;
}

std::u16string toWide(std::string_view bytes, const std::string& codePage) {
    // The replacement is U+FFFD already in little-endian order, since convert appends it to the
    // output bytes unchanged.
    return bytesToU16(convert("UTF-16LE", codePage.c_str(), bytes.data(), bytes.size(), "\xFD\xFF", 1));
}

std::string fromWide(std::u16string_view text, const std::string& codePage) {
    std::string bytes = u16ToBytes(text);
    return convert(codePage.c_str(), "UTF-16LE", bytes.data(), bytes.size(), "?", 2);
}

std::string utf16ToUtf8(std::u16string_view text) {
    return fromWide(text, "UTF-8");
}

std::u16string utf8ToUtf16(std::string_view text) {
    return toWide(text, "UTF-8");
}

}  // namespace codepage
