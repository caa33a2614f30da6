#pragma once
// The record editors' reading keys, prompts and import, over the texts of the current record.

#include "parlomat/ui/form.h"

#include <array>
#include <string>
#include <string_view>

namespace editor {

// The texts that F2 to F4 read. The listening editor's word is its question, without answers.
struct ItemTexts {
    int record = 0;
    int field = 0;
    std::string_view description;
    std::string_view question;
    std::array<std::string_view, 3> answers;
    bool wordOnly = false;  // the listening editor reads its word without a label
};

// What Enter asks for next: the question, or answer 1 to 3.
std::string_view fieldPrompt(int field);

// The labelled items of a record, each non-empty one in its own utterance.
void readAnswers(ui::TForm1& form, const ItemTexts& items);
// F2 the whole record, F3 the current item, F4 the current item spelt.
void readItem(ui::TForm1& form, int key, const ItemTexts& items);

// F9: the test file named in "orvandel.txt" replaces what is being edited (English-English from
// ".end", native from ".ntd"); the editor goes back to the description. Without the file
// nothing happens; a file that cannot be loaded is told and changes nothing.
void importTestFile(ui::TForm1& form);

}  // namespace editor
