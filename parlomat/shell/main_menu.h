#pragma once
// The main menu: eight entries over the background picture, the highlighted one blinking, the
// animated title and a footer line. Every move is confirmed by a sound and, in blind mode, speech.

#include "parlomat/shell/shell_form.h"
#include "parlomat/ui/menu_entry.h"

namespace shell {

// The entry of a mode; the test kinds' entries are part of their records.
const MenuEntry& menuEntry(int mode);
// The entry above and below `mode`, stepping over 5 and stopping at the ends.
int menuUp(int mode);
int menuDown(int mode);

// Keys of the main menu; a key it lets pass restarts the menu's idle count.
// Enter on Help: the help document with its music.
void OpenHelp(TForm1& form);

bool HandleMenuKey(TForm1& form, int key, window::ShiftState shift);
void PaintMainMenu(TForm1& form);
// The highlighted entry.
BrailleLine MenuBraille(const TForm1& form);
void DrawTitle(TForm1& form);

}  // namespace shell
