#include "parlomat/shell/key_router.h"

#include "parlomat/shell/first_run.h"
#include "platform/keymap.h"
#include "parlomat/shell/main_menu.h"
#include "parlomat/shell/paint_screen.h"
#include "parlomat/shell/pending_areas.h"
#include "parlomat/shell/start_up.h"

namespace shell {
namespace {

using namespace keymap;

bool at(const TForm1& form, int mode, int stage) {
    return form.ScreenMode == mode && form.ScreenStage == stage;
}

// The stages of a test kind; only the browser exists so far.
bool routeTestKind(TForm1& form, int key) {
    if (form.ScreenStage == StageOpen && HandlePendingAreaKey(form, key)) return true;
    if (form.ScreenStage == StageLoadError) form.ScreenStage = StageMenu;
    return false;
}

}  // namespace

void FormKeyDown(TForm1& form, int key) {
    if (key == VK_UP || key == VK_DOWN) form.ArrowIdleSeconds = 0;
    if (key == VK_F10 || key == VK_F11 || key == VK_F12) return;
    if (form.ScreenStage == StageMenu) {
        if (HandleMenuKey(form, key)) return;
        form.MenuIdleSeconds = 0;
    }
    if (at(form, ModeHelp, StageOpen) && HandlePendingAreaKey(form, key)) return;
    if (isTestKind(form.ScreenMode) && routeTestKind(form, key)) return;
    if (at(form, ModeCreateFile, StageOpen)) {
        HandlePendingAreaKey(form, key);
        PaintScreen(form);
        return;
    }
    if (at(form, ModeOptions, StageOpen) && HandlePendingAreaKey(form, key)) return;
    if (at(form, ModeBlindQuestion, StageOpen) && HandleBlindQuestionKey(form, key)) return;
    if (at(form, ModeLanguageChoice, StageOpen) && HandleLanguageChooserKey(form, key)) return;
    if (key == VK_F5) LoadPictures(form);
    PaintScreen(form);
}

}  // namespace shell
