#pragma once
// Each screen's part of the mouse: hovering (the pointer moved) and clicking (a button pressed),
// with the pointer in window pixels. The screen table's rows name them; the dispatcher in
// mouse.cpp picks the screen's row and keeps the mouse off in blind mode.

#include "parlomat/shell/shell_form.h"

namespace shell {

void hoverBlindQuestion(TForm1& form, int x, int y);
void clickBlindQuestion(TForm1& form, window::MouseButton button, int x, int y);

void hoverMainMenu(TForm1& form, int x, int y);
void clickMainMenu(TForm1& form, window::MouseButton button, int x, int y);

void hoverBrowser(TForm1& form, int x, int y);
void clickBrowser(TForm1& form, window::MouseButton button, int x, int y);

// The running test, its judged answer and the summary: the left button is Enter, the right one
// Escape, wherever the pointer is.
void clickAsKey(TForm1& form, window::MouseButton button, int x, int y);

void hoverKindChooser(TForm1& form, int x, int y);
void clickKindChooser(TForm1& form, window::MouseButton button, int x, int y);
void clickNameEntry(TForm1& form, window::MouseButton button, int x, int y);

void hoverOptions(TForm1& form, int x, int y);
void clickOptions(TForm1& form, window::MouseButton button, int x, int y);

void hoverHelp(TForm1& form, int x, int y);
void clickHelp(TForm1& form, window::MouseButton button, int x, int y);

// The key that a click stands for, handed to the current screen's own handler; the screen is
// repainted when the handler lets the key pass, as after a key.
void actAsKey(TForm1& form, int key);

}  // namespace shell
