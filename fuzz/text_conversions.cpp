// Texts between the two programs and the code pages: the 120-byte wide record built and read
// back, any 120 bytes read as a record, and 8-bit and UTF-8 texts converted both ways. Nothing
// grows past its limit and a valid text survives its round trip.

#include "common/speech_channel.h"
#include "platform/codepage.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::array<const char*, 6> SingleBytePages = {"windows-1250", "windows-1251", "windows-1252",
                                                        "windows-1253", "windows-1257", "windows-874"};

void check(bool property) {
    if (!property) std::abort();
}

bool hasLoneSurrogate(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF, low = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
        if (low) return true;
        if (high && (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)) return true;
        if (high) ++i;
    }
    return false;
}

void wideRecord(std::u16string_view units, const std::uint8_t* data, std::size_t size) {
    channel::TextWRecord record = channel::encodeTextWide(units);
    check(record.count <= channel::TextWideUnits);
    auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    check(channel::decodeTextWide(bytes, sizeof record) == units.substr(0, channel::TextWideUnits));
    check(channel::decodeTextWide(data, size).size() <= channel::TextWideUnits);
}

void codePages(std::string_view bytes, std::u16string_view units) {
    const char* page = SingleBytePages[bytes.empty() ? 0 : static_cast<std::uint8_t>(bytes[0]) % SingleBytePages.size()];
    std::u16string wide = codepage::toWide(bytes, page);
    check(wide.size() == bytes.size());  // one character per byte, a replacement for a byte the page lacks
    check(codepage::fromWide(wide, page).size() == bytes.size());
    if (!hasLoneSurrogate(units)) check(codepage::utf8ToUtf16(codepage::utf16ToUtf8(units)) == units);
    codepage::utf8ToUtf16(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string units(size / 2, u'\0');
    if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
    wideRecord(units, data, size);
    codePages(std::string_view(reinterpret_cast<const char*>(data), size), units);
    return 0;
}
