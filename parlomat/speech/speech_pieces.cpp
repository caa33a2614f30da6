#include "parlomat/speech/speech_pieces.h"

namespace speech {
namespace {

// A cut of a UTF-16 text between the two halves of a surrogate pair would break its character.
template <typename String>
bool endsInsidePair(const String& text, std::size_t end) {
    if constexpr (sizeof(typename String::value_type) == 2) {
        auto unit = static_cast<char16_t>(text[end - 1]);
        return unit >= 0xD800 && unit <= 0xDBFF;
    }
    return false;
}

template <typename String>
bool endsSentence(const String& text, std::size_t space) {
    if (space == 0) return false;
    auto mark = text[space - 1];
    return mark == '.' || mark == '!' || mark == '?';
}

// Where the piece from `start` ends: after the last sentence end in the room, else after the
// last space in it, else at the room's end. Every piece but the last is spoken to its end before
// a key can cut in, so a sentence that ends early makes the first wait short.
template <typename String>
std::size_t pieceEnd(const String& text, std::size_t start, std::size_t limit) {
    std::size_t afterSpace = 0;
    for (std::size_t space = start + limit - 1; space > start; --space) {
        if (text[space] != ' ') continue;
        if (endsSentence(text, space)) return space + 1;
        if (afterSpace == 0) afterSpace = space + 1;
    }
    std::size_t end = afterSpace ? afterSpace : start + limit;
    return endsInsidePair(text, end) ? end - 1 : end;
}

}  // namespace

template <typename String>
std::vector<String> SpeechPieces(const String& text, std::size_t limit) {
    std::vector<String> pieces;
    std::size_t start = 0;
    while (limit > 1 && text.size() - start > limit) {
        std::size_t end = pieceEnd(text, start, limit);
        pieces.push_back(text.substr(start, end - start));
        start = end;
    }
    if (start < text.size() || pieces.empty()) pieces.push_back(text.substr(start));
    return pieces;
}

template std::vector<std::string> SpeechPieces(const std::string&, std::size_t);
template std::vector<std::u16string> SpeechPieces(const std::u16string&, std::size_t);

}  // namespace speech
