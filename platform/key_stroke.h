#pragma once
// One key stroke as the application sees it, shared by the window's events and the keyboard
// layouts: the Windows virtual-key code of the key's position on a US keyboard, the physical key,
// and the modifiers and locks at that moment.

namespace keys {

struct ShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool rightAlt = false;  // AltGr on layouts that have it
    bool capsLock = false;  // the lock's state, not the key
    bool numLock = false;
};

struct KeyStroke {
    int usbUsage = 0;  // the physical key (USB HID usage); 0 when unknown
    int key = 0;       // its virtual-key code
    ShiftState shift;
    bool repeat = false;  // an auto-repeat of a held key
};

// AltGr as Windows takes it: the right Alt key, or Ctrl together with Alt.
inline bool altGr(const ShiftState& shift) {
    return shift.rightAlt || (shift.ctrl && shift.alt);
}

}  // namespace keys
