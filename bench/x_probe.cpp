/*
 * Presses keys on an X server and catches the drawing that follows, with the time at which it was
 * seen. watchDrawing has to succeed first, because it fills the DamageWatch through which the
 * other two read events. forgetDrawing then empties the queue before a press, so that nextDrawing
 * does not take an older picture for the answer. PlainClient is a window to watch: its own thread
 * answers a key press by putting a band of pixels, and setBand changes that band under the mutex
 * the thread draws under.
 */
#include "bench/x_probe.h"

#include <X11/Xutil.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <poll.h>
#include <thread>
#include <vector>

// libXtst and libXdamage, declared here so that no development package is needed.
extern "C" {
int XTestFakeKeyEvent(Display* display, unsigned int keycode, int isPress, unsigned long delay);
Bool XDamageQueryExtension(Display* display, int* eventBase, int* errorBase);
unsigned long XDamageCreate(Display* display, Drawable drawable, int level);
}

namespace bench {
namespace {

constexpr int DamageReportRawRectangles = 0;

// The layout of XDamageNotifyEvent.
struct DamageNotify {
    // nextDrawing reads an XEvent through this struct, so the order and types of the fields must
    // stay as the library lays them out.
    int type;
    unsigned long serial;
    Bool sendEvent;
    Display* display;
    Drawable drawable;
    unsigned long damage;
    int level;
    Bool more;
    Time timestamp;
    XRectangle area;
    XRectangle geometry;
};

// Looks into Xlib's queue before it sleeps: an event already read from the socket would not wake
// poll. True means that XNextEvent will not block.
bool waitForEvent(Display* display, Clock::time_point deadline) {
    if (XPending(display) > 0) return true;
    // The cast drops fractions, so with 0.4 ms left this is 0 and the wait is over; the 1 added
    // for poll makes up for the same loss in longer waits.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    ::poll(&fd, 1, static_cast<int>(left) + 1);
    // The socket may have become readable for something other than a whole event, so the queue
    // decides.
    return XPending(display) > 0;
}

}  // namespace

void pressKey(Display* display, unsigned long keysym) {
    KeyCode code = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, code, 1, 0);
    XTestFakeKeyEvent(display, code, 0, 0);
    XFlush(display);
}

bool watchDrawing(DamageWatch& watch, Display* display, Window window) {
    int errorBase = 0;
    watch.display = display;
    if (!XDamageQueryExtension(display, &watch.eventBase, &errorBase)) return false;
    watch.damage = XDamageCreate(display, window, DamageReportRawRectangles);
    // The round trip makes sure that the server has the damage object before the caller causes any
    // drawing.
    XSync(display, False);
    return true;
}

void forgetDrawing(DamageWatch& watch) {
    // The round trip brings reports the server has already sent into the queue, where the loop
    // below drops them; without it they could arrive after the loop.
    XSync(watch.display, False);
    XEvent event;
    while (XPending(watch.display) > 0) XNextEvent(watch.display, &event);
}

std::optional<Drawn> nextDrawing(DamageWatch& watch, std::chrono::milliseconds limit,
                                 const std::function<bool(const XRectangle&)>& counts) {
    // One deadline covers the whole search, so events that are passed over do not extend the
    // limit.
    auto deadline = Clock::now() + limit;
    while (waitForEvent(watch.display, deadline)) {
        XEvent event;
        XNextEvent(watch.display, &event);
        // The damage report is the extension's first event, so its type is the event base itself.
        if (event.type != watch.eventBase) continue;
        // Taken before the filter runs, so that the time spent in `counts` is not measured.
        auto at = Clock::now();
        const auto& notify = reinterpret_cast<const DamageNotify&>(event);
        if (!counts || counts(notify.area)) return Drawn{at, notify.area};
    }
    return std::nullopt;
}

Window windowNamed(const std::string& display, const std::string& name) {
    // With --sync xdotool waits until a matching window exists, so this call can block for as long
    // as none appears.
    std::string command = "DISPLAY=" + display + " xdotool search --sync --name '^" + name + "' 2>/dev/null";
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return 0;
    unsigned long id = 0;
    // The first number printed is taken; output without one gives 0, the value for no window.
    if (std::fscanf(out, "%lu", &id) != 1) id = 0;
    ::pclose(out);
    return id;
}

// After the start the loop thread does the talking on `display`; other threads change `band` under
// `lock` and end the loop through `running`.
struct PlainClient {
    Display* display = nullptr;
    Window window = 0;
    std::atomic<bool> running{true};
    std::mutex lock;
    XRectangle band{0, 0, 1, 1};
    std::vector<char> pixels;
    std::thread loop;
    unsigned long colour = 0x202020;

    // Each key press draws the band in the next shade, so that every picture changes pixels.
    void putBand() {
        std::lock_guard guard(lock);
        // The XOR switches between two shades, 0x202020 and 0x2F2F2F, so two pictures in a row
        // differ in each pixel.
        colour ^= 0x0F0F0F;
        // Four bytes a pixel, all set to the shade's low byte: a band of 10 by 2 takes 80 bytes.
        // The image below relies on that size, with 32-bit rows and no padding.
        pixels.assign(static_cast<std::size_t>(band.width) * band.height * 4, static_cast<char>(colour & 0xFF));
        XImage* image = XCreateImage(display, DefaultVisual(display, 0), static_cast<unsigned>(DefaultDepth(display, 0)),
                                     ZPixmap, 0, pixels.data(), band.width, band.height, 32, 0);
        XPutImage(display, window, DefaultGC(display, 0), image, 0, 0, band.x, band.y, band.width, band.height);
        image->data = nullptr;  // the vector owns the pixels
        XDestroyImage(image);
        XFlush(display);
    }
    void run() {
        while (running) {
            // The short wait lets the loop look at `running` again about every 50 ms, even when no
            // event comes.
            if (!waitForEvent(display, Clock::now() + std::chrono::milliseconds(50))) continue;
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == KeyPress) putBand();
        }
    }
};

PlainClient* startPlainClient(const std::string& displayName) {
    auto* client = new PlainClient;
    client->display = XOpenDisplay(displayName.c_str());
    if (!client->display) {
        delete client;
        return nullptr;
    }
    Display* display = client->display;
    client->window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0,
                                         static_cast<unsigned>(DisplayWidth(display, 0)),
                                         static_cast<unsigned>(DisplayHeight(display, 0)), 0, 0, 0);
    XStoreName(display, client->window, "plain client");
    XSelectInput(display, client->window, KeyPressMask | ExposureMask | StructureNotifyMask);
    XMapWindow(display, client->window);
    // Blocks until the window is mapped, because the X server refuses the input focus to a window
    // that is not viewable.
    for (XEvent event; XNextEvent(display, &event), event.type != MapNotify;) {
    }
    XSetInputFocus(display, client->window, RevertToParent, CurrentTime);
    XSync(display, False);
    // Started last, when the window is set up and focused, so that this thread and the loop do not
    // use the connection at the same time.
    client->loop = std::thread([client] { client->run(); });
    return client;
}

void setBand(PlainClient* client, XRectangle band) {
    std::lock_guard guard(client->lock);
    client->band = band;
}

Window windowOf(const PlainClient* client) {
    return client->window;
}

void stopPlainClient(PlainClient* client) {
    if (!client) return;
    // The loop must have ended before the connection it reads is closed and the client is deleted.
    client->running = false;
    client->loop.join();
    XCloseDisplay(client->display);
    delete client;
}

}  // namespace bench
