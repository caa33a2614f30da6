// The mouse on a running test, its summary and the first two steps of creating a file. Where a
// click repeats a key, the screen's own handler gets that key.

#include "parlomat/shell/mouse_screens.h"
#include "parlomat/shell/mouse_zones.h"
#include "parlomat/testfiles/rules/records.h"
#include "platform/keymap.h"

namespace shell {
using keymap::VK_ESCAPE;
using keymap::VK_RETURN;
using window::MouseButton;

void clickAsKey(TForm1& form, MouseButton button, int, int) {
    if (button == MouseButton::Left) actAsKey(form, VK_RETURN);
    if (button == MouseButton::Right) actAsKey(form, VK_ESCAPE);
}

void hoverKindChooser(TForm1& form, int x, int y) {
    int kind = newFileKindAt(x, y);
    if (kind == 0) return;
    form.wizard.NewFileKind = kind;
    PaintScreen(form);
}

void clickKindChooser(TForm1& form, MouseButton button, int x, int y) {
    int kind = newFileKindAt(x, y);
    if (button == MouseButton::Left && kind != 0) {
        form.wizard.NewFileKind = kind;
        actAsKey(form, VK_RETURN);
    }
    if (button != MouseButton::Right) return;
    form.browser.ListTop = 0;
    form.browser.ListCursor = 0;
    form.CursorColour = canvas::clWhite;
    actAsKey(form, VK_ESCAPE);
}

// The right button abandons the new file as Escape does, and closes the native-language entry.
void clickNameEntry(TForm1& form, MouseButton button, int, int) {
    if (button != MouseButton::Right) return;
    testfiles::ClearTestFile(form.TestFile, testfiles::TestFilePart::Answered);
    form.ScreenStage = StageMenu;
    form.TickEnabled = false;
    form.editorCursor.NativeEntry.clear();
    form.Memo1.Text.clear();
    form.Memo1.Enabled = false;
    PaintScreen(form);
}

}  // namespace shell
