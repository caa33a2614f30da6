/*
 * Draws a page of figures with a bar chart of daily answers and handles the key that leaves it.
 * Everything drawn comes from form.progress.Page, so that has to be filled before ShowProgressPage
 * changes the stage and asks for a repaint. PaintProgressPage blackens the whole picture, then
 * lays the bars, the counts and the chart over it. Chart bars and date labels both take their
 * place from dayBar, so a change to its geometry moves them together.
 */
#include "parlomat/testfiles/screens/progress_page.h"

#include "parlomat/progress/due_review.h"
#include "parlomat/testfiles/rules/file_names.h"
#include "parlomat/testfiles/screens/browser_files.h"
#include "parlomat/testfiles/screens/browser_screen.h"
#include "parlomat/testfiles/screens/browser_speech.h"
#include "parlomat/ui/drawing.h"
#include "parlomat/ui/fitted_text.h"

#include <cmath>

namespace testfiles {
namespace {

constexpr canvas::Color BarColour = canvas::rgb(16, 16, 16);
constexpr const char* Face = "times new roman";
constexpr int DayLabelEvery = 5;

void fill(canvas::Bitmap& bitmap, canvas::Color colour, const canvas::Rect& rect) {
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, colour};
    canvas::fillRect(bitmap, rect);
}

// The clear brush replaces the solid one that fill leaves behind, so the letters do not bring a
// box of the last fill colour. The font is whichever useFont set last.
void text(canvas::Bitmap& bitmap, int x, int y, const std::string& line, canvas::Color colour) {
    bitmap.canvas.brush.style = canvas::BrushStyle::Clear;
    bitmap.canvas.font.color = colour;
    canvas::textOut(bitmap, x, y, std::string_view(line));
}

// The file's name in the top bar, the way back in the bottom one.
void paintBars(canvas::Bitmap& bitmap, const std::string& name) {
    int w = canvas::width(bitmap), h = canvas::height(bitmap);
    fill(bitmap, BarColour, {0, 0, w, 50});
    fill(bitmap, BarColour, {0, h - 50, w, h});
    ui::useFont(bitmap, Face, 20);
    // fittedName is given no colour, so it is set on the font beforehand; text sets its own.
    bitmap.canvas.font.color = canvas::clSilver;
    ui::fittedName(bitmap, 50, 10, "Progress of ", BaseName(name), {w - 50, 50});
    text(bitmap, 50, h - 45, "Press any key to go back", canvas::clGray);
}

void paintCounts(canvas::Bitmap& bitmap, const progress::FileFigures& f) {
    using std::to_string;
    const std::string lines[] = {
        "Records: " + to_string(f.Records),
        "Learnt: " + to_string(f.Learnt),
        "Due today: " + to_string(f.DueToday),
        "Never asked: " + to_string(f.NeverAsked),
        "Last seven days: " + to_string(f.RecentAnswers) + " answers, " + to_string(f.RecentRightPercent) +
            " percent right the first time",
    };
    ui::useFont(bitmap, Face, 20);
    // The loop's 5 must match the entries in lines. They start at y 70, 40 apart, so the fifth is
    // at 230, above the chart's top at 290.
    for (int i = 0; i < 5; ++i) text(bitmap, 50, 70 + 40 * i, lines[i], canvas::clSilver);
}

void paintAxes(canvas::Bitmap& bitmap, const ChartArea& area, int most) {
    bitmap.canvas.pen = {canvas::PenStyle::Solid, canvas::clGray, 1};
    canvas::line(bitmap, area.left - 10, area.top, area.left - 10, area.bottom + 1);
    canvas::line(bitmap, area.left - 10, area.bottom, area.right, area.bottom);
    ui::useFont(bitmap, Face, 12);
    std::string top = std::to_string(most);
    // Right-aligned against the axis: with area.left at 90, both labels end at x 74, whatever
    // their width.
    text(bitmap, area.left - 16 - canvas::textWidth(bitmap, std::string_view(top)), area.top - 8, top, canvas::clGray);
    text(bitmap, area.left - 16 - canvas::textWidth(bitmap, std::string_view("0")), area.bottom - 8, "0", canvas::clGray);
}

// Every fifth day's date under its bar, and "today" under the last.
void paintDayLabels(canvas::Bitmap& bitmap, const ChartArea& area, std::int64_t today) {
    ui::useFont(bitmap, Face, 12);
    for (int day = 0; day < progress::ChartDays; ++day) {
        // With thirty days this labels 0, 5, 10, 15, 20, 25 and 29.
        if (day % DayLabelEvery != 0 && day != progress::ChartDays - 1) continue;
        bool last = day == progress::ChartDays - 1;
        std::string label = last ? "today" : progress::ShortDate(today - (progress::ChartDays - 1 - day));
        // Count 1 of 1 is just a valid pair for dayBar; only left and right are used, to centre
        // the label under the bar.
        canvas::Rect slot = dayBar(area, day, 1, 1);
        int x = (slot.left + slot.right - canvas::textWidth(bitmap, std::string_view(label))) / 2;
        text(bitmap, x, area.bottom + 6, label, canvas::clGray);
    }
}

void paintLegend(canvas::Bitmap& bitmap, int y) {
    ui::useFont(bitmap, Face, 14);
    int x = 50;
    for (auto [colour, label] : {std::pair{RightColour, "Right the first time"}, std::pair{AnsweredColour, "Answered"}}) {
        fill(bitmap, colour, {x, y + 2, x + 18, y + 20});
        text(bitmap, x + 26, y, label, canvas::clSilver);
        x += 26 + canvas::textWidth(bitmap, std::string_view(label)) + 40;
    }
}

void paintChart(canvas::Bitmap& bitmap, const progress::ProgressPage& page) {
    ChartArea area = chartArea(canvas::width(bitmap), canvas::height(bitmap));
    int most = progress::MostAnswers(page.Days);
    for (int day = 0; day < progress::ChartDays; ++day) {
        const progress::DayCount& count = page.Days[static_cast<std::size_t>(day)];
        // Both bars stand on the same base line, so the shorter right-the-first-time bar must come
        // second; in the other order the answered bar would cover it.
        fill(bitmap, AnsweredColour, dayBar(area, day, count.Answers, most));
        fill(bitmap, RightColour, dayBar(area, day, count.Right, most));
    }
    paintAxes(bitmap, area, most);
    paintDayLabels(bitmap, area, page.Today);
    paintLegend(bitmap, canvas::height(bitmap) - 95);
}

}  // namespace

// The margins hold the other parts: a picture of 800 by 600 gives {90, 290, 740, 470}, with dates
// from y 476, the legend at 505 and the bottom bar from 550.
ChartArea chartArea(int width, int height) {
    return {90, 290, width - 60, height - 130};
}

canvas::Rect dayBar(const ChartArea& area, int day, int count, int most) {
    double slot = (area.right - area.left) / static_cast<double>(progress::ChartDays);
    int left = area.left + static_cast<int>(std::lrint(slot * (day + 0.15)));
    int width = std::max(1, static_cast<int>(std::lrint(slot * 0.7)));
    int height = static_cast<int>(std::lrint((area.bottom - area.top) * static_cast<double>(count) / most));
    return {left, area.bottom - height, left + width, area.bottom};
}

void ShowProgressPage(ui::TForm1& form) {
    form.ScreenStage = ui::StageProgress;
    ui::askRepaint(form);
}

// Back on the browser, a blind learner hears which file is highlighted.
bool ProgressPageKey(ui::TForm1& form, int, window::ShiftState) {
    // The browser's screen row has no paint handler, so its picture is drawn here and not left to
    // a repaint.
    form.ScreenStage = ui::StageOpen;
    DrawBrowser(form);
    if (ui::BlindMode(form)) sayWithFileName(form, "", SpeakableName(BaseName(highlightedName(form))));
    return true;
}

ui::BrailleLine ProgressPageBraille(const ui::TForm1& form) {
    const progress::ProgressPage& page = form.progress.Page;
    // FiguresSpoken gets an empty name because the shown name is put in front separately; the last
    // character of its text is dropped.
    std::string figures = progress::FiguresSpoken("", page.Figures);
    return ui::brailleLine(ShownName(BaseName(page.Name)) + ui::brailleText(figures.substr(0, figures.size() - 1)));
}

void PaintProgressPage(ui::TForm1& form) {
    auto& bitmap = form.BackBuffer;
    fill(bitmap, canvas::clBlack, {0, 0, canvas::width(bitmap), canvas::height(bitmap)});
    const progress::ProgressPage& page = form.progress.Page;
    paintBars(bitmap, page.Name);
    paintCounts(bitmap, page.Figures);
    paintChart(bitmap, page);
}

}  // namespace testfiles
