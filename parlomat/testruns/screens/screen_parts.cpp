#include "parlomat/testruns/screens/screen_parts.h"

#include "parlomat/ui/drawing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

namespace testruns {

namespace {

// The rounded panel covers everything but its four corners, so only they are blacked out first:
// the same picture as a black screen under it, at a fraction of the cost.
void drawTestPanel(canvas::Bitmap& bitmap) {
    int w = canvas::width(bitmap), h = canvas::height(bitmap);
    constexpr int Corner = 32;  // beyond the corners' radius of 25 and the pen's half width
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, canvas::clBlack};
    for (int x : {0, w - Corner})
        for (int y : {0, h - Corner}) canvas::fillRect(bitmap, {x, y, x + Corner, y + Corner});
    bitmap.canvas.pen = {canvas::PenStyle::Solid, canvas::clBlack, 7};
    roundBar(bitmap, {0, 0, w, h}, PanelBlue);
}

// The screen breaks the same texts at the same widths on every repaint: each break is kept. Only
// for ASCII, whose measure no code page changes.
int keptBreak(canvas::Bitmap& bitmap, std::string_view text, int maxWidth) {
    static std::unordered_map<std::string, int> breaks;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }))
        return ui::FitChars(bitmap, text, maxWidth);
    const canvas::Font& font = bitmap.canvas.font;
    std::string key = font.name + '\n';
    key.append(reinterpret_cast<const char*>(&font.emPixels), sizeof font.emPixels);
    key += font.bold ? 'b' : '-';
    key += font.italic ? 'i' : '-';
    key += font.underline ? 'u' : '-';
    key.append(reinterpret_cast<const char*>(&maxWidth), sizeof maxWidth);
    key += text;
    auto found = breaks.find(key);
    if (found == breaks.end()) found = breaks.emplace(std::move(key), ui::FitChars(bitmap, text, maxWidth)).first;
    return found->second;
}

}  // namespace

// The panel is drawn once for each size and copied: a copy of the same picture puts back only
// what was drawn over it since, so a typed key costs no more than what it changes.
void paintTestPanel(ui::TForm1& form) {
    static canvas::Bitmap panel;
    int w = canvas::width(form.BackBuffer), h = canvas::height(form.BackBuffer);
    if (canvas::width(panel) != w || canvas::height(panel) != h) {
        panel = canvas::makeBitmap(w, h);
        drawTestPanel(panel);
    }
    canvas::copy(form.BackBuffer, 0, 0, panel);
}

int centreX(const canvas::Bitmap& bitmap) {
    return static_cast<int>(std::lrint(canvas::width(bitmap) * 0.5));
}

void useHeight(canvas::Bitmap& bitmap, int pixels) {
    bitmap.canvas.brush.style = canvas::BrushStyle::Clear;
    bitmap.canvas.font.name = "times new roman";
    canvas::setHeight(bitmap.canvas.font, pixels);
    bitmap.canvas.font.color = canvas::clWhite;
}

void roundBar(canvas::Bitmap& bitmap, const canvas::Rect& rect, canvas::Color colour) {
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, colour};
    canvas::roundRect(bitmap, rect, 50, 50);
    bitmap.canvas.brush.style = canvas::BrushStyle::Clear;
}

TwoLines breakText(canvas::Bitmap& bitmap, std::string_view text, int maxWidth) {
    int split = keptBreak(bitmap, text, maxWidth);
    if (split == 0) return {text, {}, 0};
    auto at = static_cast<std::size_t>(split);
    return {text.substr(0, at), text.substr(at), split};
}

}  // namespace testruns
