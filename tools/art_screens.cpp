/*
 * Draws small sketches of the program's screens with fixed sample contents. Each sketch opens with
 * a title strip and a scaled, clipped drawing area, paints in full-screen coordinates, and closes
 * by restoring the context. The test, editor and option screens share one painter apiece, and the
 * public functions pass in what differs. Later shapes cover earlier ones, so the order of calls
 * within a painter matters.
 */
#include "tools/art_screens.h"

#include "tools/art_decorative.h"
#include "tools/art_drawing.h"

#include <cmath>
#include <string>

namespace art {
namespace {

// The sketches are drawn in the coordinates of a 1024 x 640 screen, shown at half size; the main
// menu in those of a 1280 x 800 screen, since its title panel needs the wider window.
constexpr double W = 1024, H = 640, X = W / 2;
constexpr double MenuW = 1280, MenuH = 800;
constexpr double TitleStrip = 30;

const Colour White = rgb(255, 255, 255), Black = rgb(0, 0, 0), Grey = rgb(128, 128, 128);
const Colour Silver = rgb(192, 192, 192), DimGrey = rgb(72, 72, 72);
const Colour PanelBlue = rgb(8, 8, 128), QuestionBlue = rgb(16, 16, 164), Navy = rgb(0, 0, 128);
const Colour Teal = rgb(0, 128, 128), LightGreen = rgb(128, 255, 128), LightRed = rgb(255, 128, 128);

Font serif(double pixels) {
    return {"Liberation Serif", pixels};
}

// `size` is in points, unlike serif(), which takes pixels: 26 points become about 34.7 pixels.
Font comic(double size, bool italic = false) {
    return {"Comic Neue", points(size), false, italic};
}

// Saves the context's state, so every call needs a matching endSketch(). The title is drawn before
// the scaling and keeps its 18 pixels on any sketch.
void beginSketch(cairo_t* cr, int w, int h, const char* title, double screenW = W, double screenH = H) {
    fillRect(cr, 0, 0, w, h, Black);
    fillRect(cr, 0, 0, w, TitleStrip, rgb(44, 50, 72));
    drawText(cr, 10, 4, title, {"Liberation Sans", 18, true}, White);
    cairo_save(cr);
    cairo_translate(cr, 0, TitleStrip);
    cairo_scale(cr, w / screenW, (h - TitleStrip) / screenH);
    cairo_rectangle(cr, 0, 0, screenW, screenH);
    // Keeps whatever passes the screen's edge, such as the background's glows, off the title
    // strip.
    cairo_clip(cr);
}

// Undoes the shift, the scale and the clip together.
void endSketch(cairo_t* cr) {
    cairo_restore(cr);
}

void shadowedText(cairo_t* cr, double x, double y, const std::string& text, const Font& font, Colour colour) {
    // The black copy goes first, 2 units up and left, so that the coloured text lies on top of it.
    drawText(cr, x - 2, y - 2, text, font, Black);
    drawText(cr, x, y, text, font, colour);
}

// Native-language text stands on a navy strip, as the test screens show it.
double nativeText(cairo_t* cr, double x, double y, const char* text) {
    Font font{"DejaVu Sans", 42};
    // Measured before drawing because the strip has to lie under the text. It reaches 5 units past
    // each end, while the returned width is that of the text alone.
    double width = textWidth(cr, text, font);
    fillRect(cr, x - 5, y, width + 10, 56, Navy);
    drawText(cr, x, y, text, font, White);
    return width;
}

// The defaults describe a test still waiting for its answer, so each sketch names only what
// differs. Designated initialisers must follow the order of these fields, so moving one breaks the
// calls at the end.
struct TestSketch {
    Colour verdictColour = Teal;
    const char* label = "Translate or answer the question:";
    const char* question = "";  // empty: no question box (listening)
    bool nativeQuestion = false;
    const char* typed = "";
    bool nativeTyped = false;
    bool caret = false;         // still answering: the caret and the prompt are shown
    const char* verdict = "";
    const char* correctAnswer = "";  // shown on a mistake
};

// The second bar lies over the right half of the first in the same colour, so its round left end
// does not show. A radius of 25 on a height of 50 makes the outer ends half circles.
void testTitleBar(cairo_t* cr, Colour verdictColour) {
    fillRoundedRect(cr, 0, 10, W, 50, 25, verdictColour);
    drawText(cr, 35, 8, "animals", serif(48), White);
    fillRoundedRect(cr, X, 10, W - X, 50, 25, verdictColour);
    drawText(cr, X + 10, 8, "Remaining 7/12", serif(48), White);
}

void testQuestion(cairo_t* cr, const TestSketch& sketch) {
    fillRect(cr, 0, 90, W, 110, QuestionBlue);
    if (sketch.nativeQuestion) nativeText(cr, 60, 110, sketch.question);
    else drawText(cr, 60, 90, sketch.question, serif(48), White);
}

// The answer's text starts 20 units under `labelY`, whether or not the prompt is drawn.
void testAnswer(cairo_t* cr, const TestSketch& sketch, double labelY) {
    if (sketch.caret) drawText(cr, 30, labelY, "Enter the answer:", serif(22), White);
    double y = labelY + 20;
    // The navy strip ends 5 units past native text, so 6 more put the caret just clear of it.
    double width = sketch.nativeTyped ? nativeText(cr, 20, y, sketch.typed) + 6
                                      : drawText(cr, 20, y, sketch.typed, serif(48), White);
    if (sketch.caret) drawText(cr, 20 + width, y, "I", serif(48), White);
}

void testMistake(cairo_t* cr, const TestSketch& sketch) {
    drawText(cr, 30, 460, "Correct answers:", serif(22), White);
    drawText(cr, 20, 500, sketch.correctAnswer, serif(48), White);
    // Marks the first wrong letter: "elefant" leaves "elephant" after "ele", so the red underscore
    // stands below the p. The prefix is fixed, and another sample word would need its own.
    drawText(cr, 20 + textWidth(cr, "ele", serif(48)), 505, "_", serif(48), rgb(255, 0, 0));
}

void paintTest(cairo_t* cr, int w, int h, const char* title, const TestSketch& sketch) {
    beginSketch(cr, w, h, title);
    fillRoundedRect(cr, 0, 0, W, H, 50, PanelBlue);
    testTitleBar(cr, sketch.verdictColour);
    drawText(cr, X - 140, 70, sketch.label, serif(22), White);
    // A sketch that names no question is a listening test.
    bool listening = *sketch.question == '\0';
    if (!listening) testQuestion(cr, sketch);
    fillRoundedRect(cr, 0, 500, W, 130, 50, PanelBlue);
    // Without the question box, which fills 90 to 200, the answer moves up into its place.
    testAnswer(cr, sketch, listening ? 160 : 230);
    drawText(cr, 420, 360, sketch.verdict, serif(48), White);
    // Comes after the lower panel, which starts at 500 and would otherwise cover the correct
    // answer.
    if (*sketch.correctAnswer) testMistake(cr, sketch);
    endSketch(cr);
}

void menuEntries(cairo_t* cr) {
    const char* labels[] = {"Help", "English definitions - English", "Native language - English",
                            "Listening English words", "English native-language*", "New test file:",
                            "Options:", "Exit:"};
    // The rows run from y 100 to 450, and the first is white as the selected one.
    for (int i = 0; i < 8; ++i)
        shadowedText(cr, MenuW / 4, 100 + 50 * i, labels[i], serif(points(42)), i == 0 ? White : Grey);
}

// The title panel with the program's name riding its wave, as at one moment of the animation.
void menuTitle(cairo_t* cr, double x, double y) {
    fillRect(cr, x, y, 430, 150, rgb(16, 32, 160));
    const std::string title = "Parlomat";
    const Font font = serif(points(64));
    // Counts from 1 because the wave uses the letter's number. Letters are cut out byte by byte,
    // so the title must stay plain ASCII.
    for (std::size_t i = 1; i <= title.size(); ++i) {
        // The width of all letters before this one gives its place, with 10 units of margin.
        double letterX = x + textWidth(cr, title.substr(0, i - 1), font) + 10;
        // The 40 added to 2 * i fixes the moment of the wave. Letter 1 gets sin(42 / 30) * 40, cut
        // to 39, and letter 8 gets sin(56 / 30) * 40, cut to 38.
        double letterY = y + std::trunc(std::sin((2.0 * i + 40) / 30) * 40) + 15;
        drawText(cr, letterX - 2, letterY, title.substr(i - 1, 1), font, Grey);
        drawText(cr, letterX, letterY, title.substr(i - 1, 1), font, White);
    }
}

void browserList(cairo_t* cr) {
    const char* names[] = {"", "animals.end", "colours.end", "food and drink.end", "irregular verbs.end",
                           "travel.end", "weather.end"};
    for (int i = 0; i < 7; ++i) drawText(cr, 50, 50 + 20 * i, names[i], serif(18), White);
    // Row 1 is drawn again as the selected file: the cyan bar covers its white name, and a grey
    // one goes on top. The row's y is 50 + 20 * 1.
    fillRect(cr, 50, 70, textWidth(cr, names[1], serif(18)), 21, rgb(0, 255, 255));
    drawText(cr, 50, 70, names[1], serif(18), Grey);
}

void browserPreview(cairo_t* cr) {
    const Font big = serif(points(32));
    drawText(cr, X - 100, 70, "File name: ", big, White);
    drawText(cr, X - 100, 110, "animals", big, White);
    drawText(cr, X - 100, 200, "Description: ", big, White);
    drawText(cr, X - 100, 250, "Wild and farm animals", serif(points(20)), Silver);
    const char* rows[][2] = {{"Items: ", "12"}, {"Mistakes made: ", "3"}, {"Time lasted: ", "4"}};
    for (int i = 0; i < 3; ++i) {
        drawText(cr, X - 100, 400 + 50 * i, rows[i][0], big, White);
        // Subtracting the width lines the numbers up at their right edge, X + 250 = 762.
        drawText(cr, X + 250 - textWidth(cr, rows[i][1], big), 400 + 50 * i, rows[i][1], big, White);
    }
}

void paintEditor(cairo_t* cr, int w, int h, bool caret) {
    beginSketch(cr, w, h, "Record editor");
    const Font text = serif(points(32));
    drawText(cr, 50, 10, "Create the test file: animals.end", text, White);
    drawText(cr, 50, 70, "Current Item -", text, White);
    drawText(cr, 320, 70, "3", text, White);
    const char* labels[] = {"Question:", "Answer1:", "Answer2:", "Answer3:"};
    const char* values[] = {"a very large grey animal", "elephant", "", ""};
    for (int i = 0; i < 4; ++i) {
        drawText(cr, 20, 200 + 100 * i, labels[i], text, White);
        drawText(cr, 220, 200 + 100 * i, values[i], text, White);
    }
    // Stands after the text of row 1, whose y is 200 + 100 * 1.
    if (caret) drawText(cr, 220 + textWidth(cr, values[1], text), 300, "I", text, White);
    endSketch(cr);
}

struct OptionRow {
    double y;
    const char* label;
    const char* value;
};

// Smaller than on the real screen, so that the half-size sketch stays legible.
void paintOptions(cairo_t* cr, int w, int h, int selected) {
    beginSketch(cr, w, h, "Options");
    drawText(cr, 760, 5, "Options", comic(48), Grey);
    // The gap between 40 and 110 leaves room for the note drawn at 80.
    const OptionRow rows[] = {{40, "Blind accessibility", "ON"},
                              {110, "English voice 1", "English (America)"},
                              {155, "English voice 2", "English (Great Britain)"},
                              {200, "Native voice", "Polish"}};
    for (int i = 0; i < 4; ++i) {
        // `selected` counts from 1 while the rows count from 0; a number outside 1 to 4 would
        // leave all of them grey.
        Colour colour = i + 1 == selected ? White : Grey;
        drawText(cr, 50, rows[i].y, rows[i].label, comic(26), colour);
        drawText(cr, 390, rows[i].y, "-", comic(26), colour);
        drawText(cr, 430, rows[i].y, rows[i].value, comic(26), colour);
    }
    drawText(cr, 50, 80, "Mouse is disabled. Speech is ON. At least two voices must be assigned. Use only keyboard.",
             comic(14, true), Grey);
    drawText(cr, 430, 245, "( 9 voices installed. )", comic(14, true), Grey);
    drawText(cr, 100, 280, "Language [119/160] - Polish", comic(26, true), DimGrey);
    drawText(cr, 50, 330, "Keyboard layouts", comic(26), Grey);
    drawText(cr, 430, 333, "00000415", comic(22), Grey);
    drawText(cr, 600, 333, "00010415", comic(22), DimGrey);
    drawText(cr, 50, 380, "Native font [3/12]", comic(26), Grey);
    drawText(cr, 430, 380, "DejaVu Sans", comic(26), Grey);
    drawText(cr, 760, 380, "ABC abc", {"DejaVu Sans", points(26)}, Grey);
    drawText(cr, 50, 430, "Charset [3/19]", comic(26), Grey);
    drawText(cr, 430, 430, "EASTEUROPE", comic(26), Grey);
    fillRect(cr, 0, 500, W, 100, Navy);
    drawText(cr, 100, 520, "text", {"DejaVu Sans", 42}, White);
    endSketch(cr);
}

}  // namespace

void paintMenuSketch(cairo_t* cr, int w, int h) {
    beginSketch(cr, w, h, "Main menu", MenuW, MenuH);
    // Must come first, since it fills the whole screen. It works in screen units, so the sketch's
    // scale shrinks its glows and waves too.
    paintBackground(cr, static_cast<int>(MenuW), static_cast<int>(MenuH));
    menuEntries(cr);
    menuTitle(cr, MenuW / 2 + 25, 350);
    drawText(cr, 25, MenuH - 17, "PARLOMAT V1.0", serif(points(12)), White);
    endSketch(cr);
}

void paintBrowserSketch(cairo_t* cr, int w, int h) {
    beginSketch(cr, w, h, "File browser");
    browserList(cr);
    browserPreview(cr);
    // The two bars take y 0 to 50 and 590 to 640, and the list's first row starts right under the
    // upper one.
    fillRect(cr, 0, 0, W, 50, rgb(16, 16, 16));
    fillRect(cr, 0, H - 50, W, 50, rgb(16, 16, 16));
    drawText(cr, 50, 10, "Page up", serif(points(20)), Grey);
    drawText(cr, 50, H - 45, "Page down", serif(points(20)), Grey);
    endSketch(cr);
}

void paintEnglishRunSketch(cairo_t* cr, int w, int h) {
    // The caret also brings up the prompt above the half-typed answer.
    paintTest(cr, w, h, "Test: English definitions - English",
              {.question = "a very large grey animal", .typed = "eleph", .caret = true});
}

void paintEnglishCorrectSketch(cairo_t* cr, int w, int h) {
    paintTest(cr, w, h, "Test: a correct answer",
              {.verdictColour = LightGreen, .question = "a very large grey animal", .typed = "elephant",
               .verdict = "Correct"});
}

void paintNativeRunSketch(cairo_t* cr, int w, int h) {
    // The native flag puts the question on a navy strip and switches it to a font set up for that
    // text.
    paintTest(cr, w, h, "Test: Native language - English",
              {.question = "słoń", .nativeQuestion = true, .typed = "eleph", .caret = true});
}

void paintNativeMistakeSketch(cairo_t* cr, int w, int h) {
    // A correct answer given here is what adds the lower block with the marked letter.
    paintTest(cr, w, h, "Test: a mistake, spelled letter by letter",
              {.verdictColour = LightRed, .question = "słoń", .nativeQuestion = true, .typed = "elefant",
               .verdict = "Mistake.", .correctAnswer = "elephant"});
}

void paintListeningSketch(cairo_t* cr, int w, int h) {
    paintTest(cr, w, h, "Test: Listening English words",
              {.label = "Listen and write or answer:", .typed = "weath", .caret = true});
}

void paintEnglishNativeSketch(cairo_t* cr, int w, int h) {
    // The flag moves to the typed side: the question is plain English and the answer stands on the
    // strip.
    paintTest(cr, w, h, "Test: English - native language",
              {.verdictColour = LightGreen, .question = "elephant", .typed = "słoń", .nativeTyped = true,
               .verdict = "Correct."});
}

void paintEditorSketch(cairo_t* cr, int w, int h) {
    paintEditor(cr, w, h, true);
}

void paintEditorCaretOffSketch(cairo_t* cr, int w, int h) {
    // Differs from the sketch before it only in the caret, so the two can show it blinking.
    paintEditor(cr, w, h, false);
}

void paintOptionsSketch(cairo_t* cr, int w, int h) {
    paintOptions(cr, w, h, 1);
}

void paintOptionsVoiceSketch(cairo_t* cr, int w, int h) {
    // Moves the highlight from "Blind accessibility" to "English voice 1".
    paintOptions(cr, w, h, 2);
}

}  // namespace art
