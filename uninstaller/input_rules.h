#pragma once
// What keys and the mouse do in the uninstaller's window, decided without the window.

namespace uninstaller {

enum class FormStage { Confirm = 1, Removing = 2 };

// A rectangle of client pixels, both edges included.
struct Zone {
    int left;
    int top;
    int right;
    int bottom;
};

// The click zones of the two buttons (a pixel inside the bitmaps drawn at (370, 320) and (480, 320)).
constexpr Zone UninstallZone{371, 321, 464, 344};
constexpr Zone CancelZone{481, 321, 574, 344};

bool inside(const Zone& zone, int x, int y);

enum class Action { None, Uninstall, Cancel };

// Space or Enter confirms, Escape cancels; only while the window asks for confirmation.
Action keyAction(FormStage stage, int key);
Action clickAction(FormStage stage, int x, int y);

struct Hover {
    bool uninstall = false;
    bool cancel = false;
};
// Which button the pointer is over; none while removing.
Hover hoverAt(FormStage stage, int x, int y);

}  // namespace uninstaller
