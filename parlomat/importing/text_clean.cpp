/*
 * Cleans UTF-8 text in separate passes that a caller can combine. WithoutHtml walks its input by
 * index; tagAt and entityAt append what remains of a tag or entity and return the index after it,
 * so the walk always moves on. The byte-wise passes look only for ASCII characters, which never
 * occur inside a multi-byte UTF-8 character. Spaces that WithoutHtml puts in for breaks may pile
 * up; OneLine reduces them, and SplitAlternatives applies it to each part.
 */
#include "parlomat/importing/text_clean.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "platform/codepage.h"

namespace importing {
namespace {

constexpr std::array<std::pair<std::string_view, char32_t>, 24> NamedEntities = {{
    {"amp", U'&'},      {"lt", U'<'},       {"gt", U'>'},       {"quot", U'"'},     {"apos", U'\''},
    {"nbsp", U'\u00A0'}, {"middot", U'\u00B7'}, {"ndash", U'\u2013'}, {"mdash", U'\u2014'}, {"hellip", U'\u2026'},
    {"lsquo", U'\u2018'}, {"rsquo", U'\u2019'}, {"ldquo", U'\u201C'}, {"rdquo", U'\u201D'}, {"laquo", U'\u00AB'},
    {"raquo", U'\u00BB'}, {"bull", U'\u2022'}, {"shy", U'\u00AD'},  {"eacute", U'\u00E9'}, {"egrave", U'\u00E8'},
    {"agrave", U'\u00E0'}, {"uuml", U'\u00FC'}, {"ouml", U'\u00F6'}, {"auml", U'\u00E4'},
}};

// Tags after which the text goes on on a new line or in a new block.
constexpr std::array<std::string_view, 8> BreakingTags = {"br", "div", "p", "li", "tr", "td", "/div", "/p"};

void appendUtf8(std::string& out, char32_t c) {
    // Zero, surrogates and values above U+10FFFF are no characters, so an entity such as
    // "&#xD800;" vanishes from the text.
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return;
    std::u16string units;
    if (c < 0x10000) {
        units += static_cast<char16_t>(c);
    } else {
        // Above U+FFFF a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, which gives
        // 0xD83D and 0xDE00.
        units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
    out += codepage::utf16ToUtf8(units);
}

// The character of "&name;" or "&#123;" / "&#x7B;" (without '&' and ';'); 0 when unknown.
char32_t entityValue(std::string_view name) {
    if (name.size() > 1 && name[0] == '#') {
        bool hex = name[1] == 'x' || name[1] == 'X';
        std::string_view digits = name.substr(hex ? 2 : 1);
        // Seven digits at most keep the value within 32 bits, even in hexadecimal.
        if (digits.empty() || digits.size() > 7) return 0;
        std::uint32_t value = 0;
        for (char c : digits) {
            int digit = c >= '0' && c <= '9' ? c - '0' : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0) return 0;
            // For "#x7B" this gives 7 * 16 + 11 = 123, the code of '{'.
            value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        }
        return value;
    }
    for (const auto& [entity, value] : NamedEntities)
        if (entity == name) return value;
    return 0;
}

// Reads the tag or entity at `i` into `out`; returns the index after it.
std::size_t tagAt(std::string_view html, std::size_t i, std::string& out) {
    std::size_t close = html.find('>', i);
    // Without a closing '>' the rest of the text is taken as part of the tag and dropped.
    if (close == std::string_view::npos) return html.size();
    std::string_view inside = html.substr(i + 1, close - i - 1);
    // For a closing tag the search starts after its slash, so "/div" keeps the slash and can
    // match, while "br/" is cut to "br".
    std::string_view name = inside.substr(0, inside.find_first_of(" \t\r\n/>", inside.starts_with("/") ? 1 : 0));
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (std::find(BreakingTags.begin(), BreakingTags.end(), lower) != BreakingTags.end()) out += ' ';
    return close + 1;
}

std::size_t entityAt(std::string_view html, std::size_t i, std::string& out) {
    std::size_t semicolon = html.find(';', i);
    // The limit leaves room for nine characters between '&' and ';', the longest numeric form
    // entityValue accepts, and keeps a later semicolon of the sentence from being taken.
    if (semicolon != std::string_view::npos && semicolon - i <= 10) {
        if (char32_t value = entityValue(html.substr(i + 1, semicolon - i - 1))) {
            appendUtf8(out, value);
            return semicolon + 1;
        }
    }
    // A lone '&' or an unknown entity stays as written, since reading goes on right after the '&'.
    out += '&';
    return i + 1;
}

bool isBracketOpen(char c) { return c == '(' || c == '[' || c == '{'; }
bool isBracketClose(char c) { return c == ')' || c == ']' || c == '}'; }

}  // namespace

std::string OneLine(std::string_view text) {
    std::string out;
    for (char c : text) {
        bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    // The loop never adds a second space in a row, so removing one is enough.
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string WithoutHtml(std::string_view html) {
    std::string out;
    // Decoded text is not scanned again: "&lt;b&gt;" ends as a visible "<b>". A "[sound:" without
    // its ']' is kept as text.
    for (std::size_t i = 0; i < html.size();) {
        if (html[i] == '<')
            i = tagAt(html, i, out);
        else if (html[i] == '&')
            i = entityAt(html, i, out);
        else if (html.substr(i).starts_with("[sound:") && html.find(']', i) != std::string_view::npos)
            i = html.find(']', i) + 1;
        else
            out += html[i++];
    }
    return out;
}

std::string PlainPunctuation(std::string_view text) {
    std::u16string wide = codepage::utf8ToUtf16(text);
    std::u16string plain;
    // Characters not named here pass unchanged, accented letters included, so IsTypable still has
    // to be asked afterwards.
    for (char16_t c : wide) {
        if (c == u'\u2018' || c == u'\u2019' || c == u'\u02BC') plain += u'\'';
        else if (c == u'\u201C' || c == u'\u201D' || c == u'\u00AB' || c == u'\u00BB') plain += u'"';
        else if (c == u'\u2013' || c == u'\u2014' || c == u'\u2212') plain += u'-';
        else if (c == u'\u2026') plain += u"...";
        else if (c == u'\u00A0') plain += u' ';
        else if (c != u'\u00AD') plain += c;
    }
    return codepage::utf16ToUtf8(plain);
}

bool IsTypable(std::string_view text) {
    // Bytes of non-ASCII characters fail whether char is signed or not. Empty text passes.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

std::vector<std::string> SplitAlternatives(std::string_view text, std::string_view separators) {
    std::vector<std::string> parts;
    int depth = 0;
    std::size_t start = 0;
    // The loop runs one step past the end so that the last part is closed by the same code, even
    // inside an open bracket.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        char c = i < text.size() ? text[i] : ';';
        if (isBracketOpen(c)) ++depth;
        // Bracket kinds are not told apart, and a stray closing one is ignored. "big (large,
        // huge); tall" gives "big (large, huge)" and "tall".
        if (isBracketClose(c) && depth > 0) --depth;
        bool ends = i == text.size() || (depth == 0 && separators.find(c) != std::string_view::npos);
        if (!ends) continue;
        std::string part = OneLine(text.substr(start, i - start));
        if (!part.empty()) parts.push_back(std::move(part));
        start = i + 1;
    }
    return parts;
}

}  // namespace importing
