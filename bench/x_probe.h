#pragma once
// Keys through XTest and changed pixels through the DAMAGE extension, as a user meets them: the
// benchmark presses a key on the X server, and the X server reports each rectangle it draws into
// a window. Only the libraries' run-time packages are needed: their few calls are declared here.

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

// A key pressed and released on the display, flushed at once.
void pressKey(Display* display, unsigned long keysym);

struct Drawn {
    Clock::time_point at;
    XRectangle area{};
};

// Every drawing into one window, as the X server reports it.
struct DamageWatch {
    Display* display = nullptr;
    int eventBase = 0;
    unsigned long damage = 0;
};

// False when the server has no DAMAGE extension.
bool watchDrawing(DamageWatch& watch, Display* display, Window window);
// Reports that waited so far are dropped.
void forgetDrawing(DamageWatch& watch);
// The first drawing that `counts` (all when empty), within the limit.
std::optional<Drawn> nextDrawing(DamageWatch& watch, std::chrono::milliseconds limit,
                                 const std::function<bool(const XRectangle&)>& counts = {});

// The first top-level window whose name is `name`, found with xdotool on the display; 0 if none.
Window windowNamed(const std::string& display, const std::string& name);

// A plain Xlib client on its own display: a window of the display's size that, for each key
// press, puts a picture of the band it was given with one XPutImage, as the simplest program
// would. It runs on a thread of its own until destroyed.
struct PlainClient;
PlainClient* startPlainClient(const std::string& display);
void setBand(PlainClient* client, XRectangle band);
Window windowOf(const PlainClient* client);
void stopPlainClient(PlainClient* client);

}  // namespace bench
