#pragma once
// The help screen: one long illustrated document. Blind users step through its eight pages with
// Up and Down and hear each; sighted users scroll it with ScrollBar1. Enter on the voices page or
// the last page opens its web address; Escape returns to the main menu and ends the music. Each
// move is a function of its own, so the mouse can make the same moves.

#include "parlomat/help/rules/help_pages.h"
#include "parlomat/ui/form.h"

namespace help {

// Never consumes the key: the router repaints after every key.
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

}  // namespace help
