// The window driver of a display, through SDL2: SDL events become the application's own events here.

#include "platform/window_state.h"

#include "platform/canvas_internal.h"
#include "platform/codepage.h"
#include "platform/keymap.h"
#include "platform/x11_frame.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace window::sdl {
namespace {

ShiftState shiftOf(Uint16 mod) {
    ShiftState shift;
    shift.shift = mod & KMOD_SHIFT;
    shift.ctrl = mod & KMOD_CTRL;
    shift.alt = mod & KMOD_ALT;
    shift.rightAlt = mod & (KMOD_RALT | KMOD_MODE);
    shift.capsLock = mod & KMOD_CAPS;
    shift.numLock = mod & KMOD_NUM;
    return shift;
}

bool keyEvent(const SDL_KeyboardEvent& key, Event& e) {
    e.kind = key.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
    e.stroke.usbUsage = key.keysym.scancode;
    e.stroke.shift = shiftOf(key.keysym.mod);
    e.stroke.key = keymap::virtualKey(key.keysym.scancode, e.stroke.shift.numLock);
    e.stroke.repeat = key.repeat != 0;
    return e.stroke.key != 0;
}

bool mouseButtonEvent(const SDL_MouseButtonEvent& button, Event& e) {
    e.kind = button.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp;
    e.x = button.x;
    e.y = button.y;
    e.stroke.shift = shiftOf(static_cast<Uint16>(SDL_GetModState()));
    if (button.button == SDL_BUTTON_LEFT) e.button = MouseButton::Left;
    else if (button.button == SDL_BUTTON_RIGHT) e.button = MouseButton::Right;
    else if (button.button == SDL_BUTTON_MIDDLE) e.button = MouseButton::Middle;
    else return false;
    return true;
}

bool windowEvent(const SDL_WindowEvent& window, Event& e) {
    if (window.event == SDL_WINDOWEVENT_EXPOSED) {
        e.kind = EventKind::Paint;
        return true;
    }
    if (window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
    e.kind = EventKind::Resize;
    e.x = window.data1;
    e.y = window.data2;
    return true;
}

// False for SDL events the application has no use for.
bool translate(const SDL_Event& sdl, Event& e) {
    switch (sdl.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return keyEvent(sdl.key, e);
    case SDL_TEXTINPUT:
        e.kind = EventKind::Text;
        e.text = codepage::utf8ToUtf16(sdl.text.text);
        return true;
    case SDL_MOUSEMOTION:
        e.kind = EventKind::MouseMove;
        e.x = sdl.motion.x;
        e.y = sdl.motion.y;
        e.stroke.shift = shiftOf(static_cast<Uint16>(SDL_GetModState()));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return mouseButtonEvent(sdl.button, e);
    case SDL_WINDOWEVENT: return windowEvent(sdl.window, e);
    case SDL_QUIT: e.kind = EventKind::Close; return true;
    default: return false;
    }
}

void take(WindowState& state, const SDL_Event& sdl) {
    // A window uncovered has lost its picture on the display, though the framebuffer still has it.
    if (sdl.type == SDL_WINDOWEVENT && sdl.window.event == SDL_WINDOWEVENT_EXPOSED) {
        if (state.sdl.frame) x11_frame::putAll(*state.sdl.frame);
        else SDL_UpdateWindowSurface(state.sdl.window);
    }
    Event e;
    if (translate(sdl, e)) enqueue(state, std::move(e));
}

// The window's own framebuffer, of the client's size; SDL makes a new one after a resize.
SDL_Surface* framebuffer(SdlWindow& w) {
    return SDL_GetWindowSurface(w.window);
}

bool sameLayout(const SDL_Surface* surface) {
    Uint32 format = surface->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

// The bitmap's pixels, placed at (x, y) in the window, as the window's pixel at a part's top left.
struct Source {
    const unsigned char* pixels;
    int stride;
    int x, y;

    const unsigned char* at(const canvas::Rect& part) const {
        return pixels + static_cast<std::ptrdiff_t>(part.top - y) * stride + (part.left - x) * 4;
    }
};

Source sourceOf(const canvas::Bitmap& bitmap, int x, int y) {
    cairo_surface_t* image = canvas::imageOf(bitmap);
    cairo_surface_flush(image);
    return {cairo_image_surface_get_data(image), cairo_image_surface_get_stride(image), x, y};
}

// Copies the parts (in the window's pixels) from the bitmap placed at (x, y) into a picture of
// the drawing layer's layout.
void copyParts(const canvas::Bitmap& bitmap, int x, int y, const std::vector<canvas::Rect>& parts, unsigned char* target,
               int targetStride) {
    Source source = sourceOf(bitmap, x, y);
    for (const canvas::Rect& part : parts) {
        const unsigned char* from = source.at(part);
        unsigned char* to = target + static_cast<std::ptrdiff_t>(part.top) * targetStride + part.left * 4;
        for (int row = part.top; row < part.bottom; ++row, from += source.stride, to += targetStride)
            std::memcpy(to, from, static_cast<std::size_t>(part.right - part.left) * 4);
    }
}

// Copies the parts from the bitmap (placed at x, y) into the framebuffer and sends them to the X
// server in one request; the rest of the framebuffer still holds the picture shown before.
void showParts(SdlWindow& w, SDL_Surface* surface, const canvas::Bitmap& bitmap, int x, int y,
               const std::vector<canvas::Rect>& parts) {
    std::vector<SDL_Rect> rects;
    if (sameLayout(surface)) {
        copyParts(bitmap, x, y, parts, static_cast<unsigned char*>(surface->pixels), surface->pitch);
    } else {
        Source source = sourceOf(bitmap, x, y);
        for (const canvas::Rect& part : parts)
            SDL_ConvertPixels(part.right - part.left, part.bottom - part.top, SDL_PIXELFORMAT_ARGB8888, source.at(part),
                              source.stride, surface->format->format,
                              static_cast<unsigned char*>(surface->pixels) + static_cast<std::ptrdiff_t>(part.top) * surface->pitch +
                                  part.left * surface->format->BytesPerPixel,
                              surface->pitch);
    }
    for (const canvas::Rect& part : parts)
        rects.push_back({part.left, part.top, part.right - part.left, part.bottom - part.top});
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(w.window, rects.data(), static_cast<int>(rects.size()));
}

SDL_Window* createFixedSize(const Options& options) {
    SDL_Window* window = SDL_CreateWindow(options.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, SDL_WINDOW_HIDDEN);
    if (!window) return nullptr;
    SDL_SetWindowMinimumSize(window, options.width, options.height);
    SDL_SetWindowMaximumSize(window, options.width, options.height);
    return window;
}

// Without a window manager "maximised" means nothing, so the window starts as large as the
// desktop's usable area; a window manager then maximises it as usual.
SDL_Window* createMaximised(const Options& options) {
    SDL_Rect usable{0, 0, options.width, options.height};
    SDL_GetDisplayUsableBounds(0, &usable);
    SDL_Window* window = SDL_CreateWindow(options.caption.c_str(), usable.x, usable.y,
                                          std::max(usable.w, MinimumWidth), std::max(usable.h, MinimumHeight),
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_HIDDEN);
    if (window) SDL_SetWindowMinimumSize(window, MinimumWidth, MinimumHeight);
    return window;
}

void close(WindowState& state);
void updateTextInput(const WindowState& state);
unsigned long nativeWindowId(const WindowState& state);

// The display's connection, for the loop's own wait; without X11 SDL's wait is used.
void prepareOwnWait(SdlWindow& w) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(w.window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) return;
    w.xDisplay = info.info.x11.display;
    w.displayFd = ConnectionNumber(info.info.x11.display);
    w.wakeFd = wakeFd;
}

bool open(WindowState& state, const Options& options) {
    // Without a display SDL would fall back to a driver that shows nothing, and the program would
    // run unseen; only the drivers of real displays are tried, unless SDL_VIDEODRIVER says more.
    // Wayland only where a compositor is named: its library complains on stderr otherwise.
    bool wayland = std::getenv("WAYLAND_DISPLAY") != nullptr;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, wayland ? "x11,wayland,KMSDRM" : "x11,KMSDRM", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SdlWindow& w = state.sdl;
    // The framebuffer in memory: every frame is a picture drawn by the program, and a GL driver
    // would cost tens of megabytes for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The window is shown before the program first speaks, and events wait while it speaks: a
    // click that came with the window's focus is handled as a click, not dropped as the one that
    // only gave the focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    w.window = options.fixedSize ? createFixedSize(options) : createMaximised(options);
    if (w.window) prepareOwnWait(w);
    if (w.xDisplay) w.frame = x11_frame::open(w.xDisplay, nativeWindowId(state));
    if (!w.window || (!w.frame && !framebuffer(w))) {
        close(state);
        return false;
    }
    updateTextInput(state);
    return true;
}

void show(WindowState& state) {
    SDL_ShowWindow(state.sdl.window);
}

void setPointer(WindowState& state, Pointer pointer) {
    SdlWindow& w = state.sdl;
    SDL_Cursor*& cursor = w.cursors[static_cast<std::size_t>(pointer)];
    if (!cursor)
        cursor = SDL_CreateSystemCursor(pointer == Pointer::Hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    if (cursor) SDL_SetCursor(cursor);
}

void close(WindowState& state) {
    SdlWindow& w = state.sdl;
    for (SDL_Cursor* cursor : w.cursors)
        if (cursor) SDL_FreeCursor(cursor);
    x11_frame::close(w.frame);
    if (w.window) SDL_DestroyWindow(w.window);
    if (w.wakeFd >= 0) ::close(w.wakeFd);
    w = SdlWindow{};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void setCaption(WindowState& state, const std::string& utf8) {
    SDL_SetWindowTitle(state.sdl.window, utf8.c_str());
}

Size clientSize(const WindowState& state) {
    Size size;
    SDL_GetWindowSize(state.sdl.window, &size.width, &size.height);
    return size;
}

void setClientSize(WindowState& state, int width, int height) {
    SDL_SetWindowSize(state.sdl.window, width, height);
}

// A new picture of the window (after a resize) has lost what was shown: it is then sent whole.
void forgetShown(WindowState& state) {
    state.base.reset();
    state.overlays.clear();
    state.covered.clear();
}

void presentOnFrame(WindowState& state, const canvas::Bitmap& bitmap, int x, int y, const std::vector<canvas::Rect>* parts) {
    x11_frame::Frame& frame = *state.sdl.frame;
    Size size = clientSize(state);
    if (x11_frame::fit(frame, size.width, size.height)) {
        forgetShown(state);
        parts = nullptr;
    }
    unsigned char* pixels = x11_frame::pixels(frame);
    if (!pixels) return;
    std::vector<canvas::Rect> shown = partsToShow(state, bitmap, x, y, size, parts);
    copyParts(bitmap, x, y, shown, pixels, x11_frame::stride(frame));
    x11_frame::put(frame, shown, state.answeringUser);
}

// The parts of the bitmap that changed (or those given) go onto the window where it covers it, in
// one operation.
void present(WindowState& state, const canvas::Bitmap& bitmap, int x, int y, const std::vector<canvas::Rect>* parts) {
    SdlWindow& w = state.sdl;
    if (w.frame) return presentOnFrame(state, bitmap, x, y, parts);
    SDL_Surface* surface = framebuffer(w);
    if (!surface) return;
    if (surface != w.shownOn) {
        forgetShown(state);
        w.shownOn = surface;
        parts = nullptr;
    }
    showParts(w, surface, bitmap, x, y, partsToShow(state, bitmap, x, y, {surface->w, surface->h}, parts));
}

void updateTextInput(const WindowState& state) {
    if (state.textInput && !state.characterSource)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

std::u16string clipboardText(const WindowState&) {
    char* text = SDL_GetClipboardText();
    std::u16string wide = text ? codepage::utf8ToUtf16(text) : std::u16string();
    SDL_free(text);
    return wide;
}

void setClipboardText(WindowState&, std::u16string_view text) {
    SDL_SetClipboardText(codepage::utf16ToUtf8(text).c_str());
}

void wake(WindowState& state) {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
    if (state.sdl.wakeFd >= 0) eventfd_write(state.sdl.wakeFd, 1);
}

void raise(WindowState& state) {
    if (SDL_GetWindowFlags(state.sdl.window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(state.sdl.window);
    SDL_RaiseWindow(state.sdl.window);
}

unsigned long nativeWindowId(const WindowState& state) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(state.sdl.window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return static_cast<unsigned long>(info.info.x11.window);
}

// SDL keeps house when it reads the display (the screen saver, among others): it does so at least
// this often, even when nothing comes.
constexpr auto MostTimeUnread = std::chrono::seconds(1);

// Whether anything waits to be taken: in SDL's queue, or read or readable by Xlib (its requests
// go out first, so nothing asked for is held back while the loop sleeps).
bool somethingWaits(const SdlWindow& w) {
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) ||
           XEventsQueued(static_cast<Display*>(w.xDisplay), QueuedAfterFlush) > 0;
}

// Sleeps until the display sends something, another thread wakes the loop or the time is up;
// true when the display sent something.
bool waitForDisplay(SdlWindow& w, std::chrono::milliseconds timeout) {
    pollfd watched[2] = {{w.displayFd, POLLIN, 0}, {w.wakeFd, POLLIN, 0}};
    int ready = ::poll(watched, 2, static_cast<int>(timeout.count()));
    if (ready < 0 && errno != EINTR) return true;
    eventfd_t woken = 0;
    if (watched[1].revents) eventfd_read(w.wakeFd, &woken);
    return watched[0].revents != 0;
}

// SDL is asked to read the display only when something came: reading costs it a dozen calls into
// the kernel, and the menu's title wakes the loop 50 times a second. Its own wait would also send
// itself a message through the display for every event it queues.
void collectOwnWait(SdlWindow& w, std::chrono::milliseconds timeout) {
    bool read = somethingWaits(w);
    if (!read && timeout.count() > 0) read = waitForDisplay(w, timeout) || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (!read) read = Clock::now() - w.lastRead >= MostTimeUnread;
    if (!read) return;
    SDL_PumpEvents();
    w.lastRead = Clock::now();
}

// The wait reads the display's events once; so does a look without waiting. What SDL then holds is
// taken without asking the display again for each event.
void collect(WindowState& state, std::chrono::milliseconds timeout) {
    SDL_Event sdl;
    if (state.sdl.displayFd >= 0)
        collectOwnWait(state.sdl, timeout);
    else if (timeout.count() <= 0)
        SDL_PumpEvents();
    else if (SDL_WaitEventTimeout(&sdl, static_cast<int>(timeout.count())))
        take(state, sdl);
    while (SDL_PeepEvents(&sdl, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) take(state, sdl);
}

// The window system tells the new size itself.
void takeSize(WindowState&, Size) {}

}  // namespace

const Driver driver{.headless = false,
                    .open = open,
                    .close = close,
                    .show = show,
                    .setPointer = setPointer,
                    .setCaption = setCaption,
                    .clientSize = clientSize,
                    .setClientSize = setClientSize,
                    .takeSize = takeSize,
                    .present = present,
                    .updateTextInput = updateTextInput,
                    .clipboardText = clipboardText,
                    .setClipboardText = setClipboardText,
                    .collect = collect,
                    .wake = wake,
                    .raise = raise,
                    .nativeWindowId = nativeWindowId};

}  // namespace window::sdl
