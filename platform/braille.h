#pragma once
// A braille display through BrlAPI, the client interface of BRLTTY. A thread of its own connects
// (BRLAPI_HOST and BRLAPI_AUTH as the client library reads them), so the program's start never
// waits for it; without BRLTTY or a display it tries again every few seconds and nothing else
// happens. Once connected it holds the display for the program's X window: BRLTTY shows our cells
// while that window has the focus (as the desktop's focus teller, xbrlapi, tells it) and gives
// back the keys pressed there. Text is sent as Unicode and shown in the user's own text table
// (computer braille, one cell per character); the cursor is dots 7 and 8.
//
// Used from the event loop's thread; `wake` is called from the braille thread whenever there is
// something to take (a display came or went, keys were pressed), so the loop makes a turn.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace braille {

enum class KeyKind { Route, PanLeft, PanRight };

struct Key {
    KeyKind kind = KeyKind::Route;
    int cell = 0;  // Route: the cell's column, 0 the leftmost
};

constexpr std::chrono::seconds RetryInterval{2};

struct DisplayState;
struct DisplayStateDeleter {
    void operator()(DisplayState* state) const;
};
struct Display {
    std::unique_ptr<DisplayState, DisplayStateDeleter> state;  // none: never opened, nothing shown
};

// Starts connecting for the X window `window` (0: none, then nothing connects); returns at once.
Display open(unsigned long window, std::function<void()> wake);

// The display's width in cells; 0 while none is connected.
int width(const Display& display);
// A new connection since the last call: the caller shows its line again.
bool takeReconnected(Display& display);

// Shows `cells` (at most width characters; the rest of the display blank) with the cursor under
// the character `cursor`, -1 for none.
void show(Display& display, std::u16string_view cells, int cursor);

// The keys pressed since the last call.
std::vector<Key> takeKeys(Display& display);

}  // namespace braille
