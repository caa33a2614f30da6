/*
 * Paints the summary of a finished test and gives its figures to the braille line. PaintSummary
 * lays the panel first, which wipes the previous picture, and then writes heading, description,
 * figures and prompt on it. Both outputs read the same numbers from the form, so these must be
 * final before either is made.
 */
#include "parlomat/testruns/screens/summary_screen.h"

#include "parlomat/testruns/screens/screen_parts.h"
#include "parlomat/ui/drawing.h"
#include "parlomat/ui/fitted_text.h"

namespace testruns {
namespace {

using ui::TForm1;

constexpr int DescriptionLines = 3;
constexpr int DescriptionY = 60;
// 20 points in pixels at 96 to the inch, about 26.7. It must match the size paintDescription sets,
// since the heading uses it to end above that text.
constexpr double DescriptionEm = 20 * 96.0 / 72;

void paintHeading(TForm1& form) {
    auto& bitmap = form.BackBuffer;
    roundBar(bitmap, {0, 10, canvas::width(bitmap), 60}, canvas::clTeal);
    useHeight(bitmap, 48);
    // Above the description's first line.
    ui::Room room{canvas::width(bitmap) - 30, ui::lineInkTop(bitmap, DescriptionY, DescriptionEm)};
    ui::fittedName(bitmap, 35, 8, "Summary of the test: ", form.run.File.Title, room);
}

// At most three lines; each one after the first begins with "-".
void paintDescription(TForm1& form) {
    auto& bitmap = form.BackBuffer;
    ui::useFont(bitmap, "times new roman", 20);
    bitmap.canvas.font.color = canvas::clSilver;
    std::string_view rest = form.run.File.HeaderDescription;
    // Ends early when a line takes all the text, as the rest is then empty; whatever remains after
    // the third line is not shown. The lines stand at 60, 90 and 120.
    for (int line = 0; line < DescriptionLines && !rest.empty(); ++line) {
        TwoLines broken = breakText(bitmap, rest, canvas::width(bitmap) - 100);
        // The "-" is not part of the measured width; the 100 pixels held back leave room for it.
        std::string text = line == 0 ? "" : "-";
        text += broken.first;
        canvas::textOut(bitmap, 50, DescriptionY + 30 * line, text);
        rest = broken.rest;
    }
}

// The shadow in grey `shadowLeft` pixels to the left and two up, then the text in silver.
void shadowed(canvas::Bitmap& bitmap, int x, int y, const std::string& text, int shadowLeft) {
    // The shadow goes first so that the silver text lies over it. With shadowLeft 0 it shows only
    // above the letters.
    bitmap.canvas.font.color = canvas::clGray;
    canvas::textOut(bitmap, x - shadowLeft, y - 2, text);
    bitmap.canvas.font.color = canvas::clSilver;
    canvas::textOut(bitmap, x, y, text);
}

void paintFigures(TForm1& form) {
    auto& bitmap = form.BackBuffer;
    const auto& file = form.TestFile;
    ui::useFont(bitmap, "times new roman", 32);
    shadowed(bitmap, 100, 250, "Questions: ", 2);
    shadowed(bitmap, 450, 250, std::to_string(form.run.File.HeaderRecordCount), 2);
    shadowed(bitmap, 100, 350, "Mistakes made: ", 2);
    shadowed(bitmap, 450, 350, std::to_string(file.MistakenRecords), 0);
    shadowed(bitmap, 100, 450, "Test lasted: ", 2);
    shadowed(bitmap, 450, 450, std::to_string(file.DurationMinutes), 0);
}

void paintPrompt(TForm1& form) {
    auto& bitmap = form.BackBuffer;
    constexpr std::string_view Prompt = "Press any key.";
    ui::useFont(bitmap, "times new roman", 32);
    // The prompt blinks between red and white and never disappears.
    bitmap.canvas.font.color = form.CaretPhase ? canvas::clRed : canvas::clWhite;
    canvas::textOut(bitmap, centreX(bitmap) - canvas::textWidth(bitmap, Prompt) / 2, 500, Prompt);
}

}  // namespace

void PaintSummary(TForm1& form) {
    paintTestPanel(form);
    paintHeading(form);
    paintDescription(form);
    paintFigures(form);
    paintPrompt(form);
}

ui::BrailleLine SummaryBraille(const TForm1& form) {
    const auto& file = form.TestFile;
    std::string figures = "Questions: " + std::to_string(form.run.File.HeaderRecordCount) + " Mistakes made: " +
                          std::to_string(file.MistakenRecords) + " Test lasted: " + std::to_string(file.DurationMinutes);
    return ui::brailleLine(ui::brailleText(std::string_view(figures)), u"Press any key.");
}

}  // namespace testruns
