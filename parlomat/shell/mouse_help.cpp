// The mouse in help: the page follows the pointer while the left button is held, a click on a
// link opens it, the scroll bar takes the presses on it, the right button goes back to the menu.

#include "parlomat/help/screens/help_screen.h"
#include "parlomat/shell/mouse_screens.h"
#include "parlomat/shell/mouse_zones.h"

namespace shell {
namespace {

HelpPoint helpPointOf(const TForm1& form, int x, int y) {
    return helpPoint(x, y, canvas::width(form.BackBuffer), canvas::height(form.BackBuffer));
}

help::Link linkUnder(const TForm1& form, HelpPoint point) {
    return helpLinkAt(point.hx, point.hy + form.ScrollBar1.Position * help::ScrollStep);
}

// A press on the scroll bar is the bar's own: its thumb jumps there and follows the pointer.
bool pressScrollBar(TForm1& form, int x, int y) {
    if (!onScrollBar(form.ScrollBar1, x, y)) return false;
    form.mouse.DraggingBar = true;
    help::scrollTo(form, scrollPositionAt(form.ScrollBar1, y));
    return true;
}

void grabPage(TForm1& form, HelpPoint point) {
    help::openLink(form, linkUnder(form, point));
    form.mouse.Dragging = true;
    form.mouse.DragStart = dragStartAt(form.ScrollBar1.Position, point.hy);
}

}  // namespace

void hoverHelp(TForm1& form, int x, int y) {
    if (form.mouse.DraggingBar) return help::scrollTo(form, scrollPositionAt(form.ScrollBar1, y));
    HelpPoint point = helpPointOf(form, x, y);
    if (form.mouse.Dragging) help::scrollTo(form, dragPosition(form.mouse.DragStart, point.hy));
    bool onLink = linkUnder(form, point) != help::Link::None;
    window::setPointer(*form.window, onLink ? window::Pointer::Hand : window::Pointer::Arrow);
}

void clickHelp(TForm1& form, window::MouseButton button, int x, int y) {
    bool left = button == window::MouseButton::Left;
    if (left && !form.mouse.Dragging && !pressScrollBar(form, x, y)) grabPage(form, helpPointOf(form, x, y));
    if (button != window::MouseButton::Right) return;
    form.browser.ListTop = 0;
    form.browser.ListCursor = 0;
    help::LeaveHelp(form);
}

}  // namespace shell
