// The headless window driver: a window without a display, a memory bitmap that tests read as its
// screen. Its events are only the injected ones (window.h), and like a window system it keeps to
// the minimum size.

#include "platform/window_state.h"

#include <algorithm>
#include <thread>

namespace window::headless {
namespace {

bool open(WindowState& state, const Options& options) {
    state.size = options.fixedSize ? Size{options.width, options.height}
                                   : Size{std::max(options.width, MinimumWidth), std::max(options.height, MinimumHeight)};
    state.screen = canvas::makeBitmap(state.size.width, state.size.height);
    return true;
}

void nothing(WindowState&) {}
void keepPointer(WindowState&, Pointer) {}
void keepCaption(WindowState&, const std::string&) {}
void noTextInput(const WindowState&) {}

Size clientSize(const WindowState& state) {
    return state.size;
}

// The new size at once, as a window manager would, keeping what was on the screen in its
// top-left corner.
void takeSize(WindowState& state, Size size) {
    state.size = size;
    canvas::Bitmap screen = canvas::makeBitmap(size.width, size.height);
    canvas::draw(screen, 0, 0, state.screen);
    state.screen = std::move(screen);
}

void setClientSize(WindowState& state, int width, int height) {
    Size size{std::max(width, MinimumWidth), std::max(height, MinimumHeight)};
    if (size.width == state.size.width && size.height == state.size.height) return;
    takeSize(state, size);
    Event e;
    e.kind = EventKind::Resize;
    e.x = size.width;
    e.y = size.height;
    enqueue(state, std::move(e));
}

void present(WindowState& state, const canvas::Bitmap& bitmap, int x, int y, const std::vector<canvas::Rect>* parts) {
    for (const canvas::Rect& part : partsToShow(state, bitmap, x, y, state.size, parts))
        canvas::copyPart(state.screen, x, y, bitmap, {part.left - x, part.top - y, part.right - x, part.bottom - y});
}

std::u16string clipboardText(const WindowState& state) {
    return state.clipboard;
}

void setClipboardText(WindowState& state, std::u16string_view text) {
    state.clipboard = text;
}

unsigned long noWindowId(const WindowState&) {
    return 0;
}

// Only injected events come, and those are in the queue already.
void collect(WindowState&, std::chrono::milliseconds timeout) {
    std::this_thread::sleep_for(timeout);
}

}  // namespace

const Driver driver{.headless = true,
                    .open = open,
                    .close = nothing,
                    .show = nothing,
                    .setPointer = keepPointer,
                    .setCaption = keepCaption,
                    .clientSize = clientSize,
                    .setClientSize = setClientSize,
                    .takeSize = takeSize,
                    .present = present,
                    .updateTextInput = noTextInput,
                    .clipboardText = clipboardText,
                    .setClipboardText = setClipboardText,
                    .collect = collect,
                    .wake = nothing,
                    .raise = nothing,
                    .nativeWindowId = noWindowId};

}  // namespace window::headless
