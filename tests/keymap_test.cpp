/*
 * Compares keymap::virtualKey with the expected Windows codes, key by key and over whole runs of
 * keys. The first test walks a hand-written table with single keys, the keypad in both Num Lock
 * states and inputs that have no code. The second steps through consecutive usages, which catches
 * a slip in the middle of a run that the table samples at a few points.
 */
#include "platform/keymap.h"

#include <gtest/gtest.h>

namespace {

// The lock state is part of the input because keypad keys depend on it: usage 89 gives 97 with
// numLock true and 35 with it false. Inputs without a code expect 0.
struct KeyCase {
    int usbUsage;
    bool numLock;
    int vk;
    const char* key;
};

// USB HID usages (SDL scancodes) of a US keyboard and the codes Windows gives them.
constexpr KeyCase Keys[] = {
    {4, false, 65, "A"},          {29, false, 90, "Z"},          {30, false, 49, "1"},
    {38, false, 57, "9"},         {39, false, 48, "0"},          {40, false, 13, "Enter"},
    {41, false, 27, "Escape"},    {42, false, 8, "Backspace"},   {43, false, 9, "Tab"},
    {44, false, 32, "Space"},     {45, false, 189, "-"},         {46, false, 187, "="},
    {47, false, 219, "["},        {48, false, 221, "]"},         {49, false, 220, "\\"},
    {50, false, 220, "ISO #"},    {51, false, 186, ";"},         {52, false, 222, "'"},
    {53, false, 192, "`"},        {54, false, 188, ","},         {55, false, 190, "."},
    {56, false, 191, "/"},        {57, false, 20, "Caps Lock"},  {58, false, 112, "F1"},
    {67, false, 121, "F10"},      {69, false, 123, "F12"},       {70, false, 44, "Print Screen"},
    {72, false, 19, "Pause"},     {73, false, 45, "Insert"},     {74, false, 36, "Home"},
    {75, false, 33, "Page Up"},   {76, false, 46, "Delete"},     {77, false, 35, "End"},
    {78, false, 34, "Page Down"}, {79, false, 39, "Right"},      {80, false, 37, "Left"},
    {81, false, 40, "Down"},      {82, false, 38, "Up"},         {83, false, 144, "Num Lock"},
    {84, true, 111, "KP /"},      {85, true, 106, "KP *"},       {86, true, 109, "KP -"},
    {87, true, 107, "KP +"},      {88, true, 13, "KP Enter"},    {89, true, 97, "KP 1"},
    {97, true, 105, "KP 9"},      {98, true, 96, "KP 0"},        {99, true, 110, "KP ."},
    {89, false, 35, "KP End"},    {90, false, 40, "KP Down"},    {93, false, 12, "KP 5"},
    {95, false, 36, "KP Home"},   {97, false, 33, "KP PgUp"},    {98, false, 45, "KP Ins"},
    {99, false, 46, "KP Del"},    {84, false, 111, "KP / unlocked"}, {100, false, 226, "ISO \\"},
    {101, false, 93, "Menu"},     {104, false, 124, "F13"},      {224, false, 17, "Left Ctrl"},
    {225, false, 16, "Left Shift"}, {226, false, 18, "Left Alt"}, {227, false, 91, "Left Win"},
    {228, false, 17, "Right Ctrl"}, {229, false, 16, "Right Shift"}, {230, false, 18, "AltGr"},
    {231, false, 92, "Right Win"}, {0, false, 0, "unknown"},     {3, false, 0, "error roll-over"},
    {500, false, 0, "beyond the table"},
};

TEST(Keymap, PhysicalKeysGiveWindowsVirtualKeyCodes) {
    for (const KeyCase& k : Keys) EXPECT_EQ(keymap::virtualKey(k.usbUsage, k.numLock), k.vk) << k.key;
}

TEST(Keymap, EveryLetterAndDigitInOrder) {
    for (int i = 0; i < 26; ++i) EXPECT_EQ(keymap::virtualKey(4 + i, false), 'A' + i);
    // Stops at 9 because 0 follows it in usage order but not in code order: usage 39 gives 48, not
    // 58. Passing true, where the table passes false, shows that Num Lock leaves this row alone.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(keymap::virtualKey(30 + i, true), '1' + i);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(keymap::virtualKey(58 + i, false), 112 + i);
    // Usages 89 to 97 give 97 to 105. Keypad 0 is the next usage, 98, but gives 96, so the table
    // checks it.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(keymap::virtualKey(89 + i, true), 97 + i);
}

}  // namespace
