#include "parlomat/options/screens/options_screen.h"

#include "parlomat/options/rules/options_rules.h"
#include "platform/fonts.h"
#include "platform/keymap.h"

#include <algorithm>
#include <stdexcept>

namespace options {
namespace {

using namespace keymap;
using ui::TForm1;

constexpr std::string_view OptionsHelp =
    "Options menu. Use cursor arrows up and down to select and left right to change settings. Those settings are "
    "red automatically during the parlomat instalation. then the settings are saved. ";
// The profile and engine keys in one sentence, so that the help stays within one request.
constexpr std::string_view SwitchesHelp = "Function three switches the speech response, four the engine. ";
constexpr const char* SaveFailed = "The options could not be saved: pm.ini cannot be written in the program folder. ";

void sayIfAny(TForm1& form, const std::string& text) {
    if (!text.empty()) ui::say(form, ui::Voice::English1, text);
}

// One plain request, which the next key cuts short.
void sayHelp(TForm1& form) {
    ui::say(form, ui::Voice::English1, std::string(OptionsHelp) + std::string(SwitchesHelp));
}

void announceRow(TForm1& form, Announcement kind) {
    sayIfAny(form, rowAnnouncement(form.options, form.speech, form.options.CursorRow, kind));
}

void moveToRow(TForm1& form, int row) {
    selectOptionsRow(form, row);
    if (ui::BlindMode(form)) announceRow(form, Announcement::Moved);
}

void changeBlindAccessibility(TForm1& form, bool on) {
    setBlindAccessibility(form, on);
    sayIfAny(form, changeAnnouncement(form.options, form.speech, 1));
}

// Every voice row speaks its change in either mode; English voice 1 in the voice just chosen.
void changeVoice(TForm1& form, int row, int step) {
    speech::VoiceSlot& slot = *voiceSlotOfRow(form.speech, row);
    slot.voiceIndex =
        stepWithin(slot.voiceIndex, step, lowestVoice(row, ui::BlindMode(form)), MaxVoiceIndex(form.speech));
    speech::nameVoiceSlots(form.speech);
    std::string text = changeAnnouncement(form.options, form.speech, row);
    if (text.empty()) return;
    ui::say(form, ui::Voice::English1, text);
}

std::uint8_t stepByte(std::uint8_t value, int step, int high) {
    return static_cast<std::uint8_t>(stepWithin(value, step, 0, high));
}

void changeRow(TForm1& form, int row, int step) {
    if (row == 1) return changeBlindAccessibility(form, step > 0);
    if (voiceSlotOfRow(form.speech, row)) return changeVoice(form, row, step);
    Settings& settings = form.options.settings;
    if (row == 6) settings.KeyboardLayout = stepByte(settings.KeyboardLayout, step, lastLayoutIndex(form.options));
    if (row == 7) settings.NativeFontIndex = stepByte(settings.NativeFontIndex, step, lastFontIndex(form.options));
    if (row == 8) settings.Charset = stepByte(settings.Charset, step, CharsetRows - 1);
    if (ui::BlindMode(form)) sayIfAny(form, changeAnnouncement(form.options, form.speech, row));
}

// Standard and quick in turn, in either mode; the sentence is already said with the new profile,
// which the options' Escape saves with the rest.
void switchSpeechProfile(TForm1& form) {
    form.speech.profile = otherSpeechProfile(form.speech.profile);
    ui::say(form, ui::Voice::English1, speechProfileAnnouncement(form.speech.profile));
}

// Built in and desktop in turn, in either mode: the server starts again with the other engine,
// whose voices 0, 1 and 2 the slots take; the sentence is said by the new engine.
void switchSpeechEngine(TForm1& form) {
    speech::Speech& speech = form.speech;
    speech::switchSpeechEngine(speech, otherSpeechEngine(speech.engine));
    DefaultVoiceSlots(speech);
    speech::nameVoiceSlots(speech);
    ui::say(form, ui::Voice::English1, speechEngineAnnouncement(speech.engine, speech.engineInUse));
}

void leaveOptions(TForm1& form) {
    SaveOptions(form);
    form.ScreenStage = ui::StageMenu;
    if (ui::BlindMode(form)) ui::say(form, ui::Voice::English1, "Main menu, Options. ");
}

}  // namespace

// Its first picture shows the first row.
void OpenOptions(TForm1& form, ui::Opening how) {
    form.options.CursorRow = FirstOptionsRow;
    form.speech.engineInUse = speech::engineSpeaking(form.speech);  // the desktop engine may have stopped
    form.options.Fonts = selectableFonts(fonts::installedFamilies());
    form.ScreenStage = ui::StageOpen;
    ui::askRepaint(form);
    if (how == ui::Opening::ByKey)
        ui::say(form, ui::Voice::English1,
                ui::BlindMode(form) ? "Options, Blind accessibility ON" : "Options, Blind accessibility OFF");
}

bool HandleOptionsKey(TForm1& form, int key, window::ShiftState) {
    int row = form.options.CursorRow;
    bool blind = ui::BlindMode(form);
    if (key == VK_UP) moveToRow(form, optionsRowAbove(row));
    if (key == VK_DOWN) moveToRow(form, optionsRowBelow(row));
    if (key == VK_LEFT || key == VK_RIGHT) changeRow(form, row, key == VK_LEFT ? -1 : 1);
    if (key == VK_RETURN && row == 1) changeBlindAccessibility(form, !blind);
    if (key == VK_F1 && blind) sayHelp(form);
    if (key == VK_F2 && blind) announceRow(form, Announcement::Again);
    if (key == VK_F3) switchSpeechProfile(form);
    if (key == VK_F4) switchSpeechEngine(form);
    if (key == VK_ESCAPE) leaveOptions(form);
    return false;
}

void selectOptionsRow(TForm1& form, int row) {
    form.options.CursorRow = row;
    form.CursorColour = canvas::clWhite;
}

void setBlindAccessibility(TForm1& form, bool on) {
    form.options.settings.BlindMode = on;
    if (on) enableDisabledVoices(form.speech);
}

void chooseKeyboardLayout(TForm1& form, int layoutIndex) {
    int last = lastLayoutIndex(form.options);
    form.options.settings.KeyboardLayout = static_cast<std::uint8_t>(std::clamp(layoutIndex, 0, last));
}

void SaveOptions(TForm1& form) {
    if (!SaveSettings(form.options.settings, form.speech, ".")) throw std::runtime_error(SaveFailed);
}

}  // namespace options
