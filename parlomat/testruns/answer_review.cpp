/*
 * Turns a key into a cursor move, a sound and speech over one of two texts. ReviewFocus 1 selects
 * the entered answer, anything else the correct one, and each text has its own cursor in form.run,
 * so its place is kept while the other is read. Cursors count from 1; 0 means not yet placed, as
 * markMistake leaves both.
 */
#include "parlomat/testruns/answer_review.h"

#include "parlomat/testruns/run_engine.h"
#include "parlomat/testruns/run_texts.h"
#include "platform/keymap.h"

namespace testruns {
namespace {

using namespace keymap;
using ui::TForm1;

// The text that the review keys act on, and the position within it.
struct Reviewed {
    const std::string& text;
    // A reference into form.run, so a move made through this struct is stored at once.
    int& cursor;
    bool entered;
    int length() const { return static_cast<int>(text.size()); }
};

Reviewed reviewed(TForm1& form) {
    if (form.run.ReviewFocus == 1) return {form.run.EntryBuffer, form.run.EnteredCursor, true};
    return {correctAnswer(form), form.run.CorrectCursor, false};
}

void speak(TForm1& form, std::string_view text) {
    speech::sayEnglish(form.speech, 1, text);
}

void play(TForm1& form, int effect) {
    sound::playEffect(form.SoundStreams, effect, sound::PlayAsync);
}

std::string orSpace(std::string character) {
    return character.empty() ? " " : character;
}

// Focus moves to the other text; the cursor's first placement names the text before the character.
void focusOn(TForm1& form, int focus, std::string_view heading) {
    form.run.ReviewFocus = focus;
    Reviewed text = reviewed(form);
    if (text.cursor == 0) text.cursor = 1;
    // The heading depends on the cursor being 1, so returning to a text left on its first
    // character names it again, while one left on its fourth gives only that character.
    speak(form, (text.cursor == 1 ? std::string(heading) : std::string()) + CharacterAt(text.text, text.cursor));
}

void readWhole(TForm1& form, bool spelled) {
    Reviewed text = reviewed(form);
    if (text.entered && text.text.empty()) return speak(form, NoAnswer);
    speak(form, spelled ? speech::spell(text.text) : text.text);
}

void toEnd(TForm1& form) {
    Reviewed text = reviewed(form);
    if (text.text.empty()) return speak(form, NoAnswer);
    text.cursor = text.length();
    speak(form, CharacterAt(text.text, text.cursor));
}

// Home and Left speak a space for an empty text, then say that it is empty.
void speakAtCursor(TForm1& form, const Reviewed& text) {
    speak(form, orSpace(CharacterAt(text.text, text.cursor)));
    if (text.text.empty()) speak(form, NoAnswer);
}

void toStart(TForm1& form) {
    Reviewed text = reviewed(form);
    text.cursor = 1;
    speakAtCursor(form, text);
}

void stepLeft(TForm1& form) {
    Reviewed text = reviewed(form);
    // An unplaced cursor (0) and one on the first character both end at 1, with the edge sound and
    // the first character spoken.
    if (--text.cursor < 1) {
        text.cursor = 1;
        play(form, sound::SfxEdgeLeft);
    }
    speakAtCursor(form, text);
}

void stepRight(TForm1& form) {
    Reviewed text = reviewed(form);
    // An empty text has to leave before the step, or the clamp below would set the cursor to its
    // length, 0. In "cat" a step from 3 gives 4, which goes back to 3 with the edge sound.
    if (text.text.empty()) return speak(form, NoAnswer);
    if (++text.cursor > text.length()) {
        text.cursor = text.length();
        play(form, sound::SfxEdgeRight);
    }
    speak(form, CharacterAt(text.text, text.cursor));
}

}  // namespace

void ReviewKey(TForm1& form, int key) {
    switch (key) {
    case VK_UP:
        // The sound plays even when the entered answer already has the focus; nothing is spoken
        // then.
        play(form, sound::SfxUp);
        if (form.run.ReviewFocus == 2) focusOn(form, 1, "Entered answer. ");
        break;
    case VK_DOWN:
        play(form, sound::SfxDown);
        if (form.run.ReviewFocus == 1) focusOn(form, 2, "Correct answer. ");
        break;
    case VK_F3: readWhole(form, false); break;
    case VK_F4: readWhole(form, true); break;
    case VK_END: toEnd(form); break;
    case VK_HOME: toStart(form); break;
    case VK_LEFT: stepLeft(form); break;
    case VK_RIGHT: stepRight(form); break;
    default: break;
    }
}

}  // namespace testruns
