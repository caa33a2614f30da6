/*
 * Timer1Timer counts idle seconds, lets the current screen's row act, then blinks the cursor and
 * asks for a repaint. Through tickSound the same row decides which tick is heard. Timer2Timer
 * drives the title animation. All state lives in the form.
 */
#include "parlomat/shell/timers.h"

#include "parlomat/shell/main_menu.h"
#include "parlomat/shell/screen_table.h"

namespace shell {
namespace {

void blink(TForm1& form) {
    // The tick sounds only on the off-to-on half, so at most every second blink.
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
    const ScreenRow* row = screenRow(mode, stage);
    if (!row || (!blindMode && !row->tick.sighted)) return 0;
    return row->tick.sound;
}

void Timer1Timer(TForm1& form) {
    ++form.MenuIdleSeconds;
    // Set before everySecond runs, so that a row clearing it stops the blink and tick for this
    // second only.
    form.TickEnabled = true;
    ++form.ArrowIdleSeconds;
    const ScreenRow* row = screenRow(form.ScreenMode, form.ScreenStage);
    if (row && row->everySecond) row->everySecond(form);
    if (form.TickEnabled) blink(form);
    RepaintHighlight(form);  // on the menu the blink is all that changes
    askRepaint(form);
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
