// The pointer zones of every screen, at their edges: a point on a bound or one pixel outside is
// outside, one pixel inside is inside.
#include "parlomat/editor/screens/new_file_screens.h"
#include "parlomat/help/screens/help_screen.h"
#include "parlomat/options/screens/options_screen.h"
#include "parlomat/shell/first_run.h"
#include "parlomat/shell/main_menu.h"
#include "parlomat/testfiles/screens/browser_screen.h"

#include <gtest/gtest.h>

using namespace editor;
using namespace help;
using namespace options;
using namespace shell;
using namespace testfiles;
using namespace ui;

namespace {

// One sample point and the value its zone function must give. What that value means depends on the
// test: a box, a mode, a kind, a row or a button index. The value for a miss differs too, as noted
// at each test.
struct Point {
    int x, y;
    int expected;
};

TEST(MouseZones, FirstRunBoxes) {
    // cx is half and qx a quarter of the 1280 pixel width; both must belong to the same width as
    // the sample points.
    constexpr int cx = 640, qx = 320;  // a window 1280 wide: OFF (220, 470), ON (860, 1060), y (200, 350)
    const Point cases[] = {
        {221, 201, 1},  {469, 349, 1},  {220, 275, 0},  {470, 275, 0},  {300, 200, 0},  {300, 350, 0},
        {219, 275, 0},  {300, 351, 0},  {861, 201, 2},  {1059, 349, 2}, {860, 275, 0},  {1060, 275, 0},
        {900, 199, 0},  {900, 350, 0},  {640, 275, 0},
    };
    // All points share one expectation, so the streamed coordinates are what names the failing
    // one.
    for (const Point& p : cases)
        EXPECT_EQ(static_cast<int>(blindBoxAt(p.x, p.y, cx, qx)), p.expected) << p.x << "," << p.y;
}

TEST(MouseZones, MainMenuEntries) {
    // The samples fit entries 40 pixels high at a pitch of 50: 151 is the first pixel inside the
    // second entry, 489 the last one inside the eighth, and 145 lies in a gap. A miss is -1.
    constexpr int qx = 320;  // entries x in (320, 720)
    const Point cases[] = {
        {321, 101, ModeHelp},           {719, 139, ModeHelp},        {320, 120, -1},
        {720, 120, -1},                 {500, 100, -1},              {500, 140, -1},
        {500, 145, -1},                 {500, 151, ModeEnglishEnglish}, {500, 220, ModeNativeEnglish},
        {500, 270, ModeListening},      {500, 339, ModeEnglishNative},  {500, 351, ModeCreateFile},
        {500, 420, ModeOptions},        {500, 489, ModeExit},        {500, 490, -1},
        {500, 600, -1},
    };
    for (const Point& p : cases) EXPECT_EQ(menuEntryAt(p.x, p.y, qx), p.expected) << p.x << "," << p.y;
}

TEST(MouseZones, BrowserRowsAndStrips) {
    // Row i is y in (50 + 20 i, 70 + 20 i): the bound between two rows belongs to neither.
    const std::pair<int, int> rows[] = {{70, 0},  {71, 1},   {89, 1},  {90, 0},   {91, 2},   {529, 23},
                                        {530, 0}, {531, 24}, {549, 24}, {551, 0}, {50, 0},  {10, 0}};
    // Rows count from 1 and 0 means no row. With 24 rows the last one is y in (530, 550), so 549
    // still hits it, while 551 would be row 25 and gives 0.
    for (auto [y, row] : rows) EXPECT_EQ(browserRowAt(y, 24), row) << y;
    EXPECT_EQ(browserRowAt(551, 30), 25);  // the rows follow the window's height

    // The lower strip hangs from the window height: its upper bound is 768 - 50 = 718, so 719 is
    // the first pixel inside.
    constexpr int h = 768;
    EXPECT_TRUE(pageUpHoverAt(21, 49));
    // Hovering accepts y = 0, the topmost pixel row, whereas the click zone below refuses it.
    EXPECT_TRUE(pageUpHoverAt(249, 0));
    EXPECT_FALSE(pageUpHoverAt(20, 10));
    EXPECT_FALSE(pageUpHoverAt(250, 10));
    EXPECT_FALSE(pageUpHoverAt(100, 50));
    EXPECT_TRUE(pageDownHoverAt(21, 719, h));
    EXPECT_FALSE(pageDownHoverAt(100, 718, h));
    EXPECT_FALSE(pageDownHoverAt(20, 740, h));

    // The click zones start right after x = 0, the hover zones only after x = 20; both end before
    // x = 250.
    EXPECT_TRUE(pageUpClickAt(1, 1));
    EXPECT_FALSE(pageUpClickAt(0, 10));
    EXPECT_FALSE(pageUpClickAt(100, 0));
    EXPECT_FALSE(pageUpClickAt(100, 50));
    // 767 is the last pixel row of a window 768 high, and a click at 768 is already below it.
    EXPECT_TRUE(pageDownClickAt(249, 767, h));
    EXPECT_FALSE(pageDownClickAt(249, 718, h));
    EXPECT_FALSE(pageDownClickAt(249, 768, h));
    EXPECT_FALSE(pageDownClickAt(250, 740, h));

    // The clickable column depends on the mode: x in (0, 150) for ModeNativeEnglish, x in (20,
    // 250) for the other three modes tried here.
    EXPECT_TRUE(rowClickColumn(21, ModeEnglishEnglish));
    EXPECT_FALSE(rowClickColumn(20, ModeListening));
    EXPECT_FALSE(rowClickColumn(250, ModeEnglishNative));
    EXPECT_TRUE(rowClickColumn(1, ModeNativeEnglish));
    EXPECT_TRUE(rowClickColumn(149, ModeNativeEnglish));
    EXPECT_FALSE(rowClickColumn(150, ModeNativeEnglish));
    EXPECT_FALSE(rowClickColumn(0, ModeNativeEnglish));
}

TEST(MouseZones, NewFileKinds) {
    // Three bands 50 pixels high start at y = 250, with x in (100, 600). They touch, so y = 300 is
    // the bound of both kind 1 and kind 2 and gives 0.
    const Point cases[] = {{101, 251, 1}, {599, 299, 1}, {100, 275, 0}, {600, 275, 0}, {300, 250, 0},
                           {300, 300, 0}, {300, 301, 2}, {300, 349, 2}, {300, 351, 3}, {300, 399, 3},
                           {300, 400, 0}, {300, 249, 0}};
    for (const Point& p : cases) EXPECT_EQ(newFileKindAt(p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST(MouseZones, OptionsRowsAndButtons) {
    // Rows differ in width: x = 550 misses row 1, which ends at 500, while 599 still hits row 2. A
    // miss is 0, as at y = 260 and y = 320.
    const Point rows[] = {{51, 51, 1},  {499, 79, 1},  {500, 65, 0},  {550, 65, 0},  {50, 65, 0},  {200, 80, 0},
                          {599, 111, 2}, {600, 125, 0}, {200, 165, 3}, {200, 205, 4}, {200, 260, 0}, {200, 335, 6},
                          {200, 320, 0}, {200, 405, 7}, {200, 445, 8}, {200, 460, 0}, {200, 100, 0}};
    for (const Point& p : rows) EXPECT_EQ(optionsRowAt(p.x, p.y), p.expected) << p.x << "," << p.y;

    // Button indices count from 0, so a miss has to be -1 here. The gaps between buttons miss as
    // well: 460 lies between the first, ending at 450, and the second, starting after 470.
    const Point layouts[] = {{321, 321, 0}, {449, 349, 0}, {320, 335, -1}, {450, 335, -1}, {460, 335, -1},
                             {471, 335, 1}, {589, 335, 1}, {590, 335, -1}, {601, 335, 2}, {731, 335, 3},
                             {851, 335, 4}, {959, 335, 4}, {960, 335, -1}, {400, 320, -1}, {400, 350, -1}};
    for (const Point& p : layouts) EXPECT_EQ(layoutButtonAt(p.x, p.y), p.expected) << p.x << "," << p.y;

    // The same left, top and right bounds as options row 1.
    EXPECT_TRUE(blindToggleAt(51, 51));
    EXPECT_FALSE(blindToggleAt(500, 65));
    EXPECT_FALSE(blindToggleAt(200, 50));
    EXPECT_TRUE(conversionToggleAt(51, 501));
    EXPECT_TRUE(conversionToggleAt(659, 4949));
    EXPECT_FALSE(conversionToggleAt(660, 600));
    EXPECT_FALSE(conversionToggleAt(300, 500));
    EXPECT_FALSE(conversionToggleAt(50, 600));
}

TEST(MouseZones, HelpPointsLinksAndDragging) {
    // The help bitmap (1024 x 768) is stretched over the window; the point is truncated.
    HelpPoint p = helpPoint(1279, 1023, 1280, 1024);
    // 1279 * 1024 / 1280 = 1023.2 and 1023 * 768 / 1024 = 767.25, so the last window pixel lands
    // on the last bitmap pixel and not past it.
    EXPECT_EQ(p.hx, 1023);
    EXPECT_EQ(p.hy, 767);
    p = helpPoint(640, 100, 1280, 1024);
    EXPECT_EQ(p.hx, 512);
    EXPECT_EQ(p.hy, 75);
    EXPECT_EQ(helpPoint(10, 10, 0, 0).hx, 0);  // no window yet: no division by zero

    using help::Link;
    // The y values exceed the 768 rows of the bitmap: links are looked up by their place in the
    // whole scrolled document.
    EXPECT_EQ(helpLinkAt(191, 3051), Link::About);
    EXPECT_EQ(helpLinkAt(479, 3079), Link::About);
    EXPECT_EQ(helpLinkAt(190, 3060), Link::None);
    EXPECT_EQ(helpLinkAt(480, 3060), Link::None);
    EXPECT_EQ(helpLinkAt(300, 3050), Link::None);
    EXPECT_EQ(helpLinkAt(300, 3080), Link::None);
    EXPECT_EQ(helpLinkAt(26, 2271), Link::Voices);
    EXPECT_EQ(helpLinkAt(489, 2299), Link::Voices);
    EXPECT_EQ(helpLinkAt(25, 2285), Link::None);
    EXPECT_EQ(helpLinkAt(490, 2285), Link::None);
    EXPECT_EQ(helpLinkAt(300, 2300), Link::None);

    // Grabbing the page at scroll position 50, help y 300, and pulling it down by 100 scrolls it
    // back by 100 document pixels, ten steps.
    int start = dragStartAt(50, 300);
    // 50 steps of 10 document pixels plus the help y: 50 * 10 + 300 = 800. This sum stays fixed
    // during the drag.
    EXPECT_EQ(start, 800);
    // The position is the start less the current help y, over ten: (800 - 400) / 10 = 40. Pulling
    // down lowers it and pushing up to 200 raises it to 60.
    EXPECT_EQ(dragPosition(start, 400), 40);
    EXPECT_EQ(dragPosition(start, 200), 60);
    EXPECT_EQ(dragPosition(start, 300), 50);
    EXPECT_EQ(dragPosition(start, 396), 40);  // 40.4
    EXPECT_EQ(dragPosition(start, 394), 41);  // 40.6
    EXPECT_EQ(dragPosition(start, 395), 40);  // 40.5: halves to the even step
    EXPECT_EQ(dragPosition(start, 385), 42);  // 41.5
    EXPECT_EQ(dragPosition(100, 500), -40);   // past the top; the scroll bar keeps it in range
}

}  // namespace
