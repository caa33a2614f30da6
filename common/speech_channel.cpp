/*
 * Converts between the values of the speech channel and their stored bytes. Text goes into a
 * record of fixed size and is read back by its count, while codes are single characters. The
 * decoders accept short or absent data and return less text or a fallback.
 */
#include "common/speech_channel.h"

#include <algorithm>

namespace channel {

std::string voiceValueName(int index) {
    return "voice" + std::to_string(index);
}

std::string languagesValueName(int index) {
    return "lang" + std::to_string(index);
}

TextWRecord encodeTextWide(std::u16string_view text) {
    TextWRecord record{};
    std::size_t count = std::min<std::size_t>(text.size(), TextWideUnits);
    record.count = static_cast<std::uint8_t>(count);
    for (std::size_t i = 0; i < count; ++i) {
        record.units[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
        // Low byte first on every machine: U+0142 is stored as 0x42, 0x01.
        record.units[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    return record;
}

std::u16string decodeTextWide(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return {};
    std::size_t count = std::min<std::size_t>(data[0], TextWideUnits);
    // Whole units behind the two leading bytes; 7 bytes hold (7 - 2) / 2 = 2 units, and the odd
    // byte is ignored. The count is cut to this, so a record that claims more is not read past its
    // end.
    std::size_t available = size > 2 ? (size - 2) / 2 : 0;
    count = std::min(count, available);
    std::u16string text;
    for (std::size_t i = 0; i < count; ++i)
        text += static_cast<char16_t>(data[2 + 2 * i] | (data[3 + 2 * i] << 8));
    return text;
}

std::string encodeCode(std::uint8_t code) {
    return std::string(1, static_cast<char>(code));
}

std::uint8_t decodeCode(const std::optional<std::string>& value, std::uint8_t fallback) {
    // A NUL counts as absent, so a stored code 0 also reads as the fallback.
    if (!value || value->empty() || (*value)[0] == '\0') return fallback;
    return static_cast<std::uint8_t>((*value)[0]);
}

std::string dropTrailingNul(std::string value) {
    if (!value.empty() && value.back() == '\0') value.pop_back();
    return value;
}

std::string untilFirstNul(std::string value) {
    if (auto nul = value.find('\0'); nul != std::string::npos) value.resize(nul);
    return value;
}

}  // namespace channel
