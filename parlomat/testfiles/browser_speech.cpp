#include "parlomat/testfiles/browser_speech.h"

#include "common/speech_channel.h"
#include "parlomat/testfiles/file_names.h"
#include "platform/codepage.h"

namespace testfiles {
namespace {

// Every piece but the last is spoken to its end, so that the next one does not cut it off.
template <typename String, typename Say, typename SayToEnd>
void sayInPieces(ui::TForm1& form, const String& text, std::size_t limit, Say say, SayToEnd sayToEnd) {
    auto pieces = SpeechPieces(text, limit);
    int voice = form.speech.EnglishVoice1.voiceIndex;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) sayToEnd(form.speech, voice, pieces[i]);
    say(form.speech, voice, pieces.back());
}

}  // namespace

void sayWithFileName(ui::TForm1& form, std::string_view before, std::string_view nameBytes, std::string_view after) {
    std::u16string text = codepage::toWide(before) + ShownName(nameBytes) + codepage::toWide(after);
    std::string ansi = codepage::fromWide(text);
    if (codepage::toWide(ansi) == text)
        return sayInPieces(form, ansi, static_cast<std::size_t>(channel::MaxText), speech::say, speech::sayToEnd);
    sayInPieces(form, text, static_cast<std::size_t>(channel::TextWideUnits), speech::sayWide, speech::sayWideToEnd);
}

}  // namespace testfiles
