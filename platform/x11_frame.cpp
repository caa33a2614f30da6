#include "platform/x11_frame.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstdlib>

namespace x11_frame {

struct Frame {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    bool canShare = false;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};  // shmid -1: the image's memory is our own
    int width = 0;
    int height = 0;
};

namespace {

// The drawing layer's pixels as they lie in memory: one 32-bit word, 0x00RRGGBB. A window of
// depth 32 would read the unused byte as its alpha, so it is shown another way.
bool sameLayout(Display* display, const XWindowAttributes& attributes) {
    const Visual* visual = attributes.visual;
    bool wordOrder = (ImageByteOrder(display) == LSBFirst) == (std::endian::native == std::endian::little);
    return attributes.depth == 24 && visual->red_mask == 0xFF0000 &&
           visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF && wordOrder;
}

bool attachFailed = false;
int noteAttachError(Display*, XErrorEvent*) {
    attachFailed = true;
    return 0;
}

// The server attaches the segment itself, which fails on a display on another machine; the
// round trip tells.
bool attach(Frame& frame) {
    attachFailed = false;
    auto previous = XSetErrorHandler(noteAttachError);
    XShmAttach(frame.display, &frame.segment);
    XSync(frame.display, False);
    XSetErrorHandler(previous);
    return !attachFailed;
}

XImage* sharedImage(Frame& frame, int width, int height) {
    XImage* image = XShmCreateImage(frame.display, frame.visual, static_cast<unsigned>(frame.depth), ZPixmap, nullptr,
                                    &frame.segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!image) return nullptr;
    frame.segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
    void* memory = frame.segment.shmid >= 0 ? shmat(frame.segment.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
    if (memory != reinterpret_cast<void*>(-1)) {
        frame.segment.shmaddr = image->data = static_cast<char*>(memory);
        frame.segment.readOnly = True;
        bool attached = attach(frame);
        shmctl(frame.segment.shmid, IPC_RMID, nullptr);  // freed once both sides have let go
        if (attached) return image;
        shmdt(memory);
    } else if (frame.segment.shmid >= 0) {
        shmctl(frame.segment.shmid, IPC_RMID, nullptr);
    }
    image->data = nullptr;
    XDestroyImage(image);
    frame.segment = {};
    frame.segment.shmid = -1;
    return nullptr;
}

XImage* ownImage(Frame& frame, int width, int height) {
    auto* memory = static_cast<char*>(std::calloc(static_cast<std::size_t>(width) * height, 4));
    if (!memory) return nullptr;
    XImage* image = XCreateImage(frame.display, frame.visual, static_cast<unsigned>(frame.depth), ZPixmap, 0, memory,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height), 32, width * 4);
    if (!image) std::free(memory);
    return image;
}

// The server may still read the memory for a put it has not carried out: it lets go first.
void release(Frame& frame) {
    if (!frame.image) return;
    if (frame.segment.shmid >= 0) {
        XShmDetach(frame.display, &frame.segment);
        XSync(frame.display, False);
        shmdt(frame.segment.shmaddr);
        frame.image->data = nullptr;
    }
    XDestroyImage(frame.image);  // frees our own memory with it
    frame.image = nullptr;
    frame.segment = {};
    frame.segment.shmid = -1;
}

void putPart(Frame& frame, int x, int y, int width, int height) {
    if (frame.segment.shmid >= 0)
        XShmPutImage(frame.display, frame.window, frame.gc, frame.image, x, y, x, y, static_cast<unsigned>(width),
                     static_cast<unsigned>(height), False);
    else
        XPutImage(frame.display, frame.window, frame.gc, frame.image, x, y, x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
}

}  // namespace

Frame* open(void* display, unsigned long window) {
    auto* x = static_cast<Display*>(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x, window, &attributes) || !sameLayout(x, attributes)) return nullptr;
    auto* frame = new Frame;
    frame->display = x;
    frame->window = window;
    frame->visual = attributes.visual;
    frame->depth = attributes.depth;
    frame->gc = XCreateGC(x, window, 0, nullptr);
    frame->canShare = XShmQueryExtension(x);
    frame->segment.shmid = -1;
    return frame;
}

void close(Frame* frame) {
    if (!frame) return;
    release(*frame);
    XFreeGC(frame->display, frame->gc);
    delete frame;
}

bool fit(Frame& frame, int width, int height) {
    if (frame.width == width && frame.height == height && (frame.image || width <= 0 || height <= 0)) return false;
    release(frame);
    frame.width = frame.height = 0;
    if (width <= 0 || height <= 0) return true;  // a window with no area yet: nothing to show
    frame.image = frame.canShare ? sharedImage(frame, width, height) : nullptr;
    if (!frame.image) frame.image = ownImage(frame, width, height);
    frame.width = frame.image ? width : 0;
    frame.height = frame.image ? height : 0;
    return true;
}

unsigned char* pixels(Frame& frame) {
    return frame.image ? reinterpret_cast<unsigned char*>(frame.image->data) : nullptr;
}

int stride(const Frame& frame) {
    return frame.image->bytes_per_line;
}

// Each put reads the shared memory when the server carries it out, which may be after a later
// part was copied in; every copy has its own put after it, so the window ends with the newest
// picture, and nothing else needs to wait for the server.
void put(Frame& frame, const std::vector<canvas::Rect>& parts, bool waitForServer) {
    if (!frame.image) return;
    for (const canvas::Rect& part : parts)
        putPart(frame, part.left, part.top, part.right - part.left, part.bottom - part.top);
    if (waitForServer)
        XSync(frame.display, False);
    else
        XFlush(frame.display);
}

void putAll(Frame& frame) {
    put(frame, {{0, 0, frame.width, frame.height}}, false);
}

}  // namespace x11_frame
