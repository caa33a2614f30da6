#include "parlomat/shell/key_router.h"

#include "parlomat/shell/screen_table.h"
#include "parlomat/shell/start_up.h"
#include "platform/keymap.h"

namespace shell {

using namespace keymap;

// Each row reads the pair as the rows before it left it, so a handler that moves to another
// screen and lets the key pass hands it on to that screen's later rows. F10, F11 and F12 change
// nothing on any screen, not even the picture; F5 reloads the pictures only where no handler
// consumed it, and a key that no handler consumed repaints.
void FormKeyDown(TForm1& form, int key, window::ShiftState shift) {
    if (key == VK_UP || key == VK_DOWN) form.ArrowIdleSeconds = 0;
    if (key == VK_F10 || key == VK_F11 || key == VK_F12) return;
    for (const ui::ScreenRow& row : ScreenTable())
        if (row.key && matches(row, form.ScreenMode, form.ScreenStage) && row.key(form, key, shift)) return;
    if (key == VK_F5) LoadPictures(form);
    askRepaint(form);
}

}  // namespace shell
