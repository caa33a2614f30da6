/*
 * Shows message boxes through SDL and turns an exception that escapes a handler into a choice
 * between going on and ending. runGuarded catches the exception, takes its text, tells the hook
 * and then asks the user through showErrorDialog. For a headless window the text is added to the
 * window's state instead, and the answers come from values set there beforehand, so the callers
 * run the same way in both cases.
 */
#include "platform/dialogs.h"

#include "platform/window_state.h"

#include <SDL.h>

#include <exception>

namespace dialogs {
namespace {

// SDL hands back the id of the pressed button; both ids differ from the -1 that showBox uses for
// no answer.
constexpr int OkButton = 1;
constexpr int CancelButton = 2;

// Rethrowing is how the type behind an exception_ptr is found. The pointer must not be null;
// runGuarded fills it inside its catch block. The text is returned as a copy, so it outlives the
// exception.
std::string messageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error.";
    }
}

int showBox(window::WindowState& state, const char* title, const std::string& text,
            const SDL_MessageBoxButtonData* buttons, int buttonCount) {
    // The struct holds bare pointers, so title, text and buttons must last until
    // SDL_ShowMessageBox returns, which is after the user has answered.
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_ERROR;
    box.window = state.sdl.window;
    box.title = title;
    box.message = text.c_str();
    box.numbuttons = buttonCount;
    box.buttons = buttons;
    // Stays -1 if SDL reports no button. That matches neither id, so showErrorDialog goes on and
    // askTryAgain gives false.
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) return -1;
    return chosen;
}

// The dialog reports the error whatever happens here, so a failure of the hook itself is left
// out rather than shown as a second error.
void tell(const std::function<void(const std::string&)>& beforeDialog, const std::string& message) {
    // runGuarded's default hook is empty, and calling an empty std::function would throw.
    if (!beforeDialog) return;
    try {
        beforeDialog(message);
    } catch (...) {
    }
}

}  // namespace

std::string errorDialogText(std::string_view message) {
    std::string text(message);
    text += "\nPress OK to ignore and risk data corruption.";
    text += "\nPress Cancel to kill the program.";
    return text;
}

void showMessage(window::Window& window, const std::string& utf8) {
    window::WindowState& state = *window.state;
    if (state.driver->headless) {
        state.dialogTexts.push_back(utf8);
        return;
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, state.caption.c_str(), utf8.c_str(), state.sdl.window);
}

ErrorChoice showErrorDialog(window::Window& window, const std::string& message) {
    window::WindowState& state = *window.state;
    std::string text = errorDialogText(message);
    if (state.driver->headless) {
        // The recorded text includes the two instruction lines, as the real box would show it.
        state.dialogTexts.push_back(text);
        return state.errorDialogGoesOn ? ErrorChoice::GoOn : ErrorChoice::EndProgram;
    }
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, OkButton, "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, CancelButton, "Cancel"},
    };
    // A dialog that cannot be shown counts as OK: the program goes on as the user would mostly
    // choose, rather than ending unasked.
    return showBox(state, "Error", text, buttons, 2) == CancelButton ? ErrorChoice::EndProgram
                                                                      : ErrorChoice::GoOn;
}

bool askTryAgain(window::Window& window, const std::string& text) {
    window::WindowState& state = *window.state;
    if (state.driver->headless) {
        state.dialogTexts.push_back(text);
        // Tests before counting down: set to 2, the answers are true, true, then false, and false
        // from there on.
        return state.tryAgainAnswers-- > 0;
    }
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, OkButton, "Try again"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, CancelButton, "Go on"},
    };
    // A box that cannot be shown goes on: asking again could not be answered either.
    return showBox(state, "Error", text, buttons, 2) == OkButton;
}

// True means either that the handler finished or that the user chose to go on; the result does not
// tell which. Whatever the handler did before it threw stays done.
bool runGuarded(window::Window& window, const std::function<void()>& handler,
                const std::function<void(const std::string&)>& beforeDialog) {
    // Kept beyond the catch block, so that the hook and the dialog run after the exception has
    // been handled.
    std::exception_ptr error;
    try {
        handler();
        return true;
    } catch (...) {
        error = std::current_exception();
    }
    std::string message = messageOf(error);
    // The hook comes before the dialog, which blocks until it is answered, and gets the bare
    // message without the instructions.
    tell(beforeDialog, message);
    return showErrorDialog(window, message) == ErrorChoice::GoOn;
}

const std::vector<std::string>& shownDialogs(const window::Window& window) {
    // This is the live list, not a copy: later dialogs add to it.
    return window.state->dialogTexts;
}

void setErrorDialogAnswer(window::Window& window, ErrorChoice choice) {
    // Holds for every later error dialog until set again, unlike the try-again count, which is
    // used up.
    window.state->errorDialogGoesOn = choice == ErrorChoice::GoOn;
}

void setTryAgainAnswers(window::Window& window, int times) {
    window.state->tryAgainAnswers = times;
}

}  // namespace dialogs
