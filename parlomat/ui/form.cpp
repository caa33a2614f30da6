/*
 * Keeps picture, speech and sound in order for the form's handlers. askRepaint only sets a flag,
 * which PaintScreen clears; functions whose output must not come before the screen call
 * showAskedPicture first. Plain say does not, so its text can be requested before the picture is
 * drawn.
 */
#include "parlomat/ui/form.h"

#include "platform/dialogs.h"

namespace ui {
namespace {

constexpr std::string_view MessageKeys = "Press enter or escape to close this message. ";
constexpr std::string_view ErrorDialogKeys = "Press enter to go on, or escape to end the program. ";

std::string followedBy(std::string_view text, std::string_view more) {
    std::string joined(text);
    // "Saved" gets a full stop and a blank, "Saved." only the blank, and a text already ending in
    // a blank gets neither. An empty text leaves just `more`.
    if (!joined.empty() && !joined.ends_with('.') && !joined.ends_with(' ')) joined += '.';
    if (!joined.empty() && !joined.ends_with(' ')) joined += ' ';
    return joined + std::string(more);
}

}  // namespace

void PaintScreen(TForm1& form) {
    // Cleared before painting, so that a repaint asked for by the painter itself is not lost.
    form.repaintAsked = false;
    if (form.paintScreen) form.paintScreen(form);
}

void repaintOnly(TForm1& form, const canvas::Rect& part) {
    // Only records the part; the drawing still has to be asked for with askRepaint.
    form.ChangedParts.push_back(part);
}

void askRepaint(TForm1& form) {
    form.repaintAsked = true;
}

void showAskedPicture(TForm1& form) {
    if (form.repaintAsked) PaintScreen(form);
}

void say(TForm1& form, Voice voice, std::string_view text) {
    if (voice != Voice::Native) speech::say(form.speech, speech::voiceSlot(form.speech, voice).voiceIndex, text);
}

void say(TForm1& form, Voice voice, std::u16string_view text) {
    speech::sayWide(form.speech, speech::voiceSlot(form.speech, voice).voiceIndex, text);
}

void sayToEnd(TForm1& form, Voice voice, std::string_view text) {
    // The picture is brought up to date even when the text is then skipped as an 8-bit text in the
    // native voice.
    showAskedPicture(form);
    if (voice != Voice::Native) speech::sayToEnd(form.speech, speech::voiceSlot(form.speech, voice).voiceIndex, text);
}

void sayToEnd(TForm1& form, Voice voice, std::u16string_view text) {
    showAskedPicture(form);
    speech::sayWideToEnd(form.speech, speech::voiceSlot(form.speech, voice).voiceIndex, text);
}

void play(TForm1& form, int effect, int mode) {
    showAskedPicture(form);
    sound::playEffect(form.SoundStreams, effect, mode);
}

std::string errorDialogSpoken(std::string_view message) {
    return followedBy(message, ErrorDialogKeys);
}

void showSpokenMessage(TForm1& form, const std::string& text) {
    // The order matters because the box holds up the program: picture first, then the speech
    // request, then sending what is held. form.window must be set, since it is dereferenced for
    // the box.
    showAskedPicture(form);
    if (BlindMode(form)) say(form, Voice::English1, followedBy(text, MessageKeys));
    speech::sendHeldRequests(form.speech);  // heard before the box waits for the user
    dialogs::showMessage(*form.window, text);
}

}  // namespace ui
