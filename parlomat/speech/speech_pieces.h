#pragma once
// A text longer than the speech channel carries in one request (255 characters of TEXT, 50 units
// of TEXTW), cut into pieces that are spoken one after another, so that no text is lost for its
// length.

#include <cstddef>
#include <string>
#include <vector>

namespace speech {

// Pieces of at most `limit` units that together are the text. Each ends after the last sentence
// (". ", "! ", "? ") that ends in its room, else after its last space, so words stay whole; a word
// longer than the room is cut, never between the halves of a surrogate pair.
template <typename String>
std::vector<String> SpeechPieces(const String& text, std::size_t limit);

extern template std::vector<std::string> SpeechPieces(const std::string&, std::size_t);
extern template std::vector<std::u16string> SpeechPieces(const std::u16string&, std::size_t);

}  // namespace speech
