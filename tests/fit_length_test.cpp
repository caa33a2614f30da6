// The fast fitting primitive must give exactly what shortening the text one character at a
// time, measuring each prefix, gives.

#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <set>

using namespace canvas;

namespace {

// The plain, slow answer that fitLength is compared with: start from the whole text and drop one
// unit at a time until the rest fits. An empty text, or a width below that of the first character,
// gives 0.
template <typename Text>
int shortenOneByOne(Bitmap& bitmap, const Text& text, int maxWidth) {
    int length = static_cast<int>(text.size());
    while (length > 0 && textWidth(bitmap, Text(text.substr(0, length))) > maxWidth) --length;
    return length;
}

// Widths around the interesting places: nothing, single characters, the middle, exact fits of
// prefixes and of the whole text, and more than enough.
template <typename Text>
std::set<int> widthsFor(Bitmap& bitmap, const Text& text) {
    // At -3 and 0 no visible character can fit, so both lead to an answer of 0.
    std::set<int> widths = {-3, 0, 1};
    int n = static_cast<int>(text.size());
    for (int length : {1, 2, n / 3, n / 2, n - 1, n}) {
        // Short texts make some lengths zero or too long: with one character only length 1
        // remains, and with an empty text none.
        if (length <= 0 || length > n) continue;
        int w = textWidth(bitmap, Text(text.substr(0, length)));
        // One pixel either side of an exact fit, where a wrong comparison would show; the set
        // drops widths met twice.
        widths.insert({w - 1, w, w + 1});
    }
    widths.insert(textWidth(bitmap, text) + 100);
    return widths;
}

struct FontCase {
    const char* name;
    int pixels;
};

// Different sizes and faces, because rounding and kerning change how prefix widths grow.
constexpr FontCase Fonts[] = {{"times new roman", 48}, {"times new roman", 18}, {"Comic Sans MS", 27}};

std::string longText() {
    std::string text;
    while (text.size() < 255) text += "The quick brown fox jumps over the lazy dog, WAVE ffi. ";
    // The loop adds whole sentences of 55 characters and stops at 275, so the text is cut to 255.
    return text.substr(0, 255);
}

struct FitLengthTest : ::testing::Test {
    Bitmap bitmap = makeBitmap(10, 10);
    // Runs once, before the first test of the suite, so the font names are known when they are
    // first used.
    static void SetUpTestSuite() { fonts::loadAliases(PARLOMAT_DIST "/parlomat-fonts.conf"); }

    template <typename Text>
    void expectSameAsShortening(const Text& text) {
        for (const FontCase& font : Fonts) {
            // Both functions measure with the canvas's current font, so it is set before widthsFor
            // takes its widths.
            bitmap.canvas.font.name = font.name;
            setHeight(bitmap.canvas.font, font.pixels);
            for (int w : widthsFor(bitmap, text))
                EXPECT_EQ(fitLength(bitmap, text, w), shortenOneByOne(bitmap, text, w))
                    << font.name << " " << font.pixels << "px, width " << w << ", " << text.size() << " units";
        }
    }
};

TEST_F(FitLengthTest, EightBitTexts) {
    for (std::string text : {std::string(), std::string("W"), std::string("Hello world"),
                             std::string("WWWWiiiiWWWW  trailing  "), longText()})
        expectSameAsShortening(text);
}

TEST_F(FitLengthTest, EightBitTextWithCodePageCharacters) {
    // The last literal is split because a hexadecimal escape takes every hexadecimal digit after
    // it: "\xE9e" would be read as one number.
    expectSameAsShortening(std::string("na\xEFve caf\xE9 \xC0 la cr\xE8me br\xFBl\xE9" "e"));
}

TEST_F(FitLengthTest, Utf16Texts) {
    std::u16string cyrillic = u"Съешь же ещё этих мягких французских булок, да выпей чаю. ";
    std::u16string longCyrillic;
    while (longCyrillic.size() < 255) longCyrillic += cyrillic;
    // Each of these letters is a single unit, so cutting at 255 units cannot split a character.
    longCyrillic.resize(255);
    for (const std::u16string& text : {std::u16string(), std::u16string(u"Ж"), cyrillic, longCyrillic,
                                       std::u16string(u"Zażółć gęślą jaźń")})
        expectSameAsShortening(text);
}

TEST_F(FitLengthTest, EdgesOfTheRange) {
    bitmap.canvas.font.name = "times new roman";
    setHeight(bitmap.canvas.font, 48);
    EXPECT_EQ(fitLength(bitmap, "", 0), 0);
    EXPECT_EQ(fitLength(bitmap, "", 100), 0);
    EXPECT_EQ(fitLength(bitmap, "Word", 0), 0) << "not even the first character fits";
    int whole = textWidth(bitmap, "Word");
    EXPECT_EQ(fitLength(bitmap, "Word", whole), 4) << "an exact fit is a fit";
    // One pixel short of the exact fit costs exactly the last letter.
    EXPECT_EQ(fitLength(bitmap, "Word", whole - 1), 3);
}

TEST_F(FitLengthTest, SurrogatePairsAreNeverSplit) {
    bitmap.canvas.font.name = "DejaVu Sans";
    setHeight(bitmap.canvas.font, 30);
    // The symbol takes two units, so the text has six: a, b, the pair, c and d.
    std::u16string text = u"ab\U0001D11Ecd";  // a musical symbol outside the BMP
    int upToPair = textWidth(bitmap, std::u16string_view(text).substr(0, 2));
    int withPair = textWidth(bitmap, std::u16string_view(text).substr(0, 4));
    // Makes sure the loop below has more than one width to try.
    ASSERT_GT(withPair, upToPair + 1);
    // Where the symbol does not fit whole, the answer stays at 2; 3 would leave half a pair at the
    // end.
    for (int w = upToPair; w < withPair; ++w) EXPECT_EQ(fitLength(bitmap, std::u16string_view(text), w), 2);
    EXPECT_EQ(fitLength(bitmap, std::u16string_view(text), withPair), 4);
}

}  // namespace
