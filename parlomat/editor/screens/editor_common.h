#pragma once
// What the new-file wizard and the three record editors share: their voices, typing into an 8-bit
// field, the character set, and saving.

#include "parlomat/ui/form.h"

#include <string>
#include <string_view>

namespace editor {

using ui::Voice;

void pauseBriefly();  // the 100 ms between an announcement and what follows it

// Shift counts only when it is the one modifier held.
bool shiftAlone(const window::ShiftState& shift);
// Space, Backspace and the codes that type a character.
bool isTypingKey(int key);
// In blind mode, the key's name when it has a short one.
void speakKeyName(ui::TForm1& form, int key, const window::ShiftState& shift);

// One typing key applied to EntryBuffer and stored in `field`: the edge sounds, the spoken key
// (or, with `backspaceSaysRest`, the text left after a Backspace), the length limits of a record
// field or, on the description, of a long text.
void typeInto(ui::TForm1& form, int key, const window::ShiftState& shift, std::string& field, bool backspaceSaysRest);

// The chosen character set's row of the table: its name, and the code that fonts and ".ntd" files use.
const options::CharsetRow& charsetRow(const ui::TForm1& form);

// The record the editors move to from `record` when they go up or down.
int recordAbove(int record);
int recordBelow(int record);

// Escape from an editor: writes the file when it has a filled record (throwing when it cannot be
// written, so the user stays in the editor with nothing lost), says what happened and returns to
// the main menu.
void saveAndLeave(ui::TForm1& form, int filledRecords);

}  // namespace editor
