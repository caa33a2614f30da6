/*
 * Takes a new user through the blind-mode question and the language list, then saves the answers
 * and opens the main menu. ScreenMode carries the path: Enter on the question leads to
 * ModeLanguageChoice, or in blind mode to ModeLanguageIntro, where the instructions are spoken one
 * per turn until they run out or input arrives. InstrCounter tells the two uses of
 * ModeLanguageIntro apart: from 1000 up the instructions are under way, below that it counts the
 * seconds of a pause. Key handlers write straight into the settings, which the painting and
 * braille functions read back.
 */
#include "parlomat/shell/first_run.h"

#include "parlomat/options/screens/options_screen.h"
#include "parlomat/testfiles/rules/native_practice.h"
#include "platform/keymap.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace shell {
namespace {

using namespace keymap;

// "English United States" stands for a system language that is not in the table (the C locale).
constexpr int UnknownSystemLanguage = 40;
// Spoken in blind mode when a key means nothing to the language list.
constexpr std::string_view ChooserKeys =
    "Use the arrows, Page Up and Page Down, or type the first letter of a language, then press enter. ";

// Spoken in this order, with InstructionsSpoken as the index of the next one; the array's size
// decides when they end.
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

// The positions are pixels of HelpBitmap, which is stretched to the window after drawing.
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

// The end of this turn speaks the first instruction (SpeakNextInstruction).
void beginInstructions(TForm1& form) {
    // The start at 1000 does two things: instructionsUnderWay becomes true, and
    // LanguageIntroSecond, which acts on 2 to 999, cannot end the mode while the texts are spoken.
    form.PaintBusy = true;
    form.ScreenMode = ModeLanguageIntro;
    form.firstRun.InstrCounter = 1000;
    form.firstRun.InstructionsSpoken = 0;
}

// Names the selected language so that a listener knows where the list stands, and clears the
// counter so that SpeakNextInstruction stops.
void endInstructions(TForm1& form) {
    say(form, Voice::English1, "Selected language  " + options::languageName(form.options));
    form.firstRun.InstrCounter = 0;
    form.ScreenMode = ModeLanguageChoice;
}

bool instructionsUnderWay(const TForm1& form) {
    return form.ScreenMode == ModeLanguageIntro && form.firstRun.InstrCounter >= 1000;
}

bool inputWaiting(const TForm1& form) {
    return window::inputWaiting(*form.window);
}

// The chosen language's ready practice files come into the program folder, where its browser
// lists them; another language's copies go, a file the user changed stays.
void bringPracticeFiles(const TForm1& form) {
    testfiles::BringNativePracticeFiles(form.WorkFolder, form.options.settings.NativeLanguage);
}

// Fills in the settings that follow from the language before KeepFirstRunAnswers saves them; a
// value set after that call would miss the file.
void chooseLanguage(TForm1& form) {
    form.PaintBusy = true;
    form.ScreenMode = ModeHelp;
    form.ScreenStage = StageMenu;
    askRepaint(form);
    form.options.settings.Charset = options::CharsetForLanguage(form.options.settings.NativeLanguage);
    form.options.settings.KeyboardLayout = 0;
    // Native-language texts are read by a voice of the chosen language where one is published.
    int row = std::clamp(form.options.settings.NativeLanguage, 0, 160);
    const auto& language = form.options.languages[static_cast<std::size_t>(row)];
    std::int32_t voice = speech::voiceOfLanguage(form.speech, language.LanguageLcid);
    // A negative result means that no voice was found for the language, and the voice already set
    // stays.
    if (voice >= 0) form.speech.NativeVoice.voiceIndex = voice;
    speech::nameVoiceSlots(form.speech);
    KeepFirstRunAnswers(form);
    if (BlindMode(form)) say(form, Voice::English1, "Parlomat, main menu, press enter or function one, for help. ");
}

// The key codes of letters equal their upper-case ASCII codes, which lets the chooser pass a key
// on as the letter to look for.
bool isLetter(int key) {
    return key >= 'A' && key <= 'Z';
}

// Modifiers pressed alone get no spoken answer, so holding Shift or Alt does not set off the key
// help.
bool isModifier(int key) {
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_CAPITAL;
}

// The clear brush leaves the inside untouched, so a frame can be drawn over a word already
// painted.
void frameAround(canvas::Bitmap& bitmap, const canvas::Rect& rect) {
    bitmap.canvas.pen = {canvas::PenStyle::Solid, canvas::clWhite, 1};
    bitmap.canvas.brush.style = canvas::BrushStyle::Clear;
    canvas::rectangle(bitmap, rect);
}

}  // namespace

void BeginFirstRun(TForm1& form) {
    form.ScreenMode = ModeBlindQuestion;
    form.ScreenStage = StageOpen;
    int& language = form.options.settings.NativeLanguage;
    // The list's rows run from 1 to 160, so 0 is replaced as well.
    if (language < 1 || language > 160) language = UnknownSystemLanguage;
}

// The answers are kept from now on, so the next start opens on the main menu, and the language's
// practice files are ready in its browser.
void KeepFirstRunAnswers(TForm1& form) {
    options::SaveOptions(form);
    bringPracticeFiles(form);
}

// A key stops the instructions (a text spoken to its end is cut once input waits, and no other
// begins), and the chooser answers it at once. Otherwise the loop is woken for the next one.
void SpeakNextInstruction(TForm1& form) {
    if (!instructionsUnderWay(form)) return;
    int& spoken = form.firstRun.InstructionsSpoken;
    // The index moves on only when a text is spoken. It stays within the array because the turn
    // that speaks the fourth text also ends the instructions, and the check at the top then
    // returns.
    if (!inputWaiting(form)) sayToEnd(form, Voice::English1, Instructions[static_cast<std::size_t>(spoken++)]);
    // Input is looked for again because it may have come during the speech. The counts 1, 2 and 3
    // wake the loop for another turn; 4 falls through to the end.
    if (spoken < static_cast<int>(Instructions.size()) && !inputWaiting(form)) return window::wake(*form.window);
    endInstructions(form);
}

bool HandleLanguageIntroKey(TForm1& form, int key, window::ShiftState shift) {
    if (!instructionsUnderWay(form)) return false;
    endInstructions(form);
    // The key that stops the instructions is not lost: a down arrow ends them and also moves one
    // language on.
    return HandleLanguageChooserKey(form, key, shift);
}

bool HandleBlindQuestionKey(TForm1& form, int key, window::ShiftState) {
    if (key == VK_LEFT || key == VK_RIGHT) {
        // Left and right match the painted boxes, OFF on the left and ON on the right.
        form.options.settings.BlindMode = key == VK_RIGHT;
        say(form, Voice::English1, BlindMode(form) ? "Blind accessibility ON" : "Blind accessibility OFF");
    } else if (key == VK_RETURN) {
        form.PaintBusy = true;
        form.ScreenMode = ModeLanguageChoice;
        form.ScreenStage = StageOpen;
        askRepaint(form);
        // Comes after the mode was set, since it replaces ModeLanguageChoice with
        // ModeLanguageIntro; with blind mode off the list answers keys at once.
        if (BlindMode(form)) beginInstructions(form);
    } else if (!isModifier(key)) {
        // Spoken whatever the setting is, because a user who needs speech may not have turned it
        // on yet.
        say(form, Voice::English1, BlindQuestionPrompt);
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
    // Both frames must agree with blindBoxAt, which finds the box under the mouse from the same
    // numbers. With cx = 512 and qx = 256, OFF spans 156 to 406 and ON 668 to 868.
    frameAround(bitmap, {cx - qx - 100, 200, cx - qx + 150, 350});
    frameAround(bitmap, {cx + qx - 100, 200, cx + qx + 100, 350});
}

// Moves stop at the ends instead of wrapping: Page Up from 5 gives 1, Page Down from 155 gives
// 160. Other keys return the language unchanged.
int languageAfterKey(int language, int key) {
    if (key == VK_LEFT || key == VK_UP) return std::max(language - 1, 1);
    if (key == VK_RIGHT || key == VK_DOWN) return std::min(language + 1, 160);
    if (key == VK_PRIOR) return std::max(language - 10, 1);
    if (key == VK_NEXT) return std::min(language + 10, 160);
    return language;
}

int languageStartingWith(const options::LanguageTable& languages, int language, char letter) {
    for (int step = 1; step <= 160; ++step) {
        // Starts on the row after the current one and wraps past 160: from 40 the first step gives
        // 41, from 160 it gives 1. The last step comes back to the current row, so pressing a
        // letter again walks through its languages.
        int row = (std::clamp(language, 0, 160) + step - 1) % 160 + 1;
        std::string_view name = languages[static_cast<std::size_t>(row)].LanguageName;
        // The cast is needed because toupper is undefined for negative values, which a non-ASCII
        // byte can have as a plain char.
        if (!name.empty() && std::toupper(static_cast<unsigned char>(name[0])) == letter) return row;
    }
    return language;
}

bool HandleLanguageChooserKey(TForm1& form, int key, window::ShiftState) {
    if (key == VK_RETURN) {
        chooseLanguage(form);
        return true;
    }
    bool move = isLetter(key) || key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN ||
                key == VK_PRIOR || key == VK_NEXT;
    // A reference into the settings, so the repaint and the spoken name below already see the new
    // language.
    int& language = form.options.settings.NativeLanguage;
    if (isLetter(key)) language = languageStartingWith(form.options.languages, language, static_cast<char>(key));
    else language = languageAfterKey(language, key);
    if (move) askRepaint(form);
    if (!BlindMode(form) || isModifier(key)) return true;
    // A move at either end of the list still speaks the name, which tells the listener that the
    // selection stayed.
    say(form, Voice::English1, move ? options::languageName(form.options) : std::string(ChooserKeys));
    return true;
}

// Draws on HelpBitmap at fixed text positions and stretches the result over BackBuffer at the end,
// so the text scales with the window. The font keeps its state between calls, which is why size,
// slant and colour are set again before the rows that need them.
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
    // Shows the position as well as the name, for example "Native language [40/160]".
    std::string row = "Native language [" + std::to_string(form.options.settings.NativeLanguage) + "/160] ";
    canvas::textOut(bitmap, 100, 450, std::string_view(row));
    canvas::textOut(bitmap, 100, 500, std::string_view(options::languageName(form.options)));
    auto& back = form.BackBuffer;
    canvas::stretchDraw(back, {0, 0, canvas::width(back), canvas::height(back)}, bitmap);
}

BrailleLine BlindQuestionBraille(const TForm1& form) {
    return brailleLine(u"Blind accessible mode ?", BlindMode(form) ? u"ON" : u"OFF");
}

BrailleLine LanguageChooserBraille(const TForm1& form) {
    return brailleLine(u"Select language", brailleText(std::string_view(options::languageName(form.options))));
}

void LanguageIntroSecond(TForm1& form) {
    ++form.firstRun.InstrCounter;
    // Counting from 0, the second call opens the list to keys. A count that began at 1000 goes on
    // rising without effect here.
    if (form.firstRun.InstrCounter >= 2 && form.firstRun.InstrCounter < 1000) form.ScreenMode = ModeLanguageChoice;
}

}  // namespace shell
