#pragma once
// Message boxes, and the dialog that reports an unexpected error: the error ends only the event
// handler that raised it, and the user chooses between going on and ending the program.

#include "platform/window.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dialogs {

enum class ErrorChoice { GoOn, EndProgram };  // the buttons OK and Cancel

// The error dialog's text: the message, then the two instructions on lines of their own.
std::string errorDialogText(std::string_view message);

// A message box with an OK button; returns when the user has closed it.
void showMessage(window::Window& window, const std::string& utf8);
ErrorChoice showErrorDialog(window::Window& window, const std::string& message);

// A box that asks whether to try a failed step again: Enter (its default button "Try again")
// true, Escape ("Go on") false. It never ends the program.
bool askTryAgain(window::Window& window, const std::string& text);

// Runs handler. An exception that escapes it is told to beforeDialog (when given) and shown in
// the error dialog. True to go on, false when the user chose to end the program.
bool runGuarded(window::Window& window, const std::function<void()>& handler,
                const std::function<void(const std::string&)>& beforeDialog = {});

// Headless windows show no dialog: they record each dialog's text and answer the error dialog
// with the choice set here (GoOn at first).
const std::vector<std::string>& shownDialogs(const window::Window& window);
void setErrorDialogAnswer(window::Window& window, ErrorChoice choice);
// The headless answer to the next askTryAgain boxes: "Try again" this many times, then "Go on".
void setTryAgainAnswers(window::Window& window, int times);

}  // namespace dialogs
