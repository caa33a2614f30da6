#include "parlomat/shell/events.h"

#include "parlomat/shell/key_router.h"
#include "parlomat/shell/paint_screen.h"
#include "parlomat/shell/size_rules.h"
#include "parlomat/shell/start_up.h"
#include "parlomat/shell/timers.h"

namespace shell {
namespace {

// Once speech has gone, the user hears it once, to the sound's end, and sees it on every screen.
void tellSpeechLoss(TForm1& form) {
    if (form.speech.available || form.speechLossTold || window::quitRequested(*form.window)) return;
    form.speechLossTold = true;
    sound::playEffect(form.SoundStreams, sound::SfxWrong, sound::PlaySync);
    PaintScreen(form);
}

template <typename Handler>
auto then(TForm1& form, Handler handler) {
    return [&form, handler](auto... args) {
        handler(args...);
        tellSpeechLoss(form);
    };
}

}  // namespace

window::Handlers makeHandlers(TForm1& form) {
    window::Handlers h;
    h.keyDown = then(form, [&form](int key, window::ShiftState) { FormKeyDown(form, key); });
    h.resize = then(form, [&form](int width, int height) { FormResize(form, width, height); });
    h.paint = then(form, [&form] { FormPaint(form); });
    h.close = [&form] { FormClose(form); };
    h.timer1 = then(form, [&form] { Timer1Timer(form); });
    h.timer2 = [&form] { Timer2Timer(form); };
    h.unexpectedError = [&form](const std::string& message) {
        if (BlindMode(form)) sayE1(form, message);
    };
    h.endProcess = [&form] { endProgram(form); };
    return h;
}

}  // namespace shell
