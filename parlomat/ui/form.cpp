#include "parlomat/ui/form.h"

#include "platform/dialogs.h"

namespace ui {
namespace {

constexpr std::string_view MessageKeys = "Press enter or escape to close this message. ";
constexpr std::string_view ErrorDialogKeys = "Press enter to go on, or escape to end the program. ";

std::string followedBy(std::string_view text, std::string_view more) {
    std::string joined(text);
    if (!joined.empty() && !joined.ends_with('.') && !joined.ends_with(' ')) joined += '.';
    if (!joined.empty() && !joined.ends_with(' ')) joined += ' ';
    return joined + std::string(more);
}

}  // namespace

void PaintScreen(TForm1& form) {
    if (form.paintScreen) form.paintScreen(form);
}

void speakEnglish(TForm1& form, std::string_view text) {
    speech::sayEnglish(form.speech, 1, text);
}

std::string errorDialogSpoken(std::string_view message) {
    return followedBy(message, ErrorDialogKeys);
}

void showSpokenMessage(TForm1& form, const std::string& text) {
    if (BlindMode(form)) speakEnglish(form, followedBy(text, MessageKeys));
    dialogs::showMessage(*form.window, text);
}

}  // namespace ui
