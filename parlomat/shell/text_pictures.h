#pragma once
// Texts drawn once into transparent pictures and placed from then on: the main menu and its title
// show the same few texts many times a second, and placing a finished picture costs far less than
// laying the text out again.

#include "platform/canvas.h"

#include <initializer_list>
#include <string_view>

namespace shell {

// One drawing of the text within its picture: offset from the picture's corner, and colour.
struct TextLayer {
    int dx = 0;
    int dy = 0;
    canvas::Color colour = canvas::clBlack;
};

// The text in the font, once per layer in order, on a transparent picture just large enough;
// made the first time it is asked for, kept for the rest of the run.
const canvas::Bitmap& textPicture(const canvas::Font& font, std::string_view text,
                                  std::initializer_list<TextLayer> layers);

}  // namespace shell
