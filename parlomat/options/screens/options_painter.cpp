/*
 * Paints the options screen into the form's back buffer and supplies the braille line for the
 * selected row. PaintOptions draws every row in grey first, then the language line and the notes,
 * and then the selected row again in the cursor colour on top. Each text gets a right and usually
 * a lower limit, worked out from what stands next to it, so that long names do not run into their
 * neighbours. The drawing functions share one canvas font: they expect size 42, upright, in the
 * common face, and put back what they change. The braille line uses the same label function as the
 * picture, so the two agree.
 */
#include "parlomat/options/rules/options_rules.h"
#include "parlomat/options/screens/options_screen.h"
#include "parlomat/ui/drawing.h"
#include "parlomat/ui/fitted_text.h"
#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <string>

namespace options {
namespace {

using ui::TForm1;

constexpr const char* Face = "Comic Sans MS";
constexpr canvas::Color Grey = canvas::rgb(128, 128, 128);
constexpr canvas::Color DarkGrey = canvas::rgb(32, 32, 32);
constexpr std::string_view BlindNotice =
    "Mouse is disabled. Speech is ON. At least two voices must be assigned. Use only keyboard. ";

struct RowPlace {
    int row;
    int y;
};
// Row 5 has no entry, as the language line is drawn apart at its own height. The mouse zones in
// options_mouse.cpp follow these positions and must move with them.
constexpr std::array<RowPlace, 7> Places = {{{1, 40}, {2, 100}, {3, 140}, {4, 180}, {6, 310}, {7, 380}, {8, 420}}};

constexpr int LanguageY = 270;
constexpr int LayoutsY = 315;
constexpr int NoteY = 220;       // the number of voices, under the voice rows
constexpr int ProfileY = 610;      // the speech response, F3
constexpr int EngineY = 645;       // the speech engine, F4, the line below it
constexpr int BlindNoticeY = 685;  // below the speech lines, clear of the rows and the title
constexpr int LabelEnd = 320;    // the "-" between a row's label and its value
constexpr int FontSampleX = 700;
constexpr int TitleX = 750;

int rowY(int row) {
    for (const RowPlace& place : Places)
        if (place.row == row) return place.y;
    // A row without an entry gets the first row's height, so callers must not count on rowY for
    // row 5.
    return Places[0].y;
}

// 24 points at 96 dots per inch are 32 pixels, matching the size that smallItalic sets.
constexpr double NoteEm = 24 * 96.0 / 72;

// Where the ink of what lies below a row may begin: the next row, the note under the voices,
// the strip.
int belowRow(canvas::Bitmap& bitmap, int row) {
    // Row 4 needs its own case because rowY(5) would fall back to 40, far above it; the default
    // serves rows 1 to 3. The 500 for row 8 is the height at which showNativeFont places the
    // strip.
    switch (row) {
    case 4: return ui::lineInkTop(bitmap, NoteY, NoteEm);
    case 6: return ui::lineInkTop(bitmap, rowY(7));
    case 7: return ui::lineInkTop(bitmap, rowY(8));
    case 8: return 500;
    default: return ui::lineInkTop(bitmap, rowY(row + 1));
    }
}

int rightEdge(const canvas::Bitmap& bitmap) { return canvas::width(bitmap) - 20; }

std::string voiceValue(const speech::VoiceSlot& slot) {
    return slot.voiceIndex < 0 ? "Disabled" : slot.voiceName;
}

std::string rowLabel(const TForm1& form, int row) {
    const Settings& settings = form.options.settings;
    switch (row) {
    case 1: return "Blind accessibility ";
    case 2: return "English voice 1 ";
    case 3: return "English voice 2 ";
    case 4: return "Native voice ";
    case 6: return "Keyboard layouts";
    case 7:
        // The font index counts from 0 but is shown from 1: index 0 of 12 fonts reads "[1/12]".
        // The character-set row below is shown as stored, 0 to 19.
        return "Native font[" + std::to_string(settings.NativeFontIndex + 1) + "/" +
               std::to_string(form.options.Fonts.size()) + "] ";
    default: return "Charset [" + std::to_string(settings.Charset) + "/19] ";
    }
}

std::string rowValue(const TForm1& form, int row) {
    switch (row) {
    case 1: return ui::BlindMode(form) ? "ON" : "OFF";
    case 2: return voiceValue(form.speech.EnglishVoice1);
    case 3: return voiceValue(form.speech.EnglishVoice2);
    case 4: return voiceValue(form.speech.NativeVoice);
    case 8: return std::string(chosenCharsetName(form.options));
    // Rows 6 and 7 end here with an empty text; their values come from drawLayouts and drawFont,
    // and in braille from brailleValue.
    default: return {};
    }
}

// The value of the rows drawn apart: the chosen layout and the chosen font.
std::u16string brailleValue(const TForm1& form, int row) {
    if (row == 7) return ui::brailleText(std::u16string_view(codepage::utf8ToUtf16(chosenFontName(form.options))));
    if (row != 6) return ui::brailleText(std::string_view(rowValue(form, row)));
    const LanguageRow& language = nativeLanguageRow(form.options);
    // The inner max keeps the upper bound at 0 when the language has no layouts. With 3 layouts a
    // stored index of 4 gives 2, the last one.
    int chosen = std::clamp(static_cast<int>(form.options.settings.KeyboardLayout), 0, std::max(language.LayoutCount - 1, 0));
    return ui::brailleText(std::string_view(language.Layouts[static_cast<std::size_t>(chosen)]));
}

// Each layout identifier of the native language; the chosen one in `chosen`, the others dark
// grey unless only the chosen one is drawn.
void drawLayouts(TForm1& form, canvas::Color chosen, bool onlyChosen) {
    auto& bitmap = form.BackBuffer;
    const LanguageRow& language = nativeLanguageRow(form.options);
    canvas::setSize(bitmap.canvas.font, 32);
    for (int i = 0; i < language.LayoutCount; ++i) {
        bool isChosen = i == form.options.settings.KeyboardLayout;
        // The second pass over the selected row repaints only the chosen layout, leaving the
        // others as the first pass drew them.
        if (onlyChosen && !isChosen) continue;
        bitmap.canvas.font.color = isChosen ? chosen : DarkGrey;
        // Columns are 125 pixels wide with 115 for the text, so layout 2 runs from 600 to 715. The
        // LayoutButtons zones in options_mouse.cpp are laid over these columns.
        int x = 350 + 125 * i;
        ui::fittedText(bitmap, x, LayoutsY, language.Layouts[static_cast<std::size_t>(i)],
                       {x + 115, ui::lineInkTop(bitmap, rowY(7), 42 * 96.0 / 72)});
    }
    // Back to the size that the rows drawn afterwards rely on.
    canvas::setSize(bitmap.canvas.font, 42);
}

// The font's name, and a sample drawn in the font itself.
void drawFont(TForm1& form, int y, int bottom) {
    auto& bitmap = form.BackBuffer;
    std::string name = chosenFontName(form.options);
    ui::fittedTextUtf8(bitmap, 350, y, name, {FontSampleX - 10, bottom});
    // The face changes for the sample only; without the reset below, the following rows would
    // appear in the user's chosen font.
    bitmap.canvas.font.name = name;
    ui::fittedText(bitmap, FontSampleX, y, std::string_view("ABC abc"), {rightEdge(bitmap), bottom});
    bitmap.canvas.font.name = Face;
}

// The first row's value sits beside the title.
void drawRow(TForm1& form, int row, canvas::Color colour) {
    auto& bitmap = form.BackBuffer;
    int y = rowY(row), valueX = row >= 6 ? 350 : 370;
    int bottom = belowRow(bitmap, row);
    bitmap.canvas.font.color = colour;
    ui::fittedText(bitmap, 50, y, std::string_view(rowLabel(form, row)), {LabelEnd, bottom});
    ui::fittedText(bitmap, LabelEnd, y, std::string_view("-"), {valueX, bottom});
    if (row == 7) return drawFont(form, y, bottom);
    // The title starts at 750 on the same height, so the first row's value must end at 740; the
    // others may use the full width.
    int valueEnd = row == 1 ? TitleX - 10 : rightEdge(bitmap);
    ui::fittedText(bitmap, valueX, y, std::string_view(rowValue(form, row)), {valueEnd, bottom});
    if (row == 6) drawLayouts(form, Grey, false);
}

void drawLanguage(TForm1& form) {
    auto& bitmap = form.BackBuffer;
    const Settings& settings = form.options.settings;
    std::string text = "Language [" + std::to_string(settings.NativeLanguage) + "/160] - " +
                       std::string(nativeLanguageRow(form.options).LanguageName);
    bitmap.canvas.font.italic = true;
    bitmap.canvas.font.color = DarkGrey;
    // The lower limit is the top of the layout identifiers, measured at their size of 32 rather
    // than the rows' 42.
    ui::fittedText(bitmap, 100, LanguageY, std::string_view(text),
                   {rightEdge(bitmap), ui::lineInkTop(bitmap, LayoutsY, 32 * 96.0 / 72)});
    bitmap.canvas.font.italic = false;
}

void drawSelectedRow(TForm1& form) {
    int row = form.options.CursorRow;
    // Only the chosen layout takes the cursor colour; the label of row 6 stays grey. The language
    // row is not highlighted at all.
    if (row == 6) return drawLayouts(form, form.CursorColour, true);
    if (row != LanguageOptionsRow) drawRow(form, row, form.CursorColour);
}

// Expects to be called at size 42 and upright, and returns to both; the colour stays grey, so
// later drawing sets its own.
void smallItalic(canvas::Bitmap& bitmap, int x, int y, std::string_view text) {
    canvas::setSize(bitmap.canvas.font, 24);
    bitmap.canvas.font.italic = true;
    bitmap.canvas.font.color = Grey;
    ui::fittedText(bitmap, x, y, text, {rightEdge(bitmap)});
    bitmap.canvas.font.italic = false;
    canvas::setSize(bitmap.canvas.font, 42);
}

void drawNotes(TForm1& form) {
    auto& bitmap = form.BackBuffer;
    if (ui::BlindMode(form)) smallItalic(bitmap, 50, BlindNoticeY, BlindNotice);
    // The highest index is one less than the count, so 4 is announced as 5 voices.
    int highest = MaxVoiceIndex(form.speech);
    if (highest == 0)
        smallItalic(bitmap, 150, NoteY,
                    "( One voice installed - install more voices! Please visit website for further info. )");
    else
        smallItalic(bitmap, 250, NoteY, "( " + std::to_string(highest + 1) + " voices installed. ) ");
    // Shown in either mode, since F3 and F4 work with blind accessibility on or off.
    std::string profile = "Speech response: " + std::string(speechProfileName(form.speech.profile)) +
                          " (F3)";
    smallItalic(bitmap, 50, ProfileY, profile);
    // Takes both the chosen engine and the one in use, which can differ when the desktop engine
    // has stopped.
    smallItalic(bitmap, 50, EngineY, speechEngineLine(form.speech.engine, form.speech.engineInUse));
}

// The chosen font and character set become the native-language font of every screen here; the
// strip shows a sample of it.
void showNativeFont(TForm1& form) {
    // A reference, so painting also updates the form's own font: a change on row 7 or 8 takes
    // effect with the next repaint, not at the key press.
    canvas::Font& font = form.NativeFont;
    font.name = chosenFontName(form.options);
    font.charset = chosenCharsetCode(form.options);
    canvas::setSize(font, 11);
    font.color = canvas::clRed;
    auto& strip = form.StripBitmap;
    strip.canvas.brush = {canvas::BrushStyle::Solid, canvas::clBlack};
    canvas::fillRect(strip, {0, 0, canvas::width(strip), canvas::height(strip)});
    // The strip starts from the native font's face and character set, then gets its own larger
    // size and white colour for the sample.
    strip.canvas.font = font;
    canvas::setSize(strip.canvas.font, 42);
    strip.canvas.font.color = canvas::clWhite;
    // The fill above needs the solid brush, so the style changes only after it and before the text
    // is drawn.
    strip.canvas.brush.style = canvas::BrushStyle::Clear;
    canvas::textOut(strip, 100, 20, std::string_view("text"));
    canvas::draw(form.BackBuffer, 0, 500, strip);
}

}  // namespace

// The order matters: the frame comes first, the grey rows before the selected one, since drawing
// them later would cover the highlight. The title is drawn at size 72, and the font must drop to
// 42 before the first row.
void PaintOptions(TForm1& form) {
    ui::DrawFrame(form);
    auto& bitmap = form.BackBuffer;
    ui::useFont(bitmap, Face, 72);
    bitmap.canvas.font.italic = false;
    bitmap.canvas.font.color = Grey;
    int titleBottom = rowY(2) + 5;  // clear of the second row's value, which reaches under the title
    ui::fittedText(bitmap, TitleX, 5, std::string_view("Options"), {rightEdge(bitmap), titleBottom});
    canvas::setSize(bitmap.canvas.font, 42);
    for (const RowPlace& place : Places) drawRow(form, place.row, Grey);
    drawLanguage(form);
    drawNotes(form);
    drawSelectedRow(form);
    showNativeFont(form);
}

ui::BrailleLine OptionsBraille(const TForm1& form) {
    int row = form.options.CursorRow;
    // The "- " before the value mirrors the dash drawn between label and value on the screen.
    return ui::brailleLine(ui::brailleText(std::string_view(rowLabel(form, row))), u"- " + brailleValue(form, row));
}

}  // namespace options
