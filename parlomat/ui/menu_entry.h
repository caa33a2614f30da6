#pragma once
// An entry of the main menu: its ScreenMode, its label and line, and what is said when it is
// reached from above or below or asked for with F2.

#include <string_view>

namespace ui {

struct MenuEntry {
    int mode;
    std::string_view label;
    int y;
    std::string_view spokenAfterUp;
    std::string_view spokenAfterDown;
    std::string_view spokenOnF2;
};

}  // namespace ui
