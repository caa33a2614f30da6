#pragma once
// What the native-language editor's form keys and memo keys share: the native question field is
// typed through Memo1 in the native layout, the description and the answers on the form in the
// US-English one.

#include "parlomat/ui/form.h"

namespace editor::native {

bool onQuestion(const ui::TForm1& form);
// Makes a record's native question current: its text to NativeEntry, the native layout, the memo.
void enterQuestion(ui::TForm1& form, int record);
// Page Up or Page Down has reached `record`: the question field, or the description on the form.
void arriveAt(ui::TForm1& form, int record);
bool hasQuestion(const ui::TForm1& form, int record);
// Page Down's rule: on when this or the next record has a question; from the description only
// when record 1 has one.
int recordAfterPageDown(const ui::TForm1& form, int record);
void updateRecordCount(ui::TForm1& form);
// In blind mode: "record r" and the field's prompt.
void sayPrompt(ui::TForm1& form);
// F1 to F4, with blind mode on.
void readingKey(ui::TForm1& form, int key);
// Escape, from any field: saved, the memo closed, the US-English layout back.
void leave(ui::TForm1& form);

}  // namespace editor::native
