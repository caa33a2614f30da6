#include "parlomat/shell/first_run.h"

#include "parlomat/testfiles/native_practice.h"
#include "platform/keymap.h"

#include <algorithm>
#include <array>

namespace shell {
namespace {

using namespace keymap;

constexpr std::array<std::string_view, 4> Instructions = {
    "Primary language English. Select the second language. It is important to choose the right native language "
    "which is used while a new file is created. ",
    "This language should be read automaticaly from regional settings. In case of using Parlomat by English "
    "speaking person ",
    "Native language should be set to the language you would like to learn for example: German, French, Polish ",
    "Use CURSOR ARROWS or Page UP and Page Down to change the selected Native language and press ENTER ",
};

struct HelpLine {
    int y;
    int x;
    std::string_view text;
};

constexpr std::array<HelpLine, 8> ChooserHelp = {{
    {250, 100, "It is important to choose the right \"Native language\" which "},
    {280, 100, "is used while a new file is created. This language should be read"},
    {310, 100, "automaticaly from regional settings  "},
    {340, 100, "In case of using Parlomat by English speaking person  "},
    {370, 80, "\"Native language\" should be set to the language you would like to learn "},
    {400, 100, "for example: German, French, Polish etc... "},
    {600, 100, "Use [CURSOR ARROWS] or [PageUP] and [PageDown] to change "},
    {630, 100, "the selected \"Native language\" and press [ENTER]"},
}};

std::string languageName(const TForm1& form) {
    int row = form.options.settings.NativeLanguage;
    return std::string(form.options.languages[static_cast<std::size_t>(std::clamp(row, 0, 160))].LanguageName);
}

void speakInstructions(TForm1& form) {
    form.PaintBusy = true;
    form.ScreenMode = ModeLanguageIntro;
    PaintScreen(form);
    form.firstRun.InstrCounter = 1000;
    for (std::string_view text : Instructions) {
        speech::sayToEnd(form.speech, form.speech.EnglishVoice1.voiceIndex, text);
        if (form.handlers) window::processEvents(*form.window, *form.handlers);
    }
    speakEnglish(form, "Selected language  " + languageName(form));
    form.firstRun.InstrCounter = 0;
}

// The chosen language's ready practice files come into the program folder, where its browser
// lists them; another language's copies go, a file the user changed stays.
void bringPracticeFiles(const TForm1& form) {
    testfiles::BringNativePracticeFiles(form.WorkFolder, form.options.settings.NativeLanguage);
}

void chooseLanguage(TForm1& form) {
    form.PaintBusy = true;
    form.ScreenMode = ModeHelp;
    form.ScreenStage = StageMenu;
    PaintScreen(form);
    form.options.settings.Charset = options::CharsetForLanguage(form.options.settings.NativeLanguage);
    bringPracticeFiles(form);
    // Native-language texts are read by a voice of the chosen language where one is published.
    int row = std::clamp(form.options.settings.NativeLanguage, 0, 160);
    const auto& language = form.options.languages[static_cast<std::size_t>(row)];
    std::int32_t voice = speech::voiceOfLanguage(form.speech, language.LanguageLcid);
    if (voice >= 0) form.speech.NativeVoice.voiceIndex = voice;
    speech::nameVoiceSlots(form.speech);
    if (BlindMode(form)) speakEnglish(form, "Parlomat, main menu, press enter or function one, for help. ");
}

void frameAround(canvas::Bitmap& bitmap, const canvas::Rect& rect) {
    bitmap.canvas.pen = {canvas::PenStyle::Solid, canvas::clWhite, 1};
    bitmap.canvas.brush.style = canvas::BrushStyle::Clear;
    canvas::rectangle(bitmap, rect);
}

}  // namespace

bool HandleBlindQuestionKey(TForm1& form, int key, window::ShiftState) {
    if (key == VK_LEFT || key == VK_RIGHT) {
        form.options.settings.BlindMode = key == VK_RIGHT;
        speakEnglish(form, BlindMode(form) ? "Blind accessibility ON" : "Blind accessibility OFF");
    }
    if (key == VK_RETURN) {
        form.PaintBusy = true;
        form.ScreenMode = ModeLanguageChoice;
        form.ScreenStage = StageOpen;
        PaintScreen(form);
        if (BlindMode(form)) speakInstructions(form);
    }
    return true;
}

void PaintBlindQuestion(TForm1& form) {
    auto& bitmap = form.BackBuffer;
    int w = canvas::width(bitmap), h = canvas::height(bitmap);
    int cx = halfWidth(form), qx = quarterWidth(form);
    form.TickEnabled = true;
    canvas::copy(bitmap, 0, 0, form.BackgroundBitmap);
    useFont(bitmap, "times new roman", 42);
    bitmap.canvas.pen = {canvas::PenStyle::Solid, canvas::clWhite, 1};
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, canvas::clNavy};
    canvas::roundRect(bitmap, {50, 50, w - 50, h - 50}, 50, 50);
    bitmap.canvas.brush.style = canvas::BrushStyle::Clear;
    centredTitle(bitmap, cx, 100, "Blind accessible mode ? ", "Blind accessible mode ? ");
    canvas::setSize(bitmap.canvas.font, 100);
    bitmap.canvas.font.color = BlindMode(form) ? form.CursorColour : canvas::clGray;
    canvas::textOut(bitmap, cx + qx - 100, 200, std::string_view("ON"));
    bitmap.canvas.font.color = BlindMode(form) ? canvas::clGray : form.CursorColour;
    canvas::textOut(bitmap, cx - qx - 100, 200, std::string_view("OFF"));
    frameAround(bitmap, {cx - qx - 100, 200, cx - qx + 150, 350});
    frameAround(bitmap, {cx + qx - 100, 200, cx + qx + 100, 350});
}

int languageAfterKey(int language, int key) {
    if (key == VK_LEFT || key == VK_UP) return std::max(language - 1, 1);
    if (key == VK_RIGHT || key == VK_DOWN) return std::min(language + 1, 160);
    if (key == VK_PRIOR) return std::max(language - 10, 1);
    if (key == VK_NEXT) return std::min(language + 10, 160);
    return language;
}

bool HandleLanguageChooserKey(TForm1& form, int key, window::ShiftState) {
    if (key == VK_RETURN) {
        chooseLanguage(form);
        return true;
    }
    bool isMove = key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN || key == VK_PRIOR ||
                  key == VK_NEXT;
    if (!isMove) return true;
    int& language = form.options.settings.NativeLanguage;
    language = languageAfterKey(language, key);
    PaintScreen(form);
    if (BlindMode(form)) speakEnglish(form, languageName(form));
    return true;
}

void PaintLanguageChooser(TForm1& form) {
    auto& bitmap = form.HelpBitmap;
    int w = canvas::width(bitmap), h = canvas::height(bitmap);
    canvas::copy(bitmap, 0, 0, form.BackgroundBitmap);
    bitmap.canvas.pen = {canvas::PenStyle::Solid, canvas::clNavy, 1};
    bitmap.canvas.brush.style = canvas::BrushStyle::Clear;
    canvas::roundRect(bitmap, {50, 50, w - 50, h - 50}, 50, 50);
    bitmap.canvas.font.name = "times new roman";
    bitmap.canvas.font.italic = false;
    canvas::setSize(bitmap.canvas.font, 42);
    centredTitle(bitmap, w / 2, 80, "Select language  ", "Select language ");
    canvas::line(bitmap, 50, 170, w - 50, 170);
    canvas::line(bitmap, 50, 230, w - 50, 230);
    canvas::setSize(bitmap.canvas.font, 32);
    bitmap.canvas.font.color = canvas::clGray;
    canvas::textOut(bitmap, 100, 170, std::string_view("Primary language - English"));
    canvas::setSize(bitmap.canvas.font, 22);
    bitmap.canvas.font.italic = true;
    for (const auto& line : ChooserHelp) canvas::textOut(bitmap, line.x, line.y, line.text);
    canvas::setSize(bitmap.canvas.font, 32);
    bitmap.canvas.font.italic = false;
    bitmap.canvas.font.color = form.CursorColour;
    std::string row = "Native language [" + std::to_string(form.options.settings.NativeLanguage) + "/160] ";
    canvas::textOut(bitmap, 100, 450, std::string_view(row));
    canvas::textOut(bitmap, 100, 500, std::string_view(languageName(form)));
    auto& back = form.BackBuffer;
    canvas::stretchDraw(back, {0, 0, canvas::width(back), canvas::height(back)}, bitmap);
}

}  // namespace shell
