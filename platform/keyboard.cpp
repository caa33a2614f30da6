/*
 * Turns key strokes into UTF-16 text through XKB keymaps. loadKeyboardLayout checks an identifier,
 * finds its table entry, compiles the keymap once and, if asked, makes it active. translateKey
 * then builds a fresh XKB state for each stroke, reads the key's symbol and text from it, and
 * passes them through the compose state. Only that compose state and the list of pending dead keys
 * carry over from one stroke to the next, so activating a layout has to reset both.
 */
#include "platform/keyboard.h"

#include "platform/codepage.h"

#include <SDL.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <vector>

namespace keyboard {
namespace {

struct XkbLayout {
    std::string_view identifier;  // upper case
    const char* layout;
    const char* variant;
};

// Windows layouts and the XKB layouts that type the same characters.
constexpr XkbLayout XkbLayouts[] = {
    {"00000401", "ara", ""},         {"00000402", "bg", ""},           {"00000404", "tw", ""},
    {"00000405", "cz", ""},          {"00000406", "dk", "winkeys"},    {"00000407", "de", ""},
    {"00000408", "gr", ""},          {"00000409", "us", ""},           {"0000040A", "es", "winkeys"},
    {"0000040B", "fi", "winkeys"},   {"0000040C", "fr", ""},           {"0000040D", "il", ""},
    {"0000040E", "hu", ""},          {"0000040F", "is", ""},           {"00000410", "it", "winkeys"},
    {"00000413", "nl", ""},          {"00000414", "no", "winkeys"},    {"00000415", "pl", ""},
    {"00000416", "br", ""},          {"00000418", "ro", "winkeys"},    {"00000419", "ru", ""},
    {"0000041A", "hr", ""},          {"0000041B", "sk", ""},           {"0000041C", "al", ""},
    {"0000041D", "se", ""},          {"0000041E", "th", ""},           {"0000041F", "tr", ""},
    {"00000422", "ua", "winkeys"},   {"00000423", "by", ""},           {"00000424", "si", ""},
    {"00000425", "ee", ""},          {"00000429", "ir", ""},           {"0000042A", "vn", ""},
    {"0000042B", "am", "eastern"},   {"0000042C", "az", ""},           {"0000042F", "mk", ""},
    {"00000437", "ge", ""},          {"00000439", "in", ""},           {"0000043A", "mt", "us"},
    {"0000043B", "no", "smi"},       {"0000043F", "kz", ""},           {"00000440", "kg", ""},
    {"00000444", "ru", "tt"},        {"00000445", "in", "ben_inscript"}, {"00000446", "in", "guru"},
    {"00000447", "in", "guj"},       {"00000449", "in", "tam"},        {"0000044A", "in", "tel"},
    {"0000044B", "in", "kan"},       {"0000044C", "in", "mal"},        {"0000044E", "in", "marathi"},
    {"00000450", "mn", ""},          {"00000452", "gb", "extd"},       {"0000045A", "sy", "syc"},
    {"00000465", "mv", ""},          {"00000481", "mao", ""},          {"00000804", "cn", ""},
    {"00000807", "ch", ""},          {"00000809", "gb", ""},           {"0000080A", "latam", ""},
    {"0000080C", "be", ""},          {"00000813", "be", ""},           {"00000816", "pt", ""},
    {"0000081A", "rs", "latin"},     {"0000082C", "az", "cyrillic"},   {"0000083B", "se", "smi"},
    {"00000843", "uz", ""},          {"00000C1A", "rs", ""},           {"00001009", "ca", "fr-legacy"},
    {"0000100C", "ch", "fr"},        {"0000141A", "ba", ""},           {"00001809", "ie", ""},
    {"00010415", "pl", "qwertz"},    {"00010426", "lv", ""},           {"00010427", "lt", ""},
    {"00010439", "in", ""},          {"0001083B", "fi", "smi"},        {"00011009", "ca", "multix"},
    {"00011809", "gb", "gla"},       {"00020401", "ara", "azerty"},    {"00020409", "us", "intl"},
};

// No entry has evdev code 0, so evdevOf can return 0 for a key that types nothing.
struct KeyCode {
    std::uint8_t virtualKey;
    std::uint8_t evdev;
};

// Character keys by their US position; see the header.
constexpr KeyCode KeyCodes[] = {
    {'A', 30},  {'B', 48},  {'C', 46},  {'D', 32},  {'E', 18},  {'F', 33},  {'G', 34},  {'H', 35},
    {'I', 23},  {'J', 36},  {'K', 37},  {'L', 38},  {'M', 50},  {'N', 49},  {'O', 24},  {'P', 25},
    {'Q', 16},  {'R', 19},  {'S', 31},  {'T', 20},  {'U', 22},  {'V', 47},  {'W', 17},  {'X', 45},
    {'Y', 21},  {'Z', 44},  {'0', 11},  {'1', 2},   {'2', 3},   {'3', 4},   {'4', 5},   {'5', 6},
    {'6', 7},   {'7', 8},   {'8', 9},   {'9', 10},  {' ', 57},  {186, 39},  {187, 13},  {188, 51},
    {189, 12},  {190, 52},  {191, 53},  {192, 41},  {219, 26},  {220, 43},  {221, 27},  {222, 40},
    {226, 86},  {96, 82},   {97, 79},   {98, 80},   {99, 81},   {100, 75},  {101, 76},  {102, 77},
    {103, 71},  {104, 72},  {105, 73},  {106, 55},  {107, 78},  {109, 74},  {110, 83},  {111, 98},
};

// XKB key codes of the keys pressed to set up a stroke's modifiers.
constexpr xkb_keycode_t XkbOffset = 8;
constexpr xkb_keycode_t LeftShiftKey = 42 + XkbOffset;
constexpr xkb_keycode_t CapsLockKey = 58 + XkbOffset;
constexpr xkb_keycode_t NumLockKey = 69 + XkbOffset;
constexpr xkb_keycode_t RightAltKey = 100 + XkbOffset;

// The virtual-key codes of the keypad's digits and operators, which strokeState reads with Num
// Lock on.
constexpr std::uint8_t FirstKeypadKey = 96;
constexpr std::uint8_t LastKeypadKey = 111;

// One compiled keymap, known by its layout and variant rather than by the Windows identifier. The
// two names point at the literals in XkbLayouts, so they need no copy and outlive the keymap.
struct CompiledKeymap {
    const char* layout;
    const char* variant;
    xkb_keymap* keymap;
    bool rightAltIsAltGr;  // AltGr types the third level; otherwise it types nothing
};

}  // namespace

// Owns the XKB objects, which are freed together in the destructor; the unref calls accept null,
// so a keyboard that never loaded a layout needs no special case. `active` points into `keymaps`
// in Keymap mode and is null in DesktopText mode, so the two fields must change together.
struct KeyboardDetail {
    xkb_context* context = nullptr;
    std::deque<CompiledKeymap> keymaps;  // a deque keeps `active` valid as keymaps are added
    const CompiledKeymap* active = nullptr;
    InputMode mode = InputMode::DesktopText;
    std::string identifier;
    bool composeLoaded = false;
    xkb_compose_table* composeTable = nullptr;
    xkb_compose_state* compose = nullptr;
    // The dead keys of the unfinished sequence, in order. XKB does not give them back when a
    // sequence fails, so they are kept here to be typed out then.
    std::vector<xkb_keysym_t> pendingDeadKeys;

    ~KeyboardDetail() {
        xkb_compose_state_unref(compose);
        xkb_compose_table_unref(composeTable);
        for (auto& compiled : keymaps) xkb_keymap_unref(compiled.keymap);
        xkb_context_unref(context);
    }
};

namespace {

bool isLayoutIdentifier(std::string_view identifier) {
    return identifier.size() == 8 &&
           std::all_of(identifier.begin(), identifier.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// Reads the first two characters unchecked, so isLayoutIdentifier must have passed first. It does
// let these identifiers through, since 'e' and '0' are hexadecimal digits.
bool isInputMethod(std::string_view identifier) {
    return (identifier[0] == 'e' || identifier[0] == 'E') && identifier[1] == '0';
}

const XkbLayout* xkbLayoutOf(std::string_view identifier) {
    // The table is in upper case and compared exactly, so "0000040a" has to become "0000040A" to
    // be found.
    std::string upper(identifier);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    for (const auto& entry : XkbLayouts)
        if (entry.identifier == upper) return &entry;
    return nullptr;
}

std::uint8_t evdevOf(std::uint8_t virtualKey) {
    for (const auto& key : KeyCodes)
        if (key.virtualKey == virtualKey) return key.evdev;
    return 0;
}

// Looks at what the key gives in the first group with no modifier held. Where the right Alt key is
// a plain Alt, this is false and translateKey types nothing for AltGr.
bool isAltGrKey(xkb_keymap* keymap, xkb_keycode_t key) {
    const xkb_keysym_t* syms = nullptr;
    int count = xkb_keymap_key_get_syms_by_level(keymap, key, 0, 0, &syms);
    return count == 1 && syms[0] == XKB_KEY_ISO_Level3_Shift;
}

xkb_keymap* compileKeymap(KeyboardDetail& detail, const XkbLayout& entry) {
    if (!detail.context) {
        // Made on first use and shared by all later keymaps and the compose table. The flag keeps
        // XKB's environment variables from changing which layout is compiled.
        detail.context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
        if (!detail.context) return nullptr;
        xkb_context_set_log_level(detail.context, XKB_LOG_LEVEL_CRITICAL);
    }
    xkb_rule_names names{"evdev", "pc105", entry.layout, entry.variant, ""};
    return xkb_keymap_new_from_names(detail.context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
}

// The compiled keymap of a layout, compiling it the first time it is asked for.
const CompiledKeymap* keymapOf(KeyboardDetail& detail, const XkbLayout& entry) {
    // Several identifiers can share a keymap: 0000080C and 00000813 both name "be" with the same
    // variant, so the second finds the first one's keymap.
    for (const auto& compiled : detail.keymaps)
        if (std::string_view(compiled.layout) == entry.layout && std::string_view(compiled.variant) == entry.variant)
            return &compiled;
    xkb_keymap* keymap = compileKeymap(detail, entry);
    // A failure is not stored, so the next request for this layout tries again.
    if (!keymap) return nullptr;
    detail.keymaps.push_back({entry.layout, entry.variant, keymap, isAltGrKey(keymap, RightAltKey)});
    return &detail.keymaps.back();
}

// The user's own locale when it is a UTF-8 one, else a UTF-8 locale every system has.
void loadComposeTable(KeyboardDetail& detail) {
    // Set before trying, so that a system without a usable compose table is not searched again at
    // each activation. The caller must have compiled a keymap first, because that creates the
    // context used here.
    detail.composeLoaded = true;
    std::string own = codepage::localeName();
    for (const std::string& locale : {own, std::string("en_US.UTF-8"), std::string("C.UTF-8")}) {
        bool utf8 = locale.find("UTF-8") != std::string::npos || locale.find("utf8") != std::string::npos;
        if (!utf8) continue;
        detail.composeTable =
            xkb_compose_table_new_from_locale(detail.context, locale.c_str(), XKB_COMPOSE_COMPILE_NO_FLAGS);
        if (detail.composeTable) break;
    }
    if (detail.composeTable)
        detail.compose = xkb_compose_state_new(detail.composeTable, XKB_COMPOSE_STATE_NO_FLAGS);
}

void resetDeadKeys(KeyboardDetail& detail) {
    // The library's state and our own list describe the same sequence, so they are cleared
    // together.
    if (detail.compose) xkb_compose_state_reset(detail.compose);
    detail.pendingDeadKeys.clear();
}

void pressAndRelease(xkb_state* state, xkb_keycode_t key) {
    xkb_state_update_key(state, key, XKB_KEY_DOWN);
    xkb_state_update_key(state, key, XKB_KEY_UP);
}

// A keyboard state with the stroke's modifiers held down and locks set.
xkb_state* strokeState(const CompiledKeymap& compiled, const KeyStroke& stroke) {
    xkb_state* state = xkb_state_new(compiled.keymap);
    if (!state) return nullptr;
    // A new state has its locks off, so one press and release turns a lock on. The locks come
    // before Shift and AltGr so that a held modifier cannot change what the lock keys do.
    if (stroke.shift.capsLock) pressAndRelease(state, CapsLockKey);
    // The codes 96..111 already mean that the keypad types characters, so Num Lock is set whatever
    // the stroke's numLock says. Without it, key 96 would give Insert instead of 0.
    if (stroke.key >= FirstKeypadKey && stroke.key <= LastKeypadKey) pressAndRelease(state, NumLockKey);
    if (stroke.shift.shift) xkb_state_update_key(state, LeftShiftKey, XKB_KEY_DOWN);
    // Ctrl with Alt is entered as the right Alt key alone. Ctrl itself is never pressed in this
    // state, because XKB would then turn letters into control characters.
    if (keys::altGr(stroke.shift)) xkb_state_update_key(state, RightAltKey, XKB_KEY_DOWN);
    return state;
}

// Drops a lone control character (below 0x20, or 0x7F), which is no text to insert. Longer text
// passes unchanged, such as a letter of two UTF-8 bytes.
std::string printable(std::string text) {
    bool control = text.size() == 1 && (static_cast<unsigned char>(text[0]) < 0x20 || text[0] == 0x7F);
    return control ? std::string() : text;
}

std::string keyText(xkb_state* state, xkb_keycode_t key) {
    char buffer[64];
    // The library ends the buffer with a NUL even when the key has no text, which then gives an
    // empty string.
    xkb_state_key_get_utf8(state, key, buffer, sizeof buffer);
    return printable(buffer);
}

std::string composedText(xkb_compose_state* compose) {
    char buffer[64];
    xkb_compose_state_get_utf8(compose, buffer, sizeof buffer);
    return buffer;
}

// Tries two keysyms on a compose state of its own, so the user's pending sequence is not
// disturbed. Empty unless exactly these two complete a sequence.
std::string composedPair(xkb_compose_table* table, xkb_keysym_t first, xkb_keysym_t second) {
    xkb_compose_state* probe = xkb_compose_state_new(table, XKB_COMPOSE_STATE_NO_FLAGS);
    if (!probe) return {};
    xkb_compose_state_feed(probe, first);
    xkb_compose_state_feed(probe, second);
    std::string text = xkb_compose_state_get_status(probe) == XKB_COMPOSE_COMPOSED ? composedText(probe) : "";
    xkb_compose_state_unref(probe);
    return text;
}

// What a dead key types on its own: its doubled sequence, else the dead key and space, else the
// keysym's own character (for keys that start a sequence without being dead keys).
std::string spacingForm(xkb_compose_table* table, xkb_keysym_t deadKey) {
    for (xkb_keysym_t next : {deadKey, xkb_keysym_t{XKB_KEY_space}})
        if (std::string text = composedPair(table, deadKey, next); !text.empty()) return text;
    char buffer[16];
    // The result counts the closing NUL; zero or less means that the keysym has no character or
    // that it did not fit.
    return xkb_keysym_to_utf8(deadKey, buffer, sizeof buffer) > 0 ? buffer : "";
}

// Feeds one keysym to the dead-key state; `text` is what the key types on its own.
std::string composeStroke(KeyboardDetail& detail, xkb_keysym_t sym, const std::string& text) {
    // Without a compose table each key types just its own text.
    if (!detail.compose) return text;
    std::string out;
    xkb_compose_state_feed(detail.compose, sym);
    // The pending keys do not combine with this one. With an acute accent pending and a table that
    // has no pair for q, the accent's spacing form goes into `out` first, and q is added by the
    // switch below, giving the accent followed by "q".
    if (xkb_compose_state_get_status(detail.compose) == XKB_COMPOSE_CANCELLED) {
        for (xkb_keysym_t deadKey : detail.pendingDeadKeys) out += spacingForm(detail.composeTable, deadKey);
        resetDeadKeys(detail);
        // The failed attempt used up the keysym, so it is fed again from the start. It may be a
        // dead key itself: then the old accent is typed now and the new one waits.
        xkb_compose_state_feed(detail.compose, sym);
    }
    switch (xkb_compose_state_get_status(detail.compose)) {
    case XKB_COMPOSE_COMPOSING:
        // Nothing is typed for this key yet; `out` can still hold accents from a sequence that
        // just failed.
        detail.pendingDeadKeys.push_back(sym);
        break;
    case XKB_COMPOSE_COMPOSED:
        out += composedText(detail.compose);
        // The sequence is finished, so its dead keys must not be typed out by a later failure.
        resetDeadKeys(detail);
        break;
    default:
        out += text;
        break;
    }
    return out;
}

}  // namespace

Keyboard::Keyboard() : detail(std::make_unique<KeyboardDetail>()) {}
Keyboard::~Keyboard() = default;

bool loadKeyboardLayout(Keyboard& keyboard, std::string_view identifier, std::uint32_t flags) {
    KeyboardDetail& detail = *keyboard.detail;
    if (!isLayoutIdentifier(identifier)) return false;
    // Null both for input methods and for identifiers missing from the table; activating either
    // one succeeds and switches to DesktopText.
    const XkbLayout* entry = isInputMethod(identifier) ? nullptr : xkbLayoutOf(identifier);
    const CompiledKeymap* compiled = entry ? keymapOf(detail, *entry) : nullptr;
    // Returns before anything active is touched, so the previous layout and a pending dead key
    // survive a failed compile.
    if (entry && !compiled) return false;
    // Loading without activation only leaves the keymap compiled for later use.
    if (!(flags & KLF_ACTIVATE)) return true;
    if (compiled && !detail.composeLoaded) loadComposeTable(detail);
    detail.active = compiled;
    detail.mode = compiled ? InputMode::Keymap : InputMode::DesktopText;
    detail.identifier = identifier;
    resetDeadKeys(detail);
    return true;
}

InputMode activeMode(const Keyboard& keyboard) {
    return keyboard.detail->mode;
}

std::string activeLayout(const Keyboard& keyboard) {
    return keyboard.detail->identifier;
}

std::u16string translateKey(Keyboard& keyboard, const KeyStroke& stroke) {
    KeyboardDetail& detail = *keyboard.detail;
    // The range is checked before narrowing, since 321 would otherwise wrap to 65 and type as 'A'.
    std::uint8_t evdev = stroke.key >= 0 && stroke.key <= 255 ? evdevOf(static_cast<std::uint8_t>(stroke.key)) : 0;
    if (detail.mode != InputMode::Keymap || !detail.active || !evdev) return {};
    bool altGr = keys::altGr(stroke.shift);
    // Ctrl alone is a shortcut, and AltGr types only where the layout has it. Left Alt alone
    // passes and does not change the character. Returning here leaves a pending dead key waiting.
    if ((stroke.shift.ctrl && !altGr) || (altGr && !detail.active->rightAltIsAltGr)) return {};
    xkb_state* state = strokeState(*detail.active, stroke);
    if (!state) return {};
    xkb_keycode_t key = evdev + XkbOffset;
    // The symbol drives the compose state, while the text is what the key types when no sequence
    // takes it. Both are read before the state is released.
    xkb_keysym_t sym = xkb_state_key_get_one_sym(state, key);
    std::string text = keyText(state, key);
    xkb_state_unref(state);
    // A key with no single symbol at this level must not reach the compose state, where it could
    // break off a pending sequence.
    if (sym == XKB_KEY_NoSymbol) return {};
    return codepage::utf8ToUtf16(composeStroke(detail, sym, text));
}

bool capsLockOn() {
    return (SDL_GetModState() & KMOD_CAPS) != 0;
}

}  // namespace keyboard
