#pragma once
// A row of the table of screens: for a (ScreenMode, ScreenStage) pair, the key handler that the
// router gives keys to, the painter that PaintScreen draws with, its braille line, the mouse's
// hovering and clicking, the tick of its cursor and its part of Timer1. The router, the painter, the mouse and the timer walk the same
// ordered rows (the mouse and the timer use the first that matches); each subsystem's screens header
// lists the rows of its screens, and the shell joins the lists in routing order.

#include "parlomat/ui/form.h"

namespace ui {

// True when the key is consumed: routing stops and no repaint follows.
using KeyHandler = bool (*)(TForm1& form, int key, window::ShiftState shift);
using Painter = void (*)(TForm1& form);
// The screen's line on a braille display, and what a routing key does with the character of that
// line above which it was pressed (-1 past the line's end).
using BrailleOf = BrailleLine (*)(const TForm1& form);
using BrailleRoute = void (*)(TForm1& form, int character);
// What Timer1 does on the screen once a second, before the cursor's blink.
using EverySecond = void (*)(TForm1& form);
// The pointer moved, or a button was pressed, at x, y in window pixels.
using Hover = void (*)(TForm1& form, int x, int y);
using Click = void (*)(TForm1& form, window::MouseButton button, int x, int y);

// What the cursor's blink plays on a screen: a sound effect (0: none), in blind mode only unless
// it is told with blind mode off too.
struct Tick {
    int sound = 0;
    bool sighted = false;
};
// The prompt's, the browsing one and the answering one, in blind mode; the first run's prompt with
// blind mode off too.
constexpr Tick PromptTick{sound::SfxTickPrompt};
constexpr Tick BrowsingTick{sound::SfxTickBrowse};
constexpr Tick AnsweringTick{sound::SfxTickAnswer};
constexpr Tick FirstRunTick{sound::SfxTickPrompt, true};

// The mouse in blind mode: off, or off except that a press shows the screen again, or working as
// with blind mode off (and then the pointer keeps its shape).
enum class BlindMouse { Off, PressRepaints, On };

constexpr int AnyMode = -1;
constexpr int AnyStage = -1;

struct ScreenRow {
    int mode;
    int stage;
    KeyHandler key;  // nullptr: keys pass by
    Painter paint;   // nullptr: the screen draws itself; PaintScreen shows its last picture again
    BrailleOf braille = nullptr;  // nullptr: a blank line
    BrailleRoute route = nullptr;  // nullptr: routing keys do nothing
    Hover hover = nullptr;
    Click click = nullptr;     // nullptr with hover: the screen ignores the mouse
    BlindMouse blindMouse = BlindMouse::Off;
    bool ownPointer = false;   // the hover sets the pointer's shape itself; otherwise it is the arrow
    Tick tick = {};
    EverySecond everySecond = nullptr;
};

inline bool matches(const ScreenRow& row, int mode, int stage) {
    return (row.mode == AnyMode || row.mode == mode) && (row.stage == AnyStage || row.stage == stage);
}

// A click that stands for a key hands it to the screen's own handler; the screen is repainted
// when the handler lets the key pass, as after a key.
inline void pressKey(TForm1& form, KeyHandler handler, int key) {
    if (!handler(form, key, {})) askRepaint(form);
}

}  // namespace ui
