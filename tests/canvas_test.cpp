/*
 * Draws with the canvas functions into in-memory bitmaps and checks the result by reading single
 * pixels, counting the pixels that differ from a background, or comparing two whole pictures.
 * Colours, styles and fonts are not passed to the drawing functions but read from the canvas
 * inside the target bitmap, so a test sets brush, pen or font first and then draws; a setting
 * stays in force until it is changed. The fixture supplies a fresh 400 by 300 bitmap for each of
 * its tests and loads the font aliases once for them all. The final test looks only at the list of
 * installed fonts and needs no bitmap.
 */
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace canvas;

namespace {

struct CanvasTest : ::testing::Test {
    // GoogleTest builds a new fixture object for each test, so brush, pen and font settings cannot
    // leak from one test into the next. The starting picture is black, which inkIn takes as its
    // default background.
    Bitmap bitmap = makeBitmap(400, 300);

    // PARLOMAT_DIST has to be a string literal, because the compiler joins it to the file name by
    // placing the two side by side.
    static void SetUpTestSuite() { fonts::loadAliases(PARLOMAT_DIST "/parlomat-fonts.conf"); }

    // Changes name, height and colour only: bold and the brush style keep whatever the test set
    // before. The default white stands out from the black bitmap, so inkIn can count the text.
    void setFont(const char* name, int pixels, Color color = clWhite) {
        bitmap.canvas.font.name = name;
        setHeight(bitmap.canvas.font, pixels);
        bitmap.canvas.font.color = color;
    }

    // Pixels of a colour other than the background inside [x0, x1) x [y0, y1).
    int inkIn(int x0, int y0, int x1, int y1, Color background = clBlack) const {
        int count = 0;
        // The right and bottom edges are excluded, so 0, 0, 400, 300 covers the whole fixture
        // bitmap, and neighbouring areas can be added up without counting a pixel twice. Each
        // comparison adds 0 or 1.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += pixel(bitmap, x, y) != background;
        return count;
    }
};

// Both bitmaps must have the same size: the loops run over a's size and read b at the same
// coordinates.
bool samePixels(const Bitmap& a, const Bitmap& b) {
    for (int y = 0; y < height(a); ++y)
        for (int x = 0; x < width(a); ++x)
            if (pixel(a, x, y) != pixel(b, x, y)) return false;
    return true;
}

TEST_F(CanvasTest, NewAndResizedBitmapsAreBlackAndResizeToTheSameSizeKeepsThePicture) {
    EXPECT_EQ(width(bitmap), 400);
    EXPECT_EQ(height(bitmap), 300);
    EXPECT_EQ(inkIn(0, 0, 400, 300), 0);
    bitmap.canvas.brush.color = clRed;
    fillRect(bitmap, {0, 0, 400, 300});
    // Same size as before, so the red must survive. The resize to 50 by 60 further down must
    // instead give an all-black picture, with none of the red carried over.
    resize(bitmap, 400, 300);
    EXPECT_EQ(pixel(bitmap, 10, 10), clRed);
    resize(bitmap, 50, 60);
    EXPECT_EQ(width(bitmap), 50);
    EXPECT_EQ(height(bitmap), 60);
    EXPECT_EQ(inkIn(0, 0, 50, 60), 0);
}

TEST_F(CanvasTest, ABitmapNeverMadeIsEmptyAndUsable) {
    Bitmap empty;
    EXPECT_EQ(width(empty), 0);
    EXPECT_EQ(pixel(empty, 0, 0), clBlack);
    fillRect(empty, {0, 0, 10, 10});
    textOut(empty, 0, 0, "nothing to see");
    // Measuring depends on the font and the text, not on the picture, so a bitmap without any
    // pixels still gives a real width.
    EXPECT_GT(textWidth(empty, "measured all the same"), 0);
    // The target is made red first, so that an empty source painting anything at all, even black,
    // would show.
    bitmap.canvas.brush.color = clRed;
    fillRect(bitmap, {0, 0, 400, 300});
    Bitmap never;
    draw(bitmap, 0, 0, never);
    stretchDraw(bitmap, {0, 0, 400, 300}, never);
    EXPECT_EQ(pixel(bitmap, 0, 0), clRed);
    resize(empty, 20, 10);
    EXPECT_EQ(width(empty), 20);
    EXPECT_EQ(height(empty), 10);
}

TEST_F(CanvasTest, FillRectCoversLeftToRightMinusOneAndNothingElse) {
    bitmap.canvas.brush.color = rgb(12, 42, 115);
    fillRect(bitmap, {10, 20, 30, 40});
    // 12, 42 and 115 are 0x0C, 0x2A and 0x73, which fixes the layout of a colour: red in the
    // highest of the three bytes, blue in the lowest.
    EXPECT_EQ(pixel(bitmap, 10, 20), 0x0C2A73u);
    EXPECT_EQ(pixel(bitmap, 29, 39), 0x0C2A73u);
    EXPECT_EQ(pixel(bitmap, 9, 20), clBlack);
    EXPECT_EQ(pixel(bitmap, 30, 39), clBlack);
    EXPECT_EQ(pixel(bitmap, 29, 40), clBlack);
    // A clear brush makes fillRect paint nothing. White is set as well, so that a fill which
    // ignored the style would be seen at once.
    bitmap.canvas.brush.style = BrushStyle::Clear;
    bitmap.canvas.brush.color = clWhite;
    fillRect(bitmap, {0, 0, 400, 300});
    EXPECT_EQ(pixel(bitmap, 0, 0), clBlack);
}

TEST_F(CanvasTest, RectangleIsFilledByTheBrushAndOutlinedByThePen) {
    bitmap.canvas.brush.color = clNavy;
    bitmap.canvas.pen.color = clWhite;
    rectangle(bitmap, {10, 10, 50, 40});
    EXPECT_EQ(pixel(bitmap, 10, 10), clWhite);
    EXPECT_EQ(pixel(bitmap, 49, 39), clWhite);
    EXPECT_EQ(pixel(bitmap, 30, 10), clWhite);
    // One pixel in from the corner is already the brush's colour, so the outline is one pixel wide
    // and lies inside the rectangle, whose last column is 49 and last row 39.
    EXPECT_EQ(pixel(bitmap, 11, 11), clNavy);
    EXPECT_EQ(pixel(bitmap, 30, 25), clNavy);
    EXPECT_EQ(pixel(bitmap, 50, 25), clBlack);
    EXPECT_EQ(pixel(bitmap, 30, 40), clBlack);

    // Without a pen there is no outline, and the brush has to reach the very edge instead of
    // leaving a one-pixel gap.
    bitmap.canvas.pen.style = PenStyle::Clear;
    bitmap.canvas.brush.color = clTeal;
    rectangle(bitmap, {100, 100, 120, 120});
    EXPECT_EQ(pixel(bitmap, 100, 100), clTeal);
}

TEST_F(CanvasTest, RoundRectLeavesItsCornersAndFillsItsMiddle) {
    bitmap.canvas.brush.color = clNavy;
    bitmap.canvas.pen.color = clWhite;
    // The two 50s are the full width and height of the corner ellipse, so the radius is 25 and the
    // first arc is centred near 25,25. Point 3,3 is about 31 pixels from there and stays outside;
    // 12,12 is about 18 away and is filled.
    roundRect(bitmap, {0, 0, 400, 300}, 50, 50);
    for (auto [x, y] : {std::pair{0, 0}, {399, 0}, {0, 299}, {399, 299}, {3, 3}, {396, 296}})
        EXPECT_EQ(pixel(bitmap, x, y), clBlack) << x << "," << y;
    EXPECT_EQ(pixel(bitmap, 200, 0), clWhite);
    EXPECT_EQ(pixel(bitmap, 0, 150), clWhite);
    EXPECT_EQ(pixel(bitmap, 200, 150), clNavy);
    EXPECT_EQ(pixel(bitmap, 12, 12), clNavy);  // inside the arc of a 25-pixel corner
}

TEST_F(CanvasTest, LineDrawsFromItsStartUpToButNotIncludingItsEnd) {
    bitmap.canvas.pen.color = clWhite;
    line(bitmap, 50, 170, 350, 170);
    EXPECT_EQ(pixel(bitmap, 50, 170), clWhite);
    EXPECT_EQ(pixel(bitmap, 349, 170), clWhite);
    EXPECT_EQ(pixel(bitmap, 350, 170), clBlack);
    // The rows above and below stay black, so the line is exactly one pixel thick.
    EXPECT_EQ(pixel(bitmap, 200, 169), clBlack);
    EXPECT_EQ(pixel(bitmap, 200, 171), clBlack);
}

TEST_F(CanvasTest, TextHasItsLineBoxTopLeftAtThePointItIsDrawnAt) {
    setFont("times new roman", 42);
    // With a solid brush the text's box would be filled too; a clear one leaves only the glyphs,
    // so the counts below measure ink alone.
    bitmap.canvas.brush.style = BrushStyle::Clear;
    const int x = 100, y = 80;
    textOut(bitmap, x, y, "Hg");
    int w = textWidth(bitmap, "Hg"), h = textHeight(bitmap);
    EXPECT_EQ(inkIn(0, 0, 400, y), 0) << "ink above the line box";
    EXPECT_EQ(inkIn(0, 0, x, 300), 0) << "ink left of the line box";
    // Glyphs may reach slightly past their measured width, so two columns of tolerance are allowed
    // here, and one row below the box.
    EXPECT_EQ(inkIn(x + w + 2, 0, 400, 300), 0) << "ink right of the text";
    EXPECT_EQ(inkIn(0, y + h + 1, 400, 300), 0) << "ink below the line box";
    EXPECT_GT(inkIn(x, y, x + w / 2, y + h / 2), 20) << "the H starts just below and right of the point";
    bool grey = false;  // antialiased edges give intermediate values
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            Color c = pixel(bitmap, xx, yy);
            grey = grey || (c != clBlack && c != clWhite);
        }
    EXPECT_TRUE(grey);
}

TEST_F(CanvasTest, TextWithASolidBrushFillsItsBoxFirst) {
    setFont("times new roman", 18, clGray);
    bitmap.canvas.brush.color = clAqua;
    textOut(bitmap, 50, 70, "lesson.end");
    int w = textWidth(bitmap, "lesson.end"), h = textHeight(bitmap);
    // No brush style is set here, so this also relies on a new bitmap's brush being solid. The
    // corners of the box carry no glyph ink and must show the brush's colour right up to the last
    // column and row, 50 + w - 1 and 70 + h - 1.
    EXPECT_EQ(pixel(bitmap, 50, 70), clAqua);
    EXPECT_EQ(pixel(bitmap, 50 + w - 1, 70 + h - 1), clAqua);
    EXPECT_EQ(pixel(bitmap, 49, 70), clBlack);
    EXPECT_EQ(pixel(bitmap, 50 + w, 70), clBlack);
    EXPECT_GT(inkIn(50, 70, 50 + w, 70 + h, clAqua), 20);
}

TEST_F(CanvasTest, EightBitTextIsDecodedFromTheSystemCodePage) {
    setFont("times new roman", 42);
    // Byte 0xE9 followed by a space is not valid UTF-8, so the text comes out right only if it is
    // read by the code page. Which letter it becomes depends on the system, so é is expected only
    // under windows-1252.
    std::string ansi = "caf\xE9 ";
    std::u16string wide = codepage::toWide(ansi);
    ASSERT_EQ(wide.size(), 5u);
    EXPECT_NE(wide[3], u'\xFFFD');
    EXPECT_EQ(textWidth(bitmap, ansi), textWidth(bitmap, wide));
    Bitmap other = makeBitmap(400, 300);
    // Takes over font, brush and pen, so that the two pictures can differ only through the way the
    // text was passed in.
    other.canvas = bitmap.canvas;
    textOut(bitmap, 10, 10, ansi);
    textOut(other, 10, 10, wide);
    EXPECT_TRUE(samePixels(bitmap, other));
    if (codepage::systemCodePage() == "windows-1252") {
        EXPECT_EQ(textWidth(bitmap, ansi), textWidthUtf8(bitmap, "caf\xC3\xA9 "));
    }
}

TEST_F(CanvasTest, Utf16AndUtf8TextsDrawTheSame) {
    setFont("times new roman", 42);
    Bitmap other = makeBitmap(400, 300);
    other.canvas = bitmap.canvas;
    textOut(bitmap, 10, 10, std::u16string_view(u"Привет"));
    textOutUtf8(other, 10, 10, "Привет");
    // Two blank pictures would also be equal, so this makes sure that something was really drawn.
    EXPECT_GT(inkIn(10, 10, 300, 70), 100);
    EXPECT_TRUE(samePixels(bitmap, other));
    EXPECT_GT(textWidthUtf8(bitmap, "Hello \xFF world"), 0) << "invalid UTF-8 is drawn, not refused";
}

TEST_F(CanvasTest, FontSizesAndStylesChangeTheMeasures) {
    Font font;
    setSize(font, 42);
    // A size is in points at 96 pixels to the inch: 42 * 96 / 72 = 56. setHeight, in contrast,
    // takes pixels directly.
    EXPECT_DOUBLE_EQ(font.emPixels, 56.0);
    EXPECT_EQ(sizeInPoints(font), 42);
    setFont("times new roman", 42);
    int height42 = textHeight(bitmap), width42 = textWidth(bitmap, "Parlomat");
    EXPECT_GE(height42, 42);
    EXPECT_LE(height42, 63);
    bitmap.canvas.font.bold = true;
    EXPECT_GT(textWidth(bitmap, "Parlomat"), width42);
    bitmap.canvas.font.bold = false;
    setHeight(bitmap.canvas.font, 21);
    // Half the height gives about half the width; the limit of two thirds leaves room for rounding
    // and hinting.
    EXPECT_LT(textWidth(bitmap, "Parlomat"), width42 * 2 / 3);
    EXPECT_EQ(textWidth(bitmap, ""), 0);
}

// Texts are laid out once and kept; hundreds of others in between, or another face of the same
// text, must not change what a kept text measures or draws.
TEST_F(CanvasTest, AKeptTextMeasuresAndDrawsAsBeforeAfterManyOthers) {
    setFont("times new roman", 42);
    int before = textWidth(bitmap, "Parlomat");
    textOut(bitmap, 10, 10, std::string_view("Parlomat"));
    Bitmap first = makeBitmap(400, 300);
    copy(first, 0, 0, bitmap);
    setFont("dejavu sans", 42);
    int otherFace = textWidth(bitmap, "Parlomat");
    // One pixel more must give another width, so a kept layout may be reused only for the same
    // size as well as the same face and text.
    setHeight(bitmap.canvas.font, 43);
    EXPECT_NE(textWidth(bitmap, "Parlomat"), otherFace);
    for (int i = 0; i < 600; ++i) textWidth(bitmap, "text number " + std::to_string(i));
    setFont("times new roman", 42);
    EXPECT_EQ(textWidth(bitmap, "Parlomat"), before);
    EXPECT_NE(before, otherFace);
    Brush brush = bitmap.canvas.brush;
    // Wipes the picture with solid black, then puts the old brush back, because textOut also
    // paints with the brush and the second drawing must start from the same settings as the first.
    bitmap.canvas.brush = {BrushStyle::Solid, clBlack};
    fillRect(bitmap, {0, 0, 400, 300});
    bitmap.canvas.brush = brush;
    textOut(bitmap, 10, 10, std::string_view("Parlomat"));
    EXPECT_TRUE(samePixels(bitmap, first));
}

TEST_F(CanvasTest, DrawCopiesABitmapAtItsPlace) {
    Bitmap source = makeBitmap(20, 10);
    source.canvas.brush.color = clRed;
    fillRect(source, {0, 0, 20, 10});
    draw(bitmap, 30, 40, source);
    EXPECT_EQ(pixel(bitmap, 30, 40), clRed);
    EXPECT_EQ(pixel(bitmap, 49, 49), clRed);
    EXPECT_EQ(pixel(bitmap, 50, 49), clBlack);
    EXPECT_EQ(pixel(bitmap, 29, 40), clBlack);
}

// A screen starts each picture with the same background: the copy puts back only what was drawn
// since the last one, and must still leave exactly the background.
TEST_F(CanvasTest, CopyingTheSamePictureAgainLeavesExactlyThatPicture) {
    Bitmap background = makeBitmap(400, 300);
    background.canvas.font.name = "times new roman";
    setHeight(background.canvas.font, 30);
    for (int row = 0; row < 10; ++row) textOut(background, 0, row * 30, "background background background");
    Bitmap sticker = makeBitmap(30, 20);
    sticker.canvas.brush.color = clRed;
    fillRect(sticker, {0, 0, 30, 20});
    setFont("times new roman", 40, clYellow);
    const std::vector<std::function<void()>> drawings = {
        [&] { textOut(bitmap, 50, 60, "over it"); },
        [&] { fillRect(bitmap, {10, 10, 90, 50}); },
        [&] { line(bitmap, 0, 0, 399, 299); },
        [&] { roundRect(bitmap, {100, 100, 200, 180}, 20, 20); },
        [&] { draw(bitmap, 370, 280, sticker); },
        [&] { stretchDraw(bitmap, {200, 0, 400, 100}, sticker); },
    };
    copy(bitmap, 0, 0, background);
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        drawings[i]();
        // On odd rounds the previous drawing is made as well, so a single copy has to restore two
        // separate areas; round 1, for example, draws the rectangle and then the text.
        if (i % 2 == 1) drawings[i - 1]();
        copy(bitmap, 0, 0, background);
        EXPECT_TRUE(samePixels(bitmap, background)) << "after drawing " << i;
    }
    // Now the source changes while the target does not. Restoring only what was drawn on the
    // target would miss this blue square.
    background.canvas.brush.color = clBlue;
    fillRect(background, {300, 200, 320, 220});
    copy(bitmap, 0, 0, background);
    EXPECT_TRUE(samePixels(bitmap, background)) << "a changed background is copied whole";
    // Shifts the picture by five columns. The next copy must not assume that the target still
    // holds the background at 0, 0.
    copy(bitmap, 5, 0, background);
    copy(bitmap, 0, 0, background);
    EXPECT_TRUE(samePixels(bitmap, background)) << "after a copy to another place";
}

// Within a clip of overlapping parts each drawing changes exactly the pixels it changes unclipped
// inside the parts, and nothing outside them.
TEST_F(CanvasTest, AClipOfOverlappingPartsLetsEachDrawingThroughOnceAndNothingElse) {
    Bitmap background = makeBitmap(400, 300);
    background.canvas.brush.color = clNavy;
    fillRect(background, {0, 0, 400, 300});
    Bitmap glass = makeTransparentBitmap(60, 40);
    glass.canvas.font.name = "times new roman";
    setHeight(glass.canvas.font, 30);
    glass.canvas.font.color = clYellow;
    // Keeps the surroundings of the letters transparent, so drawing this picture has to blend it
    // with what lies below.
    glass.canvas.brush.style = BrushStyle::Clear;
    textOut(glass, 0, 0, "Ag");
    // The first two parts share columns 60 to 119 and rows 50 to 89. The transparent picture drawn
    // at 70, 45 falls across that area, where blending once per part would make its soft edges too
    // strong. The third part is a single column.
    const std::vector<Rect> parts{{20, 20, 120, 90}, {60, 50, 200, 140}, {300, 0, 301, 300}};
    struct Case {
        const char* name;
        std::function<void(Bitmap&)> drawing;
    };
    const std::vector<Case> cases = {
        {"fill", [](Bitmap& b) { b.canvas.brush = {BrushStyle::Solid, clRed}; fillRect(b, {0, 0, 200, 130}); }},
        {"transparent picture", [&](Bitmap& b) { draw(b, 70, 45, glass); }},
        {"copy", [&](Bitmap& b) { copy(b, 10, 10, glass); }},
        {"a picture onto itself", [](Bitmap& b) { draw(b, 15, 25, b); }},
    };
    for (const Case& c : cases) {
        // Three equal starting pictures: one drawn on without a clip, one with it, and one left
        // untouched. Inside the parts the clipped picture must match the first, elsewhere the
        // last.
        Bitmap whole = makeBitmap(400, 300), clipped = makeBitmap(400, 300);
        copy(whole, 0, 0, background);
        textOut(whole, 40, 40, "under");
        copy(clipped, 0, 0, whole);
        Bitmap before = makeBitmap(400, 300);
        copy(before, 0, 0, whole);
        c.drawing(whole);
        setClip(clipped, parts);
        c.drawing(clipped);
        clearClip(clipped);
        int wrong = 0, changed = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) {
                bool inside = std::any_of(parts.begin(), parts.end(), [&](const Rect& r) {
                    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                });
                Color expected = inside ? pixel(whole, x, y) : pixel(before, x, y);
                wrong += pixel(clipped, x, y) != expected;
                changed += pixel(clipped, x, y) != pixel(before, x, y);
            }
        EXPECT_EQ(wrong, 0) << c.name;
        // A clip that let nothing through could leave few or no wrong pixels in a weak case, so
        // each drawing must also be seen to change something.
        EXPECT_GT(changed, 0) << c.name;
    }
}

TEST_F(CanvasTest, StretchDrawCoversTheWholeTargetAndNothingMore) {
    Bitmap source = makeBitmap(2, 2);
    // Indexed by row, then column. None of the four colours is black, so any black pixel in the
    // target means that it was not covered, or was blended with something outside the source.
    const Color colours[2][2] = {{clRed, clLime}, {clBlue, clWhite}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            source.canvas.brush.color = colours[y][x];
            fillRect(source, {x, y, x + 1, y + 1});
        }
    stretchDraw(bitmap, {10, 20, 310, 220}, source);
    EXPECT_EQ(pixel(bitmap, 10, 20), clRed);
    EXPECT_EQ(pixel(bitmap, 309, 20), clLime);
    EXPECT_EQ(pixel(bitmap, 10, 219), clBlue);
    EXPECT_EQ(pixel(bitmap, 309, 219), clWhite);
    EXPECT_EQ(inkIn(10, 20, 310, 220), 300 * 200) << "no pixel of the target left black";
    // The four strips above, below, left and right of the target together make up the rest of the
    // bitmap.
    EXPECT_EQ(inkIn(0, 0, 400, 20) + inkIn(0, 220, 400, 300) + inkIn(0, 20, 10, 220) + inkIn(310, 20, 400, 220), 0);
}

TEST_F(CanvasTest, FontNamesResolveThroughFontconfig) {
    bitmap.canvas.font.name = "times new roman";
    EXPECT_EQ(resolvedFamily(bitmap), "Liberation Serif");
    bitmap.canvas.font.name = "Comic Sans MS";
    std::vector<std::string> families = fonts::installedFamilies();
    // Only the second name depends on an optional font; the check of the first has already run
    // when the test is skipped.
    if (std::find(families.begin(), families.end(), "Comic Neue") == families.end())
        GTEST_SKIP() << "Comic Neue is not installed";
    EXPECT_EQ(resolvedFamily(bitmap), "Comic Neue");
}

TEST(FontList, IsSortedWithoutDuplicatesAndHasTheInstalledFaces) {
    std::vector<std::string> families = fonts::installedFamilies();
    ASSERT_FALSE(families.empty());
    // Strictly less, ignoring case, rules out wrong order and duplicates at once, including two
    // names that differ only in capitals.
    for (std::size_t i = 1; i < families.size(); ++i)
        EXPECT_LT(strcasecmp(families[i - 1].c_str(), families[i].c_str()), 0) << families[i];
    for (const char* name : {"Liberation Serif", "Liberation Sans", "DejaVu Sans"})
        EXPECT_NE(std::find(families.begin(), families.end(), name), families.end()) << name;
}

}  // namespace
