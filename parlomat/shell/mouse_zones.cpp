/*
 * Stateless hit tests: coordinates go in, and a row, box, link or flag comes out. Fixed tables are
 * searched by zoneAt, where the first zone holding the point wins; other zones are compared in
 * place or worked out from the picture's size and the menu's own positions. For help, helpPoint
 * first scales a window point to the bitmap, and dragStartAt and dragPosition then convert between
 * its y and the scroll position.
 */
#include "parlomat/shell/mouse_zones.h"

#include "parlomat/shell/main_menu.h"

#include <array>
#include <cmath>

namespace shell {
namespace {

constexpr Span BoxHeight{200, 350};

struct Zone {
    Span x;
    Span y;
    int value;
};

// The caller names the result for a miss, because 0 is a real button in LayoutButtons but means
// nothing found in the other tables.
template <std::size_t N>
int zoneAt(const std::array<Zone, N>& zones, int x, int y, int none) {
    for (const Zone& zone : zones)
        if (within(x, zone.x) && within(y, zone.y)) return zone.value;
    return none;
}

constexpr Span OptionsColumn{50, 600};
constexpr Span FirstOptionsColumn{50, 500};
constexpr std::array<Zone, 7> OptionsRows = {{
    {FirstOptionsColumn, {50, 80}, 1},
    {OptionsColumn, {110, 140}, 2},
    {OptionsColumn, {150, 180}, 3},
    {OptionsColumn, {190, 220}, 4},
    {OptionsColumn, {320, 350}, 6},
    {OptionsColumn, {390, 420}, 7},
    {OptionsColumn, {430, 460}, 8},
}};

// The same height as options row 6, so a point at (400, 330) is both row 6 and button 0, while x =
// 460 falls in a gap and is row 6 alone.
constexpr Span LayoutRow{320, 350};
constexpr std::array<Zone, 5> LayoutButtons = {{
    {{320, 450}, LayoutRow, 0},
    {{470, 590}, LayoutRow, 1},
    {{600, 720}, LayoutRow, 2},
    {{730, 840}, LayoutRow, 3},
    {{850, 960}, LayoutRow, 4},
}};

constexpr std::array<Zone, 3> NewFileKinds = {{
    {{100, 600}, {250, 300}, 1},
    {{100, 600}, {300, 350}, 2},
    {{100, 600}, {350, 400}, 3},
}};

}  // namespace

BlindBox blindBoxAt(int x, int y, int cx, int qx) {
    if (!within(y, BoxHeight)) return BlindBox::None;
    // With cx = 512 and qx = 256, Off spans 156 to 406 and On 668 to 868. If a narrow picture
    // makes them overlap, Off wins.
    if (within(x, {cx - qx - 100, cx - qx + 150})) return BlindBox::Off;
    if (within(x, {cx + qx - 100, cx + qx + 100})) return BlindBox::On;
    return BlindBox::None;
}

// Each entry reaches 40 pixels down from where its label is drawn.
int menuEntryAt(int x, int y, int qx) {
    if (!within(x, {qx, qx + 400})) return -1;
    // The walk follows menuDown and stops only at a hit or at ModeExit, so the order must lead
    // from ModeHelp to ModeExit.
    for (int mode = ModeHelp;; mode = menuDown(mode)) {
        int top = menuEntry(mode).y;
        if (within(y, {top, top + 40})) return mode;
        if (mode == ModeExit) return -1;
    }
}

int browserRowAt(int y, int rows) {
    // Row 1 covers y 71 to 89 and row 2 covers 91 to 109; y = 90 lies on the shared edge and gives
    // 0.
    for (int i = 1; i <= rows; ++i)
        if (within(y, {50 + 20 * i, 70 + 20 * i})) return i;
    return 0;
}

bool pageUpHoverAt(int x, int y) {
    // Hovering has no upper limit, so y = 0 counts here but not in pageUpClickAt.
    return within(x, {20, 250}) && y < 50;
}

bool pageDownHoverAt(int x, int y, int h) {
    return within(x, {20, 250}) && y > h - 50;
}

bool pageUpClickAt(int x, int y) {
    return within(x, {0, 250}) && within(y, {0, 50});
}

bool pageDownClickAt(int x, int y, int h) {
    return within(x, {0, 250}) && within(y, {h - 50, h});
}

bool rowClickColumn(int x, int mode) {
    return within(x, mode == ModeNativeEnglish ? Span{0, 150} : Span{20, 250});
}

int newFileKindAt(int x, int y) {
    return zoneAt(NewFileKinds, x, y, 0);
}

int optionsRowAt(int x, int y) {
    return zoneAt(OptionsRows, x, y, 0);
}

int layoutButtonAt(int x, int y) {
    return zoneAt(LayoutButtons, x, y, -1);
}

bool blindToggleAt(int x, int y) {
    // The same area as row 1 of OptionsRows; the two must change together.
    return within(x, FirstOptionsColumn) && within(y, {50, 80});
}

// The zone reaches far below the picture, so any point under the rows switches the conversion.
bool conversionToggleAt(int x, int y) {
    return within(x, {50, 660}) && within(y, {500, 4950});
}

HelpPoint helpPoint(int x, int y, int formWidth, int formHeight) {
    if (formWidth <= 0 || formHeight <= 0) return {0, 0};
    // Widened before multiplying so that the product cannot overflow an int. In a form 1280 wide,
    // x = 640 becomes 512.
    return {static_cast<int>(static_cast<long long>(x) * 1024 / formWidth),
            static_cast<int>(static_cast<long long>(y) * 768 / formHeight)};
}

help::Link helpLinkAt(int hx, int documentY) {
    if (within(hx, {190, 480}) && within(documentY, {3050, 3080})) return help::Link::About;
    if (within(hx, {25, 490}) && within(documentY, {2270, 2300})) return help::Link::Voices;
    return help::Link::None;
}

int dragStartAt(int scrollPosition, int hy) {
    return scrollPosition * help::ScrollStep + hy;
}

// Undoes dragStartAt: at an unchanged hy it returns the starting scroll position. Moving the
// pointer up raises the result, and moving it down can make it negative.
int dragPosition(int dragStart, int hy) {
    // To the nearest step, halves to the even one.
    return static_cast<int>(std::lrint((dragStart - hy) / static_cast<double>(help::ScrollStep)));
}

}  // namespace shell
