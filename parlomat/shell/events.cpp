#include "parlomat/shell/events.h"

#include "parlomat/editor/screens/memo_entry.h"
#include "parlomat/shell/braille_output.h"
#include "parlomat/shell/first_run.h"
#include "parlomat/shell/key_router.h"
#include "parlomat/shell/mouse.h"
#include "parlomat/shell/single_instance.h"
#include "parlomat/shell/size_rules.h"
#include "parlomat/shell/start_up.h"
#include "parlomat/shell/timers.h"
#include "parlomat/testruns/screens/native_run.h"

namespace shell {
namespace {

// Once speech has gone, the user hears it once, to the sound's end, and then sees it on every
// screen.
void tellSpeechLoss(TForm1& form) {
    if (form.speech.available || form.speechLossTold || window::quitRequested(*form.window)) return;
    form.speechLossTold = true;
    play(form, sound::SfxWrong, sound::PlaySync);
    PaintScreen(form);
}

// One event's handling: what it says waits until its picture is shown (PaintScreen sends it) or
// the turn ends; a handler that throws leaves its asked picture to the next turn.
struct SpeechAfterPicture {
    speech::Speech& speech;
    explicit SpeechAfterPicture(speech::Speech& s) : speech(s) { speech::holdRequests(speech, true); }
    ~SpeechAfterPicture() { speech::holdRequests(speech, false); }
    SpeechAfterPicture(const SpeechAfterPicture&) = delete;
    SpeechAfterPicture& operator=(const SpeechAfterPicture&) = delete;
};

// A handler's turn: the screen it asked for is drawn once at its end, then what it said is
// spoken, and after it a loss of speech is told.
template <typename Handler>
auto checkingSpeech(TForm1& form, Handler handler) {
    return [&form, handler](auto... args) {
        {
            SpeechAfterPicture turn(form.speech);
            handler(args...);
            showAskedPicture(form);
        }
        tellSpeechLoss(form);
    };
}

// While Memo1 has the focus, keys are its own; in the English-native test they answer.
void memoKeyDown(TForm1& form, int key, window::ShiftState shift) {
    if (form.ScreenMode == ModeEnglishNative) return testruns::NativeAnswerKey(form, key, shift);
    editor::Memo1KeyDown(form, key, shift);
}

void keyDown(TForm1& form, int key, window::ShiftState shift) {
    if (hasFocus(form.Memo1)) return memoKeyDown(form, key, shift);
    FormKeyDown(form, key, shift);
}

void keyUp(TForm1& form, int key, window::ShiftState shift) {
    if (hasFocus(form.Memo1)) editor::Memo1KeyUp(form, key, shift);
}

void text(TForm1& form, std::u16string_view characters) {
    if (hasFocus(form.Memo1)) editor::Memo1Text(form, characters);
}

}  // namespace

window::Handlers makeHandlers(TForm1& form) {
    window::Handlers h;
    h.keyDown = checkingSpeech(form, [&form](int key, window::ShiftState shift) { keyDown(form, key, shift); });
    h.keyUp = checkingSpeech(form, [&form](int key, window::ShiftState shift) { keyUp(form, key, shift); });
    h.text = checkingSpeech(form, [&form](std::u16string_view characters) { text(form, characters); });
    h.mouseMove = checkingSpeech(form, [&form](int x, int y, window::ShiftState shift) {
        FormMouseMove(form, x, y, shift);
    });
    h.mouseDown = checkingSpeech(form, [&form](window::MouseButton button, int x, int y, window::ShiftState shift) {
        FormMouseDown(form, button, x, y, shift);
    });
    h.mouseUp = checkingSpeech(form, [&form](window::MouseButton button, int x, int y, window::ShiftState shift) {
        FormMouseUp(form, button, x, y, shift);
    });
    h.resize = checkingSpeech(form, [&form](int width, int height) { FormResize(form, width, height); });
    h.paint = checkingSpeech(form, [&form] { FormPaint(form); });
    h.close = [&form] { FormClose(form); };
    h.timer1 = checkingSpeech(form, [&form] { Timer1Timer(form); });
    h.timer2 = [&form] { Timer2Timer(form); };
    h.unexpectedError = [&form](const std::string& message) {
        if (BlindMode(form)) say(form, Voice::English1, errorDialogSpoken(message));
    };
    h.summoned = checkingSpeech(form, [&form] { AnswerLaterCopy(form); });
    h.turnEnd = checkingSpeech(form, [&form] {
        FollowBraille(form);
        SpeakNextInstruction(form);
    });
    h.endProcess = [&form] { endProgram(form); };
    return h;
}

}  // namespace shell
