/*
 * Turns the bytes of a file name into text for the screen and the voice. ShownName checks the
 * whole name with IsValidUtf8 and picks one decoder for all of it, so a single bad byte sends the
 * entire name through the code page.
 */
#include "parlomat/testfiles/rules/file_names.h"

#include "platform/codepage.h"

namespace testfiles {
namespace {

// The length of the UTF-8 sequence that starts with this byte, 0 when no sequence starts so.
int sequenceLength(unsigned char lead) {
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms, and
    // leads above 0xF4 would pass U+10FFFF.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The second byte's range depends on the lead: no overlong forms, no surrogates, nothing past
// U+10FFFF.
bool secondByteFits(unsigned char lead, unsigned char second) {
    if (lead == 0xE0) return second >= 0xA0 && second <= 0xBF;
    if (lead == 0xED) return second >= 0x80 && second <= 0x9F;
    if (lead == 0xF0) return second >= 0x90 && second <= 0xBF;
    if (lead == 0xF4) return second >= 0x80 && second <= 0x8F;
    return second >= 0x80 && second <= 0xBF;
}

bool isContinuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

}  // namespace

std::string_view BaseName(std::string_view name) {
    // A name of exactly four characters, such as ".end", also gives an empty base.
    return name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string_view{};
}

std::string SpeakableName(std::string_view text) {
    std::string spoken(text);
    // Only ASCII bytes are swapped, one for one, so longer UTF-8 sequences stay intact.
    for (char& c : spoken)
        if (c == '.' || c == '_' || c == '-') c = ' ';
    return spoken;
}

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        auto lead = static_cast<unsigned char>(bytes[i]);
        int length = sequenceLength(lead);
        // Must come before the following bytes are read: a name that ends in a lone 0xC3 needs two
        // bytes but has one, and is refused here.
        if (length == 0 || i + static_cast<std::size_t>(length) > bytes.size()) return false;
        if (length > 1 && !secondByteFits(lead, static_cast<unsigned char>(bytes[i + 1]))) return false;
        for (int k = 2; k < length; ++k)
            if (!isContinuation(static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]))) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

std::u16string ShownName(std::string_view bytes) {
    return IsValidUtf8(bytes) ? codepage::utf8ToUtf16(bytes) : codepage::toWide(bytes);
}

}  // namespace testfiles
