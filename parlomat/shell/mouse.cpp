#include "parlomat/shell/mouse.h"

#include "parlomat/shell/mouse_screens.h"
#include "parlomat/shell/screen_table.h"

#include <array>

namespace shell {
namespace {

using Hover = void (*)(TForm1&, int x, int y);
using Click = void (*)(TForm1&, window::MouseButton, int x, int y);

constexpr int AnyTestKind = -2;

// The screens the mouse serves; a pair that is not listed ignores it.
struct MouseRow {
    int mode;
    int stage;
    Hover hover;
    Click click;
};

constexpr std::array MouseRows = {
    MouseRow{AnyMode, StageMenu, hoverMainMenu, clickMainMenu},
    MouseRow{ModeHelp, StageOpen, hoverHelp, clickHelp},
    MouseRow{AnyTestKind, StageOpen, hoverBrowser, clickBrowser},
    MouseRow{AnyTestKind, StageRun, nullptr, clickAsKey},
    MouseRow{AnyTestKind, StageCorrect, nullptr, clickAsKey},
    MouseRow{AnyTestKind, StageMistake, nullptr, clickAsKey},
    MouseRow{AnyTestKind, StageFinished, nullptr, clickAsKey},
    MouseRow{ModeCreateFile, StageOpen, hoverKindChooser, clickKindChooser},
    MouseRow{ModeCreateFile, StageRun, nullptr, clickNameEntry},
    MouseRow{ModeOptions, StageOpen, hoverOptions, clickOptions},
};

const MouseRow* mouseRow(const TForm1& form) {
    for (const MouseRow& row : MouseRows) {
        bool mode = row.mode == AnyMode || row.mode == form.ScreenMode ||
                    (row.mode == AnyTestKind && isTestKind(form.ScreenMode));
        if (mode && row.stage == form.ScreenStage) return &row;
    }
    return nullptr;
}

// The first-run question answers the mouse in every mode.
bool onBlindQuestion(const TForm1& form) {
    return form.ScreenMode == ModeBlindQuestion && form.ScreenStage == StageOpen;
}

bool onKindChooser(const TForm1& form) {
    return form.ScreenMode == ModeCreateFile && form.ScreenStage == StageOpen;
}

void showArrow(TForm1& form) {
    if (window::pointer(*form.window) != window::Pointer::Arrow)
        window::setPointer(*form.window, window::Pointer::Arrow);
}

}  // namespace

// A move to where the pointer already was is no move.
void FormMouseMove(TForm1& form, int x, int y, window::ShiftState) {
    if (x == form.mouse.LastX && y == form.mouse.LastY) return;
    form.mouse.LastX = x;
    form.mouse.LastY = y;
    if (onBlindQuestion(form)) return hoverBlindQuestion(form, x, y);
    if (BlindMode(form)) return;
    const MouseRow* row = mouseRow(form);
    if (!row || row->hover != hoverHelp) showArrow(form);  // the hand over a link is help's own
    if (row && row->hover) row->hover(form, x, y);
}

void FormMouseDown(TForm1& form, window::MouseButton button, int x, int y, window::ShiftState) {
    if (onBlindQuestion(form)) return clickBlindQuestion(form, button, x, y);
    if (BlindMode(form)) {
        if (onKindChooser(form)) PaintScreen(form);
        return;
    }
    const MouseRow* row = mouseRow(form);
    if (row && row->click) row->click(form, button, x, y);
}

// Releasing the button ends a drag of the help page or of the scroll bar's thumb.
void FormMouseUp(TForm1& form, window::MouseButton, int, int, window::ShiftState) {
    if (BlindMode(form)) return;
    form.mouse.Dragging = false;
    form.mouse.DraggingBar = false;
}

void actAsKey(TForm1& form, int key) {
    const ui::ScreenRow* row = screenRow(form.ScreenMode, form.ScreenStage);
    if (row && row->key && row->key(form, key, {})) return;
    PaintScreen(form);
}

}  // namespace shell
