#pragma once
// The options screen: eight rows of settings, Up and Down between them, Left and Right (and
// Enter on the first) to change them, every change spoken as blind accessibility asks; Escape
// saves "pm.ini" and returns to the main menu. Each move is a function of its own, so the mouse
// can make the same changes.

#include "parlomat/ui/form.h"
#include "parlomat/ui/menu_entry.h"
#include "parlomat/ui/screen_row.h"

#include <array>
#include <cstdint>

namespace options {

// Opening from the main menu: the first row, and the installed fonts listed again; Enter says
// whether blind accessibility is on.
void OpenOptions(ui::TForm1& form, ui::Opening how);

// Never consumes the key: the router repaints after every key.
bool HandleOptionsKey(ui::TForm1& form, int key, window::ShiftState shift);
void PaintOptions(ui::TForm1& form);
// The highlighted row's label and value.
ui::BrailleLine OptionsBraille(const ui::TForm1& form);

// Selects a row (Up and Down, or the mouse) and restarts the highlight's blink.
void selectOptionsRow(ui::TForm1& form, int row);
// Blind accessibility on or off; turning it on enables every disabled voice.
void setBlindAccessibility(ui::TForm1& form, bool on);
void chooseKeyboardLayout(ui::TForm1& form, int layoutIndex);
// Writes "pm.ini"; throws when it cannot, leaving the old file as it was.
void SaveOptions(ui::TForm1& form);

// The mouse: hovering selects a row, clicks switch blind accessibility, the keyboard layout and
// the Cyrillic conversion, the right button saves and leaves.
void HoverOptions(ui::TForm1& form, int x, int y);
void ClickOptions(ui::TForm1& form, window::MouseButton button, int x, int y);

// The options row under the point while hovering, or 0; row 5 has no zone.
int optionsRowAt(int x, int y);
// The keyboard layout button under the point, 0..4, or -1.
int layoutButtonAt(int x, int y);
bool blindToggleAt(int x, int y);
bool conversionToggleAt(int x, int y);

inline constexpr ui::MenuEntry OptionsEntry{ui::ModeOptions, "Options:", 400, "Options ", "Options ",
                                            "Current selection. Options. ", OpenOptions};

inline constexpr std::array OptionsRows = {
    ui::ScreenRow{.mode = ui::ModeOptions, .stage = ui::StageOpen, .key = HandleOptionsKey, .paint = PaintOptions,
                  .braille = OptionsBraille, .hover = HoverOptions, .click = ClickOptions},
};

}  // namespace options
