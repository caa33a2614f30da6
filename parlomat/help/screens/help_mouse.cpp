// The mouse in help, and where the pointer is on the stretched help bitmap and its links.

#include "parlomat/help/screens/help_screen.h"
#include "parlomat/ui/pointer_zones.h"

#include <cmath>

namespace help {
namespace {

using ui::TForm1;
using ui::within;

HelpPoint helpPointOf(const TForm1& form, int x, int y) {
    return helpPoint(x, y, canvas::width(form.BackBuffer), canvas::height(form.BackBuffer));
}

Link linkUnder(const TForm1& form, HelpPoint point) {
    // The point is relative to the part shown, so the scrolled distance is added: at position 227
    // a pointer at hy 10 is at document y 2280, on the voices link.
    return helpLinkAt(point.hx, point.hy + form.ScrollBar1.Position * ScrollStep);
}

// A press on the scroll bar is the bar's own: its thumb jumps there and follows the pointer.
bool pressScrollBar(TForm1& form, int x, int y) {
    if (!ui::onScrollBar(form.ScrollBar1, x, y)) return false;
    form.mouse.DraggingBar = true;
    scrollTo(form, ui::scrollPositionAt(form.ScrollBar1, y));
    return true;
}

void grabPage(TForm1& form, HelpPoint point) {
    openLink(form, linkUnder(form, point));
    form.mouse.Dragging = true;
    form.mouse.DragStart = dragStartAt(form.ScrollBar1.Position, point.hy);
}

}  // namespace

void HoverHelp(TForm1& form, int x, int y) {
    // While the thumb is held the raw window y is used, as the bar is not part of the stretched
    // bitmap.
    if (form.mouse.DraggingBar) return scrollTo(form, ui::scrollPositionAt(form.ScrollBar1, y));
    HelpPoint point = helpPointOf(form, x, y);
    // The page is scrolled before the link is looked up, so the pointer's shape fits what is under
    // it after the move.
    if (form.mouse.Dragging) scrollTo(form, dragPosition(form.mouse.DragStart, point.hy));
    bool onLink = linkUnder(form, point) != Link::None;
    window::setPointer(*form.window, onLink ? window::Pointer::Hand : window::Pointer::Arrow);
}

void ClickHelp(TForm1& form, window::MouseButton button, int x, int y) {
    bool left = button == window::MouseButton::Left;
    // pressScrollBar acts as well as answers, so it has to come last in the condition: it runs
    // only for a left press with no drag going on, and a press it takes does not grab the page.
    if (left && !form.mouse.Dragging && !pressScrollBar(form, x, y)) grabPage(form, helpPointOf(form, x, y));
    if (button != window::MouseButton::Right) return;
    form.browser.ListTop = 0;
    form.browser.ListCursor = 0;
    LeaveHelp(form);
}

HelpPoint helpPoint(int x, int y, int formWidth, int formHeight) {
    if (formWidth <= 0 || formHeight <= 0) return {0, 0};
    // Multiplying first keeps the precision, and long long keeps the product from overflowing: x
    // 800 in a window 1600 wide gives 512.
    return {static_cast<int>(static_cast<long long>(x) * 1024 / formWidth),
            static_cast<int>(static_cast<long long>(y) * 768 / formHeight)};
}

Link helpLinkAt(int hx, int documentY) {
    if (within(hx, {190, 480}) && within(documentY, {3050, 3080})) return Link::About;
    if (within(hx, {25, 490}) && within(documentY, {2270, 2300})) return Link::Voices;
    return Link::None;
}

int dragStartAt(int scrollPosition, int hy) {
    // This sum stays fixed during a drag. Grabbed at position 45 and hy 300 it is 750; with the
    // pointer up at 280, dragPosition gives (750 - 280) / 10 = 47.
    return scrollPosition * ScrollStep + hy;
}

int dragPosition(int dragStart, int hy) {
    // To the nearest step, halves to the even one.
    return static_cast<int>(std::lrint((dragStart - hy) / static_cast<double>(ScrollStep)));
}

}  // namespace help
