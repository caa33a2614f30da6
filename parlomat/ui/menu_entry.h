#pragma once
// An entry of the main menu: its ScreenMode, its label and line, what is said when it is reached
// from above or below or asked for with F2, and what opens its screen.

#include <string_view>

namespace ui {

struct TForm1;

// Enter on the entry opens its screen with the screen's sound and speech; a click opens it
// quietly, with ScreenMode and ScreenStage (StageOpen) already set.
enum class Opening { ByKey, ByClick };
using Opener = void (*)(TForm1& form, Opening how);

struct MenuEntry {
    int mode;
    std::string_view label;
    int y;
    std::string_view spokenAfterUp;
    std::string_view spokenAfterDown;
    std::string_view spokenOnF2;
    Opener open = nullptr;  // nullptr only in a test kind's record: its browser opens it
};

}  // namespace ui
