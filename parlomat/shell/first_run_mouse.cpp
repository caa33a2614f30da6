// The mouse on the first run's blind-mode question, which works in blind mode too: hovering on a
// box says it, a click answers.

#include "parlomat/shell/first_run.h"
#include "parlomat/ui/pointer_zones.h"
#include "platform/keymap.h"

namespace shell {
namespace {

BlindBox boxUnder(const TForm1& form, int x, int y) {
    return blindBoxAt(x, y, halfWidth(form), quarterWidth(form));
}

// Off: the language list, which Timer1 makes answer keys about two seconds later.
void answerOff(TForm1& form) {
    form.options.settings.BlindMode = false;
    form.PaintBusy = true;
    form.ScreenMode = ModeLanguageIntro;
    form.ScreenStage = StageOpen;
    form.run.CurrentRecord = 0;
    askRepaint(form);
}

// On: exactly as Enter with blind mode on, the spoken instructions included.
void answerOn(TForm1& form) {
    form.run.CurrentRecord = 0;
    form.options.settings.BlindMode = true;
    askRepaint(form);
    HandleBlindQuestionKey(form, keymap::VK_RETURN, {});
}

}  // namespace

void HoverBlindQuestion(TForm1& form, int x, int y) {
    BlindBox box = boxUnder(form, x, y);
    if (box == BlindBox::None) return;
    bool on = box == BlindBox::On;
    if (BlindMode(form) == on) return;
    form.options.settings.BlindMode = on;
    say(form, Voice::English1, on ? "Blind accessibility ON" : "Blind accessibility OFF");
    askRepaint(form);
}

void ClickBlindQuestion(TForm1& form, window::MouseButton, int x, int y) {
    BlindBox box = boxUnder(form, x, y);
    if (box == BlindBox::Off) answerOff(form);
    if (box == BlindBox::On) answerOn(form);
}

BlindBox blindBoxAt(int x, int y, int cx, int qx) {
    constexpr Span BoxHeight{200, 350};
    if (!within(y, BoxHeight)) return BlindBox::None;
    if (within(x, {cx - qx - 100, cx - qx + 150})) return BlindBox::Off;
    if (within(x, {cx + qx - 100, cx + qx + 100})) return BlindBox::On;
    return BlindBox::None;
}

}  // namespace shell
