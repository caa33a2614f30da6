#pragma once
// The uninstaller's own pictures: the side picture (189 x 422) and the four button bitmaps
// (Uninstall 91 x 22 and Cancel 96 x 24, each normal and hovered), rendered as JPEG.

#include <cstdint>
#include <vector>

namespace uninstaller_art {

enum class Button { Uninstall, Cancel };

std::vector<std::uint8_t> sidePicture();
std::vector<std::uint8_t> buttonPicture(Button button, bool hovered);

}  // namespace uninstaller_art
