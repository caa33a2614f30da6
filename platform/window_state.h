#pragma once
// Inside the window layer: the state of one window, the events in its queue and the drivers
// that give it a place to be shown (SDL on a display, or headless in memory). Nothing above the
// platform layer includes this.

#include "platform/canvas_internal.h"
#include "platform/window.h"

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <optional>
#include <vector>

struct SDL_Window;
struct SDL_Cursor;
namespace x11_frame {
struct Frame;
}

namespace window {

using Clock = std::chrono::steady_clock;

enum class EventKind { KeyDown, KeyUp, Text, MouseMove, MouseDown, MouseUp, Resize, Close, Paint, Timer };

struct Event {
    EventKind kind = EventKind::Paint;
    KeyStroke stroke;  // keys; stroke.shift also for the mouse
    std::u16string text;
    int x = 0;  // mouse position, or the new client size
    int y = 0;
    MouseButton button = MouseButton::Left;
    TimerId timer = TimerId::Timer1;
};

struct Timer {
    int interval = 0;
    bool enabled = true;
    Clock::time_point due;
};

// A picture the window shows, as it was drawn: the next picture of the same bitmap at the same
// place is compared with it by its drawings, not by its pixels.
struct ShownPicture {
    canvas::Frame frame;
    canvas::Rect place;
};

struct SdlWindow {
    SDL_Window* window = nullptr;
    std::array<SDL_Cursor*, 2> cursors{};  // by Pointer, made when first asked for
    const void* shownOn = nullptr;          // the framebuffer the shown pictures are in
    // On X11 with the drawing layer's pixel layout the picture goes to the display without SDL's
    // framebuffer, whose every update waits for the server.
    x11_frame::Frame* frame = nullptr;
    // On X11 the loop waits on the display's connection itself, and another thread's wake on an
    // eventfd; elsewhere SDL waits.
    void* xDisplay = nullptr;  // the Xlib Display
    int displayFd = -1;
    int wakeFd = -1;
    Clock::time_point lastRead;  // when SDL last read the display
};

struct WindowState;

// What a window is on: the event loop and the calls of window.h go through these, whatever the
// window is shown on.
struct Driver {
    bool headless = false;
    bool (*open)(WindowState& state, const Options& options);
    void (*close)(WindowState& state);
    void (*show)(WindowState& state);
    void (*setPointer)(WindowState& state, Pointer pointer);
    void (*setCaption)(WindowState& state, const std::string& utf8);
    Size (*clientSize)(const WindowState& state);
    // Asks for a new client size; the change comes back as a resize event.
    void (*setClientSize)(WindowState& state, int width, int height);
    // The window has taken a new client size (a resize event follows).
    void (*takeSize)(WindowState& state, Size size);
    // Shows those parts of bitmap that changed, placed at (x, y), in one operation; only the
    // parts given (in the bitmap's pixels), when there are any.
    void (*present)(WindowState& state, const canvas::Bitmap& bitmap, int x, int y,
                    const std::vector<canvas::Rect>* parts);
    void (*updateTextInput)(const WindowState& state);
    std::u16string (*clipboardText)(const WindowState& state);
    void (*setClipboardText)(WindowState& state, std::u16string_view text);
    // Waits at most timeout for an event, then moves every waiting event into the queue.
    void (*collect)(WindowState& state, std::chrono::milliseconds timeout);
    // Ends a wait of collect from another thread.
    void (*wake)(WindowState& state);
    void (*raise)(WindowState& state);
    // The id of the window on the X display; 0 for another window system or none.
    unsigned long (*nativeWindowId)(const WindowState& state);
};

struct WindowState {
    const Driver* driver = nullptr;
    bool timersFollowClock = true;
    bool quit = false;
    bool textInput = false;
    bool answeringUser = false;  // a key or the mouse is being handled: what it draws is shown at once
    std::atomic<bool> summoned{false};  // set by summon from any thread
    CharacterSource characterSource;
    std::array<Timer, 2> timers;
    std::deque<Event> queue;
    std::string caption;
    bool shown = false;
    Pointer pointer = Pointer::Arrow;
    // Headless: the window itself.
    Size size;
    canvas::Bitmap screen;
    std::u16string clipboard;
    // Headless: the dialogs shown (dialogs.h) and the answer the error dialog gets.
    std::vector<std::string> dialogTexts;
    bool errorDialogGoesOn = true;
    int tryAgainAnswers = 0;
    SdlWindow sdl;
    // What the window shows: the picture at its top-left corner, the smaller ones shown over it
    // since, and the parts of the first that those cover.
    std::optional<ShownPicture> base;
    Size baseSize;
    std::vector<ShownPicture> overlays;
    std::vector<canvas::Rect> covered;
};

// The parts of the window (in its own pixels) that showing `bitmap` at (x, y) changes; the
// picture is then taken to be shown.
std::vector<canvas::Rect> changedParts(WindowState& state, const canvas::Bitmap& bitmap, int x, int y, Size window);
// The same when the painter names the parts it drew (nullptr: it does not, and they are found).
std::vector<canvas::Rect> partsToShow(WindowState& state, const canvas::Bitmap& bitmap, int x, int y, Size window,
                                      const std::vector<canvas::Rect>* drawn);

// Puts an event at the end of the queue; an auto-repeat right behind another of the same key is
// dropped, since that key-down is still waiting.
void enqueue(WindowState& state, Event event);

namespace sdl {
extern const Driver driver;
}
namespace headless {
extern const Driver driver;
}
}  // namespace window
