#pragma once
// The window's picture on an X display, kept in memory the X server shares (MIT-SHM, or plain
// memory sent with each put on a display that cannot share): the parts copied in are put onto
// the window and sent at once, waiting for the server to finish only when asked. Inside the
// window layer only.

#include "platform/canvas.h"

#include <vector>

namespace x11_frame {

struct Frame;

// A frame for the X window, or nullptr when the window's pixels are not the drawing layer's own
// 32-bit 0xRRGGBB (the caller then shows its pictures another way).
Frame* open(void* display, unsigned long window);
void close(Frame* frame);

// Makes the frame the window's size; true when it had to be made anew, and so holds no picture.
bool fit(Frame& frame, int width, int height);

// The frame's first pixel (nullptr when no memory could be had for it) and the distance in bytes
// from one row to the next.
unsigned char* pixels(Frame& frame);
int stride(const Frame& frame);

// Puts those parts of the frame onto the window, at the same place, and sends them; with
// waitForServer, returns once the server has drawn them. Waiting brings a key's answer to the
// screen sooner (the program sleeps while the server works, rather than going on beside it),
// at the cost of a round trip that the title's animation, 50 times a second, does not pay.
void put(Frame& frame, const std::vector<canvas::Rect>& parts, bool waitForServer);
// Puts the whole frame again (the window was uncovered).
void putAll(Frame& frame);

}  // namespace x11_frame
