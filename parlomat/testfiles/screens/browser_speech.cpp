#include "parlomat/testfiles/screens/browser_speech.h"

#include "parlomat/testfiles/rules/file_names.h"
#include "platform/codepage.h"

namespace testfiles {

void sayWithFileName(ui::TForm1& form, std::string_view before, std::string_view nameBytes, std::string_view after) {
    std::u16string text = codepage::toWide(before) + ShownName(nameBytes) + codepage::toWide(after);
    std::string ansi = codepage::fromWide(text);
    int voice = form.speech.EnglishVoice1.voiceIndex;
    if (codepage::toWide(ansi) == text) return speech::say(form.speech, voice, ansi);
    speech::sayWide(form.speech, voice, text);
}

}  // namespace testfiles
