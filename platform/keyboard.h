#pragma once
// Keyboard layouts of this program only (never the desktop's), chosen by Windows layout identifier.
//
// A layout identifier ("00000415") is looked up in a table of ours and its XKB layout and variant
// ("pl") is compiled into a keymap; the characters of each key stroke then come from that keymap,
// dead keys through the compose tables. Input methods ("e0..." or "E0...") and identifiers the table
// lacks switch to the desktop's own text input: the window layer then takes the characters from
// its text-input events instead of asking translateKey.
//
// A key stroke (platform/key_stroke.h) is described as the application sees keys: the Windows
// virtual-key code of the key's position on a US keyboard, with Shift, AltGr, Ctrl and Caps Lock;
// Ctrl without Alt is a shortcut, which types nothing. The keys that type
// characters map to these evdev key codes (the XKB key code is the evdev code + 8):
//   letters 'A'..'Z' (65..90)   the letter keys in QWERTY positions (A 30, Q 16, Z 44, ...)
//   digits '0'..'9' (48..57)    the top row: '1'..'9' 2..10, '0' 11
//   space (32)                  57
//   186 ; 187 = 188 , 189 -     39, 13, 51, 12
//   190 . 191 / 192 `           52, 53, 41
//   219 [ 220 \ 221 ] 222 '     26, 43, 27, 40
//   226 (the extra ISO key)     86
//   numeric keypad 96..105      KP0 82, KP1..KP3 79..81, KP4..KP6 75..77, KP7..KP9 71..73 (Num Lock on)
//   106 * 107 + 109 - 110 . 111 / on the keypad: 55, 78, 74, 83, 98
// Other keys (Enter, Backspace, arrows, function keys, the modifiers themselves) type nothing and
// leave a pending dead key waiting.

#include "platform/key_stroke.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace keyboard {

inline constexpr std::uint32_t KLF_ACTIVATE = 0x00000001;

enum class InputMode {
    Keymap,       // translateKey gives the characters of each stroke
    DesktopText,  // the desktop's text input (and its input methods) gives them
};

using keys::KeyStroke;

struct KeyboardDetail;

// The layouts loaded so far and the active one. Starts on the desktop's text input until a layout
// is activated.
struct Keyboard {
    Keyboard();
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;
    std::unique_ptr<KeyboardDetail> detail;
};

// Loads the layout of `identifier` and, with KLF_ACTIVATE, makes it the active one; a pending dead
// key is dropped. False when the identifier is not eight hexadecimal digits or its keymap cannot be
// compiled: the layout then stays as it was.
bool loadKeyboardLayout(Keyboard& keyboard, std::string_view identifier, std::uint32_t flags);

InputMode activeMode(const Keyboard& keyboard);
// The identifier last activated, as it was given; "" before the first.
std::string activeLayout(const Keyboard& keyboard);

// The characters (UTF-16) that the stroke types in the active keymap: none for keys without a
// character, for a dead key (it waits for the next stroke), and in DesktopText mode. After a dead
// key, a key it combines with gives the combined character; any other character key gives the
// accent itself followed by that key's character.
std::u16string translateKey(Keyboard& keyboard, const KeyStroke& stroke);

// The Caps Lock state of the desktop's keyboard, as the window system last reported it.
bool capsLockOn();

}  // namespace keyboard
