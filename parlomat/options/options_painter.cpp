/*
 * Draws the Options screen into the form's back buffer: the frame and title, the rows in grey, the
 * language line and notes, and then the selected row once more in the cursor colour. The helpers
 * share the buffer's font. Each one that changes its size, slant or face puts back 42, upright and
 * Comic Sans MS, while the colour is not restored and must be set before drawing. Painting also
 * updates form.NativeFont, so it changes more than the picture.
 */
#include "parlomat/options/options_rules.h"
#include "parlomat/options/options_screen.h"
#include "parlomat/ui/drawing.h"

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
// Row 5 has no place here; the gap between y 180 and 310 holds the voice note and the language
// line, which have positions of their own.
constexpr std::array<RowPlace, 7> Places = {{{1, 40}, {2, 100}, {3, 140}, {4, 180}, {6, 310}, {7, 380}, {8, 420}}};

int rowY(int row) {
    for (const RowPlace& place : Places)
        if (place.row == row) return place.y;
    // A row without a place falls back to the first one, y 40.
    return Places[0].y;
}

std::string voiceValue(const speech::VoiceSlot& slot) {
    // A negative index marks a slot without a voice; its name is then not looked at.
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
        // The font index counts from 0 and is shown from 1: index 0 of 12 fonts reads "[1/12]".
        // The character set below is shown as stored.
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
    // Row 6 gets an empty value because drawLayouts draws its identifiers, and row 7 never asks,
    // as drawRow hands it to drawFont.
    default: return {};
    }
}

// Each layout identifier of the native language; the chosen one in `chosen`, the others dark
// grey unless only the chosen one is drawn.
void drawLayouts(TForm1& form, canvas::Color chosen, bool onlyChosen) {
    auto& bitmap = form.BackBuffer;
    const LanguageRow& language = nativeLanguageRow(form.options);
    canvas::setSize(bitmap.canvas.font, 32);
    for (int i = 0; i < language.LayoutCount; ++i) {
        bool isChosen = i == form.options.settings.KeyboardLayout;
        if (onlyChosen && !isChosen) continue;
        bitmap.canvas.font.color = isChosen ? chosen : DarkGrey;
        // The identifiers stand 125 pixels apart, so the third, with i = 2, starts at x 600.
        canvas::textOut(bitmap, 350 + 125 * i, 315, language.Layouts[static_cast<std::size_t>(i)]);
    }
    // The rows drawn after this one count on size 42.
    canvas::setSize(bitmap.canvas.font, 42);
}

// The font's name, and a sample drawn in the font itself.
void drawFont(TForm1& form, int y) {
    auto& bitmap = form.BackBuffer;
    std::string name = chosenFontName(form.options);
    canvas::textOutUtf8(bitmap, 350, y, name);
    // Only the sample uses the chosen font. The face must be put back, or the following rows would
    // be drawn in it.
    bitmap.canvas.font.name = name;
    canvas::textOut(bitmap, 700, y, std::string_view("ABC abc"));
    bitmap.canvas.font.name = Face;
}

void drawRow(TForm1& form, int row, canvas::Color colour) {
    auto& bitmap = form.BackBuffer;
    int y = rowY(row);
    bitmap.canvas.font.color = colour;
    canvas::textOut(bitmap, 50, y, std::string_view(rowLabel(form, row)));
    canvas::textOut(bitmap, 320, y, std::string_view("-"));
    // The font row leaves here because its value needs two faces.
    if (row == 7) return drawFont(form, y);
    canvas::textOut(bitmap, row >= 6 ? 350 : 370, y, std::string_view(rowValue(form, row)));
    // The layouts have their own colours, so the row's colour reaches only the label and dash.
    if (row == 6) drawLayouts(form, Grey, false);
}

void drawLanguage(TForm1& form) {
    auto& bitmap = form.BackBuffer;
    const Settings& settings = form.options.settings;
    // The language number is shown as stored, without adding 1.
    std::string text = "Language [" + std::to_string(settings.NativeLanguage) + "/160] - " +
                       std::string(nativeLanguageRow(form.options).LanguageName);
    bitmap.canvas.font.italic = true;
    bitmap.canvas.font.color = DarkGrey;
    canvas::textOut(bitmap, 100, 270, std::string_view(text));
    bitmap.canvas.font.italic = false;
}

// Draws over the grey text at the same place. For row 6 only the chosen layout is drawn again, so
// its label stays grey; the language row gets no cursor colour.
void drawSelectedRow(TForm1& form) {
    int row = form.options.CursorRow;
    if (row == 6) return drawLayouts(form, form.CursorColour, true);
    if (row != LanguageOptionsRow) drawRow(form, row, form.CursorColour);
}

// Expects the row size 42 to be in use before, and restores it for whatever is drawn next.
void smallItalic(canvas::Bitmap& bitmap, int x, int y, std::string_view text) {
    canvas::setSize(bitmap.canvas.font, 24);
    bitmap.canvas.font.italic = true;
    bitmap.canvas.font.color = Grey;
    canvas::textOut(bitmap, x, y, text);
    bitmap.canvas.font.italic = false;
    canvas::setSize(bitmap.canvas.font, 42);
}

void drawNotes(TForm1& form) {
    auto& bitmap = form.BackBuffer;
    if (ui::BlindMode(form)) smallItalic(bitmap, 50, 75, BlindNotice);
    // This is an index from 0, so 0 means one voice and 2 is shown as "3 voices installed".
    int highest = MaxVoiceIndex(form.speech);
    if (highest == 0)
        smallItalic(bitmap, 150, 220,
                    "( One voice installed - install more voices! Please visit website for further info. )");
    else
        smallItalic(bitmap, 250, 220, "( " + std::to_string(highest + 1) + " voices installed. ) ");
    std::string profile = "Speech response: " + std::string(speechProfileName(form.speech.profile)) +
                          " (F3)";
    smallItalic(bitmap, 50, 610, profile);
}

// The chosen font and character set become the native-language font of every screen here; the
// strip shows a sample of it.
void showNativeFont(TForm1& form) {
    // A reference, so the changes stay in the form after painting.
    canvas::Font& font = form.NativeFont;
    font.name = chosenFontName(form.options);
    font.charset = chosenCharsetCode(form.options);
    canvas::setSize(font, 11);
    font.color = canvas::clRed;
    auto& strip = form.StripBitmap;
    strip.canvas.brush = {canvas::BrushStyle::Solid, canvas::clBlack};
    // Filling the whole strip wipes the sample of the font shown before.
    canvas::fillRect(strip, {0, 0, canvas::width(strip), canvas::height(strip)});
    strip.canvas.font = font;
    // Only the strip's copy is enlarged; form.NativeFont keeps size 11.
    canvas::setSize(strip.canvas.font, 42);
    strip.canvas.font.color = canvas::clWhite;
    strip.canvas.brush.style = canvas::BrushStyle::Clear;
    canvas::textOut(strip, 100, 20, std::string_view("text"));
    canvas::draw(form.BackBuffer, 0, 500, strip);
}

}  // namespace

void PaintOptions(TForm1& form) {
    ui::DrawFrame(form);
    auto& bitmap = form.BackBuffer;
    ui::useFont(bitmap, Face, 72);
    bitmap.canvas.font.italic = false;
    bitmap.canvas.font.color = Grey;
    canvas::textOut(bitmap, 750, 5, std::string_view("Options"));
    canvas::setSize(bitmap.canvas.font, 42);
    for (const RowPlace& place : Places) drawRow(form, place.row, Grey);
    drawLanguage(form);
    drawNotes(form);
    // Has to follow the grey pass, which would otherwise cover the cursor colour.
    drawSelectedRow(form);
    showNativeFont(form);
}

}  // namespace options
