// The mouse on the first-run question and the main menu.

#include "parlomat/editor/screens/new_file_screens.h"
#include "parlomat/options/screens/options_screen.h"
#include "parlomat/shell/first_run.h"
#include "parlomat/shell/main_menu.h"
#include "parlomat/shell/mouse_screens.h"
#include "parlomat/shell/mouse_zones.h"
#include "parlomat/shell/start_up.h"
#include "parlomat/testfiles/screens/browser_screen.h"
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
    // Mode and stage change before PaintScreen, so the picture it paints is the language list and
    // no longer the question.
    form.ScreenMode = ModeLanguageIntro;
    form.ScreenStage = StageOpen;
    form.run.CurrentRecord = 0;
    PaintScreen(form);
}

// On: exactly as Enter with blind mode on, the spoken instructions included.
void answerOn(TForm1& form) {
    form.run.CurrentRecord = 0;
    // Set before the Enter is passed on, because that key is to be handled with blind mode already
    // on.
    form.options.settings.BlindMode = true;
    PaintScreen(form);
    HandleBlindQuestionKey(form, keymap::VK_RETURN, {});
}

// A test kind's browser opens without its sound and speech.
void openEntry(TForm1& form, int mode) {
    form.ScreenMode = mode;
    form.ScreenStage = StageOpen;
    // Help, Exit and the test kinds return from their own lines, so the PaintScreen at the end
    // serves the modes left over, such as creating a file and the options.
    if (mode == ModeHelp) return OpenHelp(form);
    if (mode == ModeExit) return endProgram(form);
    if (mode == ModeEnglishNative) form.run.NativeEntry.clear();
    if (isTestKind(mode)) return testfiles::ShowBrowser(form);
    if (mode == ModeCreateFile) editor::OpenKindChooser(form);
    if (mode == ModeOptions) options::OpenOptions(form);
    PaintScreen(form);
}

}  // namespace

void hoverBlindQuestion(TForm1& form, int x, int y) {
    BlindBox box = boxUnder(form, x, y);
    if (box == BlindBox::None) return;
    bool on = box == BlindBox::On;
    // Moves inside the box that is already chosen stop here, so the answer is spoken once per
    // change and not on every mouse move.
    if (BlindMode(form) == on) return;
    form.options.settings.BlindMode = on;
    say(form, Voice::English1, on ? "Blind accessibility ON" : "Blind accessibility OFF");
    PaintScreen(form);
}

// Whichever button is pressed answers; a press outside both boxes does nothing.
void clickBlindQuestion(TForm1& form, window::MouseButton, int x, int y) {
    BlindBox box = boxUnder(form, x, y);
    if (box == BlindBox::Off) answerOff(form);
    if (box == BlindBox::On) answerOn(form);
}

// Off the entries the last highlight stays. In a picture 800 wide the entries start at x 200, so
// the point (300, 460) falls in Exit's band, which starts at y 450, and ScreenMode becomes
// ModeExit.
void hoverMainMenu(TForm1& form, int x, int y) {
    int mode = menuEntryAt(x, y, quarterWidth(form));
    if (mode < 0) return;
    bool changed = form.ScreenMode != mode;
    form.ScreenMode = mode;
    form.CursorColour = canvas::clWhite;
    if (changed) PaintScreen(form);
}

void clickMainMenu(TForm1& form, window::MouseButton button, int x, int y) {
    int mode = menuEntryAt(x, y, quarterWidth(form));
    if (button == window::MouseButton::Left && mode >= 0) openEntry(form, mode);
}

}  // namespace shell
