#pragma once
// The program's one window and its event loop. Events reach the application as its own plain
// events (virtual-key codes, shift state, UTF-16 characters, client pixels) through a struct of
// handlers, all on the thread that runs the loop. Every handler call is guarded: an exception
// that escapes it ends only that handler and is reported by the error dialog (dialogs.h).
//
// A headless window (Options::headless, or PARLOMAT_HEADLESS=1) is on a driver of its own, without
// a display: it draws into a memory bitmap that tests read, and takes injected events.

#include "platform/canvas.h"
#include "platform/key_stroke.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace window {

using keys::KeyStroke;
using keys::ShiftState;

enum class MouseButton { Left, Right, Middle };
enum class Pointer { Arrow, Hand };
enum class TimerId { Timer1, Timer2 };

struct Handlers {
    std::function<void(int key, ShiftState shift)> keyDown;
    // The characters of a key stroke, between its key-down and key-up; only in text input mode.
    std::function<void(std::u16string_view characters)> text;
    std::function<void(int key, ShiftState shift)> keyUp;
    std::function<void(int x, int y, ShiftState shift)> mouseMove;
    std::function<void(MouseButton button, int x, int y, ShiftState shift)> mouseDown;
    std::function<void(MouseButton button, int x, int y, ShiftState shift)> mouseUp;
    std::function<void(int width, int height)> resize;  // the new client size
    std::function<void()> close;                        // the user asked to close the window
    std::function<void()> paint;                        // the window needs its picture again
    std::function<void()> timer1;
    std::function<void()> timer2;
    // Told the message of an unexpected error before the error dialog shows it (blind mode
    // speaks it).
    std::function<void(const std::string& message)> unexpectedError;
    // Another start of the program asked this one to come forward (see summon).
    std::function<void()> summoned;
    // Once a turn of the loop, after the events and timers that were due: the place for work
    // that follows whatever the handlers changed.
    std::function<void()> turnEnd;
    // Runs when the user chose to end the program in the error dialog; the loop then stops.
    // Without it the process ends at once with exit code 1.
    std::function<void()> endProcess;
};

struct Options {
    std::string caption;
    bool headless = false;
    int width = 870;  // the restored size; a window opens maximised
    int height = 700;
    // Headless only: false lets timers fire only through injectTimer, for tests that must not
    // see ticks of the clock.
    bool timersFollowClock = true;
    // A dialog of exactly width x height that cannot be resized or maximised, placed in the
    // middle of the desktop.
    bool fixedSize = false;
};

constexpr int MinimumWidth = 800;
constexpr int MinimumHeight = 700;
constexpr int Timer1Interval = 1000;
constexpr int Timer2Interval = 20;

// PARLOMAT_HEADLESS=1 in the environment.
bool headlessRequested();

struct WindowState;
struct WindowStateDeleter {
    void operator()(WindowState* state) const;
};
struct Window {
    std::unique_ptr<WindowState, WindowStateDeleter> state;
};

// A black, resizable window, maximised, at least MinimumWidth x MinimumHeight, with both timers
// enabled at their usual intervals; hidden until shown. nullopt when no display can be opened.
std::optional<Window> open(const Options& options);
void show(Window& window);
bool shown(const Window& window);

// The mouse pointer's shape over the window.
void setPointer(Window& window, Pointer pointer);
Pointer pointer(const Window& window);

void setCaption(Window& window, const std::string& utf8);
std::string caption(const Window& window);

struct Size {
    int width = 0;
    int height = 0;
};
Size clientSize(const Window& window);
void setClientSize(Window& window, int width, int height);

// Replaces the window's picture with bitmap, placed at the top-left corner, in one operation.
void present(Window& window, const canvas::Bitmap& bitmap);
// Puts bitmap onto the window's picture at (x, y), leaving the rest as it is; only that part of
// the window is drawn again.
void presentAt(Window& window, const canvas::Bitmap& bitmap, int x, int y);
// Puts only the given parts of bitmap (in its own pixels) onto the window, the bitmap placed at
// (x, y): for a painter that knows what it changed, and drew only that.
void presentParts(Window& window, const canvas::Bitmap& bitmap, int x, int y, const std::vector<canvas::Rect>& parts);

// Text input ("memo") mode: each key stroke gives key-down, then the characters the active
// layout produces, then key-up; Ctrl+V gives the clipboard's text as the stroke's characters.
void setTextInput(Window& window, bool enabled);
bool textInput(const Window& window);

// Lets a keyboard-layout layer produce the characters of each key stroke in text input mode
// instead of the desktop's text input (nullopt or an empty text: no characters, as for a dead
// key). An empty function gives the desktop's text input back.
using CharacterSource = std::function<std::optional<std::u16string>(const KeyStroke& stroke)>;
void setCharacterSource(Window& window, CharacterSource source);

// A timer restarts its interval when it is set or enabled. After a handler that blocked for
// several intervals it fires once, never a backlog of missed ticks. An interval of 0 stops it.
void setTimerInterval(Window& window, TimerId timer, int milliseconds);
void enableTimer(Window& window, TimerId timer, bool enabled);
bool timerEnabled(const Window& window, TimerId timer);

std::u16string clipboardText(const Window& window);
void setClipboardText(Window& window, std::u16string_view text);

// Handles every event that is waiting and every timer that is due, without waiting.
void processEvents(Window& window, const Handlers& handlers);
// Safe from any thread: the loop then calls handlers.summoned on its own thread, soon.
void summon(Window& window);
// Safe from any thread: the loop makes a turn soon (and so calls handlers.turnEnd).
void wake(Window& window);
// The id of the window on the X display; 0 for a headless window or another window system.
unsigned long nativeWindowId(const Window& window);
// The window comes to the front, restored when it was minimised.
void raise(Window& window);
// Whether a key press, a mouse click or a request to close is waiting to be handled, without
// handling anything: a long task can stop early and let the user's input come first.
bool inputWaiting(Window& window);
// Handles events as they come for the given time (or until quit).
void runFor(Window& window, const Handlers& handlers, std::chrono::milliseconds duration);
// Handles events until quit.
void run(Window& window, const Handlers& handlers);
void quit(Window& window);
bool quitRequested(const Window& window);

// Headless backend.
// The window's picture as presented so far.
const canvas::Bitmap& headlessScreen(const Window& window);
// While a handler is busy, the auto-repeats of a held key collapse into one key-down, as a
// desktop's message queue gives one message with a repeat count.
void injectKeyDown(Window& window, int key, ShiftState shift = {}, int usbUsage = 0, bool repeat = false);
void injectKeyUp(Window& window, int key, ShiftState shift = {});
// Characters from the desktop's text input.
void injectText(Window& window, std::u16string_view characters);
void injectMouseMove(Window& window, int x, int y, ShiftState shift = {});
void injectMouseDown(Window& window, MouseButton button, int x, int y, ShiftState shift = {});
void injectMouseUp(Window& window, MouseButton button, int x, int y, ShiftState shift = {});
// The user resized the window to this client size.
void injectResize(Window& window, int width, int height);
void injectClose(Window& window);
void injectPaint(Window& window);
// One tick of an enabled timer.
void injectTimer(Window& window, TimerId timer);

}  // namespace window
