#pragma once
// The main menu: eight entries over the background picture, the highlighted one blinking, the
// animated title and a footer line. Every move is confirmed by a sound and, in blind mode, speech.

#include "parlomat/shell/shell_form.h"
#include "parlomat/ui/menu_entry.h"
#include "parlomat/ui/screen_row.h"

#include <array>

namespace shell {

// The entry of a mode; the test kinds' entries are part of their records.
const MenuEntry& menuEntry(int mode);
// The entry above and below `mode`, stepping over 5 and stopping at the ends.
int menuUp(int mode);
int menuDown(int mode);

// Keys of the main menu: Enter opens the highlighted entry; a key it lets pass restarts the menu's
// idle count.
bool HandleMenuKey(TForm1& form, int key, window::ShiftState shift);
void PaintMainMenu(TForm1& form);
// The highlighted entry.
BrailleLine MenuBraille(const TForm1& form);
void DrawTitle(TForm1& form);
// The next picture changes only where the menu's highlighted entry is drawn (a move asks twice:
// before it and after it).
void RepaintHighlight(TForm1& form);

// The mouse: hovering highlights an entry, a left click opens it.
void HoverMainMenu(TForm1& form, int x, int y);
void ClickMainMenu(TForm1& form, window::MouseButton button, int x, int y);
// The entry under the point (its ScreenMode), or -1; qx is a quarter of the picture's width.
int menuEntryAt(int x, int y, int qx);

// The menu's row serves every mode, because ScreenMode is its highlighted entry.
inline constexpr std::array MenuRows = {
    ScreenRow{.mode = AnyMode, .stage = StageMenu, .key = HandleMenuKey, .paint = PaintMainMenu, .braille = MenuBraille,
              .hover = HoverMainMenu, .click = ClickMainMenu, .tick = PromptTick},
};

}  // namespace shell
