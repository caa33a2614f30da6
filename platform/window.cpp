// The event loop and everything both drivers share: the queue of events, their delivery to the
// handlers, text input mode and the timers. What the window is shown on is the driver's part.

#include "platform/window_state.h"

#include "platform/dialogs.h"

#include <algorithm>
#include <cstdlib>

namespace window {
namespace {

constexpr int VK_V = 'V';

Timer& timerOf(WindowState& state, TimerId id) {
    return state.timers[static_cast<std::size_t>(id)];
}

void restart(Timer& timer) {
    timer.due = Clock::now() + std::chrono::milliseconds(timer.interval);
}

// An interval of 0 stops a timer even while it is enabled, so both conditions count wherever
// timers are looked at.
bool running(const Timer& timer) {
    return timer.enabled && timer.interval > 0;
}

void push(Window& window, Event event) {
    enqueue(*window.state, std::move(event));
}

bool isRepeatOf(const Event& e, int key) {
    return e.kind == EventKind::KeyDown && e.stroke.repeat && e.stroke.key == key;
}

// Runs one handler under the error dialog; when the user chooses to end the program, the
// process ends (or the caller's endProcess runs and the loop stops).
template <typename Call>
void guarded(Window& window, const Handlers& handlers, Call&& call) {
    if (dialogs::runGuarded(window, call, handlers.unexpectedError)) return;
    // _Exit leaves without running destructors or atexit handlers. A caller that sets endProcess
    // gets control back instead, and quit() then ends the loop after the current handler.
    if (!handlers.endProcess) std::_Exit(1);
    handlers.endProcess();
    quit(window);
}

template <typename Handler, typename... Args>
void deliver(Window& window, const Handlers& handlers, const Handler& handler, Args&&... args) {
    // Handlers are optional: an event whose handler is unset is taken from the queue and has no
    // further effect.
    if (handler) guarded(window, handlers, [&] { handler(args...); });
}

void deliverText(Window& window, const Handlers& handlers, const std::u16string& characters) {
    if (!characters.empty()) deliver(window, handlers, handlers.text, std::u16string_view(characters));
}

bool isPaste(const KeyStroke& stroke) {
    // Shift is not looked at, so Ctrl+Shift+V pastes too, while Ctrl+Alt+V goes on to the
    // character source like any other stroke.
    return stroke.key == VK_V && stroke.shift.ctrl && !stroke.shift.alt;
}

// In text input mode the characters of a stroke follow its key-down at once: the clipboard's
// text for Ctrl+V, else whatever the keyboard-layout layer produces (when it takes part).
void keyDown(Window& window, const Handlers& handlers, const KeyStroke& stroke) {
    deliver(window, handlers, handlers.keyDown, stroke.key, stroke.shift);
    WindowState& state = *window.state;
    // Read after the key-down handler has run, so a handler that switches text input on or off, or
    // quits, already decides about the characters of this same stroke.
    if (!state.textInput || state.quit) return;
    if (isPaste(stroke)) return deliverText(window, handlers, clipboardText(window));
    if (!state.characterSource) return;
    std::optional<std::u16string> characters;
    // The source runs under the error dialog like a handler. If it fails or takes no part in the
    // stroke, characters stays unset and no text is delivered.
    guarded(window, handlers, [&] { characters = state.characterSource(stroke); });
    if (characters) deliverText(window, handlers, *characters);
}

void desktopText(Window& window, const Handlers& handlers, const std::u16string& characters) {
    const WindowState& state = *window.state;
    // With a character source set, keyDown() has already delivered the characters of the stroke,
    // so the desktop's text is dropped here; otherwise a letter would arrive twice.
    if (state.textInput && !state.characterSource) deliverText(window, handlers, characters);
}

void timerTick(Window& window, const Handlers& handlers, TimerId id) {
    // Checked again at delivery, since a queued timer event may come up after its timer was
    // disabled or its interval set to 0.
    if (!running(timerOf(*window.state, id))) return;
    deliver(window, handlers, id == TimerId::Timer1 ? handlers.timer1 : handlers.timer2);
}

void dispatchKind(Window& window, const Handlers& handlers, const Event& e) {
    const ShiftState& shift = e.stroke.shift;
    switch (e.kind) {
    case EventKind::KeyDown: return keyDown(window, handlers, e.stroke);
    case EventKind::KeyUp: return deliver(window, handlers, handlers.keyUp, e.stroke.key, shift);
    case EventKind::Text: return desktopText(window, handlers, e.text);
    case EventKind::MouseMove: return deliver(window, handlers, handlers.mouseMove, e.x, e.y, shift);
    case EventKind::MouseDown: return deliver(window, handlers, handlers.mouseDown, e.button, e.x, e.y, shift);
    case EventKind::MouseUp: return deliver(window, handlers, handlers.mouseUp, e.button, e.x, e.y, shift);
    case EventKind::Resize: return deliver(window, handlers, handlers.resize, e.x, e.y);
    case EventKind::Close: return deliver(window, handlers, handlers.close);
    case EventKind::Paint: return deliver(window, handlers, handlers.paint);
    case EventKind::Timer: return timerTick(window, handlers, e.timer);
    }
}

// Tells input made by the user from events that come without it: resize, close, paint and timer
// events do not set answeringUser by themselves.
bool fromUser(EventKind kind) {
    return kind == EventKind::KeyDown || kind == EventKind::KeyUp || kind == EventKind::Text || kind == EventKind::MouseMove ||
           kind == EventKind::MouseDown || kind == EventKind::MouseUp;
}

void dispatch(Window& window, const Handlers& handlers, const Event& e) {
    WindowState& state = *window.state;
    bool answering = state.answeringUser;
    // A handler may process events itself and so end up here again. The flag then stays set for
    // whatever is dispatched inside a user's event, such as a timer tick during a key handler, and
    // the outer value is put back afterwards.
    state.answeringUser = answering || fromUser(e.kind);
    dispatchKind(window, handlers, e);
    state.answeringUser = answering;
}

void dispatchQueue(Window& window, const Handlers& handlers) {
    WindowState& state = *window.state;
    while (!state.queue.empty() && !state.quit) {
        // Taken off the queue before its handler runs, so a handler that calls processEvents()
        // does not get the same event again. Events added by handlers are delivered in this same
        // loop, and after quit() the rest stay undelivered.
        Event e = std::move(state.queue.front());
        state.queue.pop_front();
        dispatch(window, handlers, e);
    }
}

// A due timer fires once; its next tick comes one interval later, or one interval from now when
// that moment has passed already, so ticks missed during a long handler are skipped.
void fireDueTimers(Window& window, const Handlers& handlers) {
    WindowState& state = *window.state;
    // Without the clock, timers tick only through injectTimer(), so their timing is in the
    // caller's hands.
    if (!state.timersFollowClock) return;
    for (TimerId id : {TimerId::Timer1, TimerId::Timer2}) {
        Timer& timer = timerOf(state, id);
        // Read anew for each timer, because the first timer's handler may have taken a long time.
        Clock::time_point now = Clock::now();
        if (state.quit || !running(timer) || now < timer.due) continue;
        // Moved on before the tick, so that a handler that processes events does not fire the same
        // tick again. With an interval of 100 and a due time of 1000, a look at 1030 gives 1100
        // and keeps the rhythm; a look at 1250 finds 1100 already past and gives 1350.
        timer.due += std::chrono::milliseconds(timer.interval);
        if (timer.due <= now) timer.due = now + std::chrono::milliseconds(timer.interval);
        timerTick(window, handlers, id);
    }
}

// The earliest due time of the running timers, but no later than the limit. Timers that do not
// follow the clock never shorten the wait.
Clock::time_point nextTimerDue(const WindowState& state, Clock::time_point limit) {
    if (!state.timersFollowClock) return limit;
    for (const Timer& timer : state.timers)
        if (running(timer)) limit = std::min(limit, timer.due);
    return limit;
}

// Waits until an event comes, a timer is due or the limit is reached.
void waitForWork(Window& window, Clock::time_point limit) {
    WindowState& state = *window.state;
    // Events can already be queued, for instance by inputWaiting(), which collects without
    // delivering. Waiting for new ones would hold these up.
    if (!state.queue.empty()) return;
    // Rounded up, as 0.4 ms cut down to 0 would make the loop spin until the timer is due. A due
    // time already past gives a negative wait, which becomes 0 below.
    auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextTimerDue(state, limit) - Clock::now());
    state.driver->collect(state, std::max(wait, std::chrono::milliseconds(0)));
}

// The events collected so far, the timers that are due and the turn's end.
void handleCollected(Window& window, const Handlers& handlers) {
    // Reading and clearing are one step, so a summons that comes during the handler is kept for
    // the next turn. Several summonses before this point lead to one call.
    if (window.state->summoned.exchange(false)) deliver(window, handlers, handlers.summoned);
    dispatchQueue(window, handlers);
    fireDueTimers(window, handlers);
    if (!window.state->quit) deliver(window, handlers, handlers.turnEnd);
}

// The wait has collected the events: each turn looks at the display once.
void runUntil(Window& window, const Handlers& handlers, Clock::time_point limit) {
    // The limit is checked between turns only, so a long handler can run past it.
    while (!window.state->quit && Clock::now() < limit) {
        waitForWork(window, limit);
        handleCollected(window, handlers);
    }
}

Event keyEvent(EventKind kind, int key, ShiftState shift, int usbUsage) {
    Event e;
    e.kind = kind;
    e.stroke.key = key;
    e.stroke.shift = shift;
    e.stroke.usbUsage = usbUsage;
    return e;
}

Event mouseEvent(EventKind kind, MouseButton button, int x, int y, ShiftState shift) {
    Event e;
    e.kind = kind;
    e.button = button;
    e.x = x;
    e.y = y;
    e.stroke.shift = shift;
    return e;
}

Event plainEvent(EventKind kind) {
    Event e;
    e.kind = kind;
    return e;
}

// The size travels in x and y, which dispatchKind() hands to the resize handler as width and
// height.
Event sizeEvent(int width, int height) {
    Event e = plainEvent(EventKind::Resize);
    e.x = width;
    e.y = height;
    return e;
}

}  // namespace

// Drops a key repeat when the last queued event is a repeat of the same key, so holding a key
// during a slow handler builds no backlog. The first press is not a repeat and is kept: press,
// repeat, repeat of one key leaves press, repeat. Any other event in between lets the next repeat
// in again.
void enqueue(WindowState& state, Event event) {
    bool repeatBehindRepeat = event.kind == EventKind::KeyDown && event.stroke.repeat && !state.queue.empty() &&
                              isRepeatOf(state.queue.back(), event.stroke.key);
    if (!repeatBehindRepeat) state.queue.push_back(std::move(event));
}

// The driver closes first, while the state it works on still exists. This relies on open() setting
// the driver before anything can destroy the window.
void WindowStateDeleter::operator()(WindowState* state) const {
    state->driver->close(*state);
    delete state;
}

bool headlessRequested() {
    const char* value = std::getenv("PARLOMAT_HEADLESS");
    // Only the exact value "1" counts; "true" or an empty value leaves the choice to the options.
    return value && std::string_view(value) == "1";
}

std::optional<Window> open(const Options& options) {
    Window window{std::unique_ptr<WindowState, WindowStateDeleter>(new WindowState)};
    WindowState& state = *window.state;
    bool inMemory = options.headless || headlessRequested();
    state.driver = inMemory ? &headless::driver : &sdl::driver;
    // A window on a real display always runs its timers by the clock; one in memory does so only
    // on request.
    state.timersFollowClock = options.timersFollowClock || !inMemory;
    state.caption = options.caption;
    state.timers[0].interval = Timer1Interval;
    state.timers[1].interval = Timer2Interval;
    for (Timer& timer : state.timers) restart(timer);
    // On failure the window is destroyed on return, so the driver's close() also runs for a state
    // whose open() did not succeed and must cope with that.
    if (!state.driver->open(state, options)) return std::nullopt;
    return window;
}

void show(Window& window) {
    window.state->shown = true;
    window.state->driver->show(*window.state);
}

bool shown(const Window& window) {
    return window.state->shown;
}

void setPointer(Window& window, Pointer pointer) {
    window.state->pointer = pointer;
    window.state->driver->setPointer(*window.state, pointer);
}

Pointer pointer(const Window& window) {
    return window.state->pointer;
}

void setCaption(Window& window, const std::string& utf8) {
    window.state->caption = utf8;
    window.state->driver->setCaption(*window.state, utf8);
}

std::string caption(const Window& window) {
    return window.state->caption;
}

Size clientSize(const Window& window) {
    return window.state->driver->clientSize(*window.state);
}

void setClientSize(Window& window, int width, int height) {
    window.state->driver->setClientSize(*window.state, width, height);
}

void present(Window& window, const canvas::Bitmap& bitmap) {
    presentAt(window, bitmap, 0, 0);
}

void presentAt(Window& window, const canvas::Bitmap& bitmap, int x, int y) {
    window.state->driver->present(*window.state, bitmap, x, y, nullptr);
}

void presentParts(Window& window, const canvas::Bitmap& bitmap, int x, int y, const std::vector<canvas::Rect>& parts) {
    window.state->driver->present(*window.state, bitmap, x, y, &parts);
}

void setTextInput(Window& window, bool enabled) {
    window.state->textInput = enabled;
    // The driver is told after either setter, here and in setCharacterSource(), because the use of
    // the desktop's text depends on both the mode and the source.
    window.state->driver->updateTextInput(*window.state);
}

bool textInput(const Window& window) {
    return window.state->textInput;
}

void setCharacterSource(Window& window, CharacterSource source) {
    window.state->characterSource = std::move(source);
    window.state->driver->updateTextInput(*window.state);
}

void setTimerInterval(Window& window, TimerId id, int milliseconds) {
    Timer& timer = timerOf(*window.state, id);
    // Negative values become 0, which stops the timer. Any call starts the interval afresh from
    // now, even when the value is unchanged.
    timer.interval = std::max(milliseconds, 0);
    restart(timer);
}

void enableTimer(Window& window, TimerId id, bool enabled) {
    Timer& timer = timerOf(*window.state, id);
    // Only the change from off to on starts a new interval. Enabling a timer that is already on
    // keeps its due time, so repeated calls do not put off the tick.
    if (enabled && !timer.enabled) restart(timer);
    timer.enabled = enabled;
}

bool timerEnabled(const Window& window, TimerId id) {
    return window.state->timers[static_cast<std::size_t>(id)].enabled;
}

std::u16string clipboardText(const Window& window) {
    return window.state->driver->clipboardText(*window.state);
}

void setClipboardText(Window& window, std::u16string_view text) {
    window.state->driver->setClipboardText(*window.state, text);
}

// One turn of the loop without waiting: collects what is there, delivers it, fires due timers and
// ends the turn. A handler may call it during long work.
void processEvents(Window& window, const Handlers& handlers) {
    window.state->driver->collect(*window.state, std::chrono::milliseconds(0));
    handleCollected(window, handlers);
}

void summon(Window& window) {
    // Set before the wake, so that the loop finds the flag when it comes out of its wait.
    window.state->summoned = true;
    window.state->driver->wake(*window.state);
}

void wake(Window& window) {
    window.state->driver->wake(*window.state);
}

unsigned long nativeWindowId(const Window& window) {
    return window.state->driver->nativeWindowId(*window.state);
}

void raise(Window& window) {
    window.state->driver->raise(*window.state);
}

bool inputWaiting(Window& window) {
    WindowState& state = *window.state;
    // Collects without delivering: the events stay queued, in order, for the next turn. Key
    // releases, mouse moves, text and paints do not count as waiting input.
    state.driver->collect(state, std::chrono::milliseconds(0));
    return std::any_of(state.queue.begin(), state.queue.end(), [](const Event& e) {
        return e.kind == EventKind::KeyDown || e.kind == EventKind::MouseDown || e.kind == EventKind::Close;
    });
}

void runFor(Window& window, const Handlers& handlers, std::chrono::milliseconds duration) {
    runUntil(window, handlers, Clock::now() + duration);
}

void run(Window& window, const Handlers& handlers) {
    // A limit that is never reached, so only quit() ends the loop.
    runUntil(window, handlers, Clock::time_point::max());
}

void quit(Window& window) {
    // Only sets a flag: the handler under way finishes, then the loops stop before the next event
    // or timer.
    window.state->quit = true;
}

bool quitRequested(const Window& window) {
    return window.state->quit;
}

const canvas::Bitmap& headlessScreen(const Window& window) {
    return window.state->screen;
}

void injectKeyDown(Window& window, int key, ShiftState shift, int usbUsage, bool repeat) {
    Event e = keyEvent(EventKind::KeyDown, key, shift, usbUsage);
    e.stroke.repeat = repeat;
    push(window, std::move(e));
}

void injectKeyUp(Window& window, int key, ShiftState shift) {
    push(window, keyEvent(EventKind::KeyUp, key, shift, 0));
}

// Goes the way of the desktop's text, so it reaches the text handler only in text input mode and
// with no character source set.
void injectText(Window& window, std::u16string_view characters) {
    Event e = plainEvent(EventKind::Text);
    e.text = characters;
    push(window, std::move(e));
}

void injectMouseMove(Window& window, int x, int y, ShiftState shift) {
    // The button is a filler, as mouse moves are delivered without one.
    push(window, mouseEvent(EventKind::MouseMove, MouseButton::Left, x, y, shift));
}

void injectMouseDown(Window& window, MouseButton button, int x, int y, ShiftState shift) {
    push(window, mouseEvent(EventKind::MouseDown, button, x, y, shift));
}

void injectMouseUp(Window& window, MouseButton button, int x, int y, ShiftState shift) {
    push(window, mouseEvent(EventKind::MouseUp, button, x, y, shift));
}

void injectResize(Window& window, int width, int height) {
    // The driver takes the new size before the event is queued, so it already has it when the
    // resize handler runs.
    window.state->driver->takeSize(*window.state, {width, height});
    push(window, sizeEvent(width, height));
}

void injectClose(Window& window) {
    push(window, plainEvent(EventKind::Close));
}

void injectPaint(Window& window) {
    push(window, plainEvent(EventKind::Paint));
}

// Asks for one tick without touching the due time. It has no effect unless the timer is enabled
// with an interval above 0 when the event is delivered.
void injectTimer(Window& window, TimerId timer) {
    Event e = plainEvent(EventKind::Timer);
    e.timer = timer;
    push(window, std::move(e));
}

}  // namespace window
