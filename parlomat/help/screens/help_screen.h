#pragma once
// The help screen: one long illustrated document. Blind users step through its eight pages with
// Up and Down and hear each; sighted users scroll it with ScrollBar1. Enter on the voices page or
// the last page opens its web address; Escape returns to the main menu and ends the music. Each
// move is a function of its own, so the mouse can make the same moves.

#include "parlomat/help/rules/help_pages.h"
#include "parlomat/ui/form.h"
#include "parlomat/ui/menu_entry.h"
#include "parlomat/ui/screen_row.h"

#include <array>

namespace help {

// The main menu's way in: blind users start on the first page and hear it, sighted users scroll
// from where they were; the help's music plays.
void OpenHelp(ui::TForm1& form, ui::Opening how);

// Never consumes the key: the router repaints after every key. The scroll bar is there only
// with blind mode off, as it serves the mouse.
bool HandleHelpKey(ui::TForm1& form, int key, window::ShiftState shift);
void PaintHelp(ui::TForm1& form);
// The page's text.
ui::BrailleLine HelpBraille(const ui::TForm1& form);

// Says the current page's text.
void sayPage(ui::TForm1& form);
// Shows the page, and says it in blind mode.
void turnToPage(ui::TForm1& form, int page);
// Opens the address in the desktop's web browser; a failure is told.
void openLink(ui::TForm1& form, Link link);
// Back to the main menu with Help highlighted; the sound that follows ends the music.
void LeaveHelp(ui::TForm1& form);
// ScrollBar1 moved (by the mouse): the position within the bar's range, the document repainted.
void scrollTo(ui::TForm1& form, int position);

// The mouse: the page follows the pointer while the left button is held, a click on a link opens
// it, the scroll bar takes the presses on it, the right button goes back to the menu.
void HoverHelp(ui::TForm1& form, int x, int y);
void ClickHelp(ui::TForm1& form, window::MouseButton button, int x, int y);

// A window point on the help bitmap, which is stretched over the window.
struct HelpPoint {
    int hx;
    int hy;
};
HelpPoint helpPoint(int x, int y, int formWidth, int formHeight);
// The link at help x and document y.
Link helpLinkAt(int hx, int documentY);
// Where the drag began in the document, and the scroll position while the pointer is at hy.
int dragStartAt(int scrollPosition, int hy);
int dragPosition(int dragStart, int hy);

inline constexpr ui::MenuEntry HelpEntry{ui::ModeHelp, "Help ", 100, "Help ", "Help ", "Current selection. Help. ",
                                         OpenHelp};

// The hand over a link is the help's own pointer.
inline constexpr std::array HelpRows = {
    ui::ScreenRow{.mode = ui::ModeHelp, .stage = ui::StageOpen, .key = HandleHelpKey, .paint = PaintHelp,
                  .braille = HelpBraille, .hover = HoverHelp, .click = ClickHelp, .ownPointer = true},
};

}  // namespace help
