/*
 * Translates a physical key's USB HID usage into a Windows virtual-key code. virtualKey computes
 * the regular runs by arithmetic, hands the keypad's digits and decimal point to keypadKey, where
 * Num Lock decides, and looks up the rest in a table.
 */
#include "platform/keymap.h"

#include <array>

namespace keymap {
namespace {

struct KeyCode {
    int usage;
    int vk;
};

// Every key outside the letters, digits, function keys and the numeric keypad's digits.
constexpr KeyCode OtherKeys[] = {
    {40, VK_RETURN},    {41, VK_ESCAPE},      {42, VK_BACK},       {43, VK_TAB},
    {44, VK_SPACE},     {45, VK_OEM_MINUS},   {46, VK_OEM_PLUS},   {47, VK_OEM_4},
    {48, VK_OEM_6},     {49, VK_OEM_5},       {50, VK_OEM_5},      {51, VK_OEM_1},
    {52, VK_OEM_7},     {53, VK_OEM_3},       {54, VK_OEM_COMMA},  {55, VK_OEM_PERIOD},
    {56, VK_OEM_2},     {57, VK_CAPITAL},     {70, VK_SNAPSHOT},   {71, VK_SCROLL},
    {72, VK_PAUSE},     {73, VK_INSERT},      {74, VK_HOME},       {75, VK_PRIOR},
    {76, VK_DELETE},    {77, VK_END},         {78, VK_NEXT},       {79, VK_RIGHT},
    {80, VK_LEFT},      {81, VK_DOWN},        {82, VK_UP},         {83, VK_NUMLOCK},
    {84, VK_DIVIDE},    {85, VK_MULTIPLY},    {86, VK_SUBTRACT},   {87, VK_ADD},
    {88, VK_RETURN},    {100, VK_OEM_102},    {101, VK_APPS},      {224, VK_CONTROL},
    {225, VK_SHIFT},    {226, VK_MENU},       {227, VK_LWIN},      {228, VK_CONTROL},
    {229, VK_SHIFT},    {230, VK_MENU},       {231, VK_RWIN},
};

// Keypad 1..9, 0 and the decimal point (usages 89..99) without Num Lock.
constexpr std::array<int, 11> KeypadNavigation = {VK_END,  VK_DOWN, VK_NEXT, VK_LEFT,  VK_CLEAR, VK_RIGHT,
                                                  VK_HOME, VK_UP,   VK_PRIOR, VK_INSERT, VK_DELETE};

// Needs a usage from 89 to 99, as it indexes the array unchecked. Usage 93 gives VK_CLEAR without
// Num Lock and VK_NUMPAD0 + 5 with it. Zero follows nine, at 98, so it cannot use the same sum.
int keypadKey(int usage, bool numLock) {
    if (!numLock) return KeypadNavigation[usage - 89];
    if (usage == 99) return VK_DECIMAL;
    return usage == 98 ? VK_NUMPAD0 : VK_NUMPAD0 + (usage - 88);
}

}  // namespace

int virtualKey(int usage, bool numLock) {
    if (usage >= 4 && usage <= 29) return 'A' + (usage - 4);
    if (usage >= 30 && usage <= 38) return '1' + (usage - 30);
    // The usages run 1 to 9 and then 0, while the character '0' comes before '1'.
    if (usage == 39) return '0';
    if (usage >= 58 && usage <= 69) return VK_F1 + (usage - 58);
    // The second run starts at F13: usage 104 gives VK_F1 + 12.
    if (usage >= 104 && usage <= 115) return VK_F1 + 12 + (usage - 104);
    if (usage >= 89 && usage <= 99) return keypadKey(usage, numLock);
    // Left and right modifiers share a code here, as 224 and 228 both give VK_CONTROL, so the
    // result does not tell the sides apart.
    for (const KeyCode& key : OtherKeys)
        if (key.usage == usage) return key.vk;
    return 0;
}

}  // namespace keymap
