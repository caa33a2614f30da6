/*
 * Joins the wording and the shown name, then converts the text to the code page and back; only an
 * unchanged result goes out as 8-bit speech.
 */
#include "parlomat/testfiles/screens/browser_speech.h"

#include "parlomat/testfiles/rules/file_names.h"
#include "platform/codepage.h"

namespace testfiles {

void sayWithFileName(ui::TForm1& form, std::string_view before, std::string_view nameBytes, std::string_view after) {
    std::u16string text = codepage::toWide(before) + ShownName(nameBytes) + codepage::toWide(after);
    std::string ansi = codepage::fromWide(text);
    if (codepage::toWide(ansi) == text) return ui::say(form, ui::Voice::English1, ansi);
    ui::say(form, ui::Voice::English1, text);
}

}  // namespace testfiles
