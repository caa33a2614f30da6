#include "parlomat/shell/timers.h"

#include "parlomat/shell/main_menu.h"
#include "parlomat/testfiles/screens/browser_screen.h"

namespace shell {
namespace {

bool isFirstRunScreen(int mode) {
    return mode == ModeBlindQuestion || mode == ModeLanguageChoice || mode == ModeLanguageIntro;
}

void blink(TForm1& form) {
    if (form.CaretPhase) {
        form.CaretPhase = false;
        form.CursorColour = canvas::clGray;
        return;
    }
    if (int tick = tickSound(form.ScreenMode, form.ScreenStage, BlindMode(form)))
        play(form, tick);
    form.CaretPhase = true;
    form.CursorColour = canvas::clWhite;
}

}  // namespace

int tickSound(int mode, int stage, bool blindMode) {
    if (isFirstRunScreen(mode)) return sound::SfxTickPrompt;
    if (!blindMode) return 0;
    if (stage == StageMenu) return sound::SfxTickPrompt;
    bool browsing = (isTestKind(mode) && stage == StageOpen) ||
                    (mode == ModeCreateFile && (stage == StageOpen || stage == StageRun));
    if (browsing) return sound::SfxTickBrowse;
    bool answering = (isTestKind(mode) && stage == StageRun) || (mode == ModeCreateFile && stage == StageEdit);
    return answering ? sound::SfxTickAnswer : 0;
}

void Timer1Timer(TForm1& form) {
    if (form.ScreenMode == ModeLanguageIntro) {
        ++form.firstRun.InstrCounter;
        if (form.firstRun.InstrCounter >= 2 && form.firstRun.InstrCounter < 1000) form.ScreenMode = ModeLanguageChoice;
    }
    ++form.MenuIdleSeconds;
    form.TickEnabled = true;
    ++form.ArrowIdleSeconds;
    testfiles::PreviewSpeech(form);
    if (form.TickEnabled) blink(form);
    PaintScreen(form);
}

void Timer2Timer(TForm1& form) {
    form.TitlePhase += 2;
    if (form.TitlePhase > 1000) form.TitlePhase = 0;
    if (form.ScreenStage == StageMenu && !form.PaintBusy) {
        form.TitleTick += 2;
        DrawTitle(form);
    }
}

}  // namespace shell
