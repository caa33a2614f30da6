#pragma once
// The resources that the uninstaller carries, by identifier. The build (tools/CMakeLists.txt)
// embeds its generated pictures and sounds under the same numbers.

namespace uninstaller {

constexpr int SidePictureResource = 100;  // JPEG, 189 x 422
// The button bitmaps "UN_1", "UN_2" (Uninstall, normal and hovered) and "CL_1", "CL_2" (Cancel).
constexpr int UninstallButtonResource = 201;
constexpr int UninstallHoverResource = 202;
constexpr int CancelButtonResource = 203;
constexpr int CancelHoverResource = 204;
// WAV images.
constexpr int FarewellSound = 811;  // 6.4 s, at start-up
constexpr int HalfwaySound = 810;   // 0.8 s, half-way through the removal
constexpr int ClickSound = 710;     // a click, on Cancel

}  // namespace uninstaller
