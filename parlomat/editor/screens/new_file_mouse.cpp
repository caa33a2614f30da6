// The mouse on the kind chooser and the name entry of a new file, and the kinds' zones.

#include "parlomat/editor/screens/new_file_screens.h"
#include "parlomat/testfiles/rules/records.h"
#include "parlomat/ui/pointer_zones.h"
#include "platform/keymap.h"

namespace editor {
namespace {

using keymap::VK_ESCAPE;
using keymap::VK_RETURN;
using ui::TForm1;
using window::MouseButton;

// The third number is the kind that newFileKindAt gives back and that RecordEditorKey switches on,
// so the two must stay in step: a click at (200, 320) falls in the second zone and means kind 2,
// the native editor.
constexpr std::array<ui::Zone, 3> NewFileKinds = {{
    {{100, 600}, {250, 300}, 1},
    {{100, 600}, {300, 350}, 2},
    {{100, 600}, {350, 400}, 3},
}};

}  // namespace

void HoverKindChooser(TForm1& form, int x, int y) {
    int kind = newFileKindAt(x, y);
    // Away from the zones the last highlighted kind stays chosen, and no repaint is asked for.
    if (kind == 0) return;
    form.wizard.NewFileKind = kind;
    ui::askRepaint(form);
}

void ClickKindChooser(TForm1& form, MouseButton button, int x, int y) {
    int kind = newFileKindAt(x, y);
    if (button == MouseButton::Left && kind != 0) {
        // The kind is stored before Enter is pressed, so a click without an earlier hover still
        // takes the kind under the pointer.
        form.wizard.NewFileKind = kind;
        ui::pressKey(form, HandleKindChooserKey, VK_RETURN);
    }
    if (button != MouseButton::Right) return;
    form.browser.ListTop = 0;
    form.browser.ListCursor = 0;
    form.CursorColour = canvas::clWhite;
    ui::pressKey(form, HandleKindChooserKey, VK_ESCAPE);
}

// The native-language entry is closed too.
void ClickNameEntry(TForm1& form, MouseButton button, int, int) {
    if (button != MouseButton::Right) return;
    testfiles::ClearTestFile(form.TestFile, testfiles::TestFilePart::Answered);
    form.ScreenStage = ui::StageMenu;
    form.TickEnabled = false;
    form.editorCursor.NativeEntry.clear();
    form.Memo1.Text.clear();
    // Memo1 is emptied and disabled together with NativeEntry, so neither keeps text of the
    // abandoned file.
    form.Memo1.Enabled = false;
    ui::askRepaint(form);
}

int newFileKindAt(int x, int y) {
    return zoneAt(NewFileKinds, x, y, 0);
}

}  // namespace editor
