/*
 * Turns review keys, or a direct jump to a letter, into cursor moves and speech over the entered
 * and the correct text of a wrong answer. onReview picks the 8-bit or the UTF-16 pair by the run's
 * kind and hands it to one set of templates. The focus and both cursors live in form.run and last
 * from key to key, so each text keeps its own position when the focus moves away and back.
 */
#include "parlomat/testruns/screens/answer_review.h"

#include "parlomat/testruns/screens/run_engine.h"
#include "parlomat/testruns/rules/run_texts.h"
#include "platform/keymap.h"

namespace testruns {
namespace {

using namespace keymap;
using ui::TForm1;

// The text that the review keys act on, and the position within it.
template <typename Text>
struct Reviewed {
    const Text& text;
    // Refers to EnteredCursor or CorrectCursor in form.run, so a move made here is kept for the
    // next key.
    int& cursor;
    bool entered;
    int length() const { return static_cast<int>(text.size()); }
};

std::string spelled(std::string_view text) {
    return speech::spell(text);
}
std::u16string spelled(std::u16string_view text) {
    return speech::spellWide(text);
}

template <typename Text>
Text orSpace(Text text) {
    if (text.empty()) text.push_back(' ');
    return text;
}

// A review over the two texts of the run's kind: 8-bit English answers or native-language ones.
template <typename Text>
struct Review {
    TForm1& form;
    const RunKind& kind;
    const Text& entered;
    const Text& correct;

    // Reads ReviewFocus at the moment of the call, so a new focus must be stored before this is
    // called.
    Reviewed<Text> focused() {
        if (form.run.ReviewFocus == 1) return {entered, form.run.EnteredCursor, true};
        return {correct, form.run.CorrectCursor, false};
    }
    // Native-language texts are spoken in the native voice, whatever the voice asked for.
    void speak(Voice voice, const Text& text) {
        if constexpr (std::is_same_v<Text, std::string>) ui::say(form, voice, text);
        else ui::say(form, Voice::Native, text);
    }
    // Native-language answers are never said to be missing: an empty one sounds as a space.
    bool tellsNoAnswer() const { return !kind.nativeAnswer; }
    Voice stepVoice(bool onEntered) const { return onEntered ? kind.enteredStepVoice : readVoice(); }
    Voice readVoice() const { return kind.nativeAnswer ? Voice::Native : Voice::English1; }
};

// Focus moves to the other text; the cursor's first placement names the text before the character.
template <typename Text>
void focusOn(Review<Text>& review, int focus, std::string_view heading) {
    review.form.run.ReviewFocus = focus;
    Reviewed<Text> text = review.focused();
    if (text.cursor == 0) text.cursor = 1;
    // The heading is spoken whenever the cursor stands at 1, also on a later return; with the
    // cursor at 4 only the fourth character is heard. The copy goes unit by unit, which widens the
    // 8-bit heading for native-language texts.
    Text spoken = text.cursor == 1 ? Text(heading.begin(), heading.end()) : Text();
    review.speak(review.kind.focusVoice, orSpace(spoken + CharacterAt(text.text, text.cursor)));
}

template <typename Text>
void readWhole(Review<Text>& review, bool spell) {
    Reviewed<Text> text = review.focused();
    // For the correct text, missing depends on the entered one: in kinds with correctNeedsEntry it
    // counts as missing when nothing was typed.
    bool missing = text.entered ? text.text.empty() : review.kind.correctNeedsEntry && review.entered.empty();
    if (review.tellsNoAnswer() && missing) return ui::say(review.form, Voice::English1, NoAnswer);
    review.speak(review.readVoice(), spell ? spelled(text.text) : text.text);
}

template <typename Text>
void toEnd(Review<Text>& review) {
    Reviewed<Text> text = review.focused();
    if (text.text.empty()) return ui::say(review.form, Voice::English1, NoAnswer);
    // The text is not empty here, so the cursor cannot become 0, the value for not yet placed.
    text.cursor = text.length();
    review.speak(Voice::English1, CharacterAt(text.text, text.cursor));
}

// Home and Left speak a space for an empty text, then say that it is empty.
template <typename Text>
void speakAtCursor(Review<Text>& review, const Reviewed<Text>& text, Voice voice) {
    review.speak(voice, orSpace(CharacterAt(text.text, text.cursor)));
    if (text.text.empty() && review.tellsNoAnswer()) ui::say(review.form, Voice::English1, NoAnswer);
}

template <typename Text>
void toStart(Review<Text>& review) {
    Reviewed<Text> text = review.focused();
    // Position 1 is kept even for an empty text, where CharacterAt gives nothing and a space is
    // spoken.
    text.cursor = 1;
    speakAtCursor(review, text, Voice::English1);
}

template <typename Text>
void stepLeft(Review<Text>& review) {
    Reviewed<Text> text = review.focused();
    // A cursor of 1, or 0 when not yet placed, ends at 1 with the edge sound; 3 moves to 2 without
    // it.
    if (--text.cursor < 1) {
        text.cursor = 1;
        play(review.form, sound::SfxEdgeLeft);
    }
    speakAtCursor(review, text, review.stepVoice(text.entered));
}

template <typename Text>
void stepRight(Review<Text>& review) {
    Reviewed<Text> text = review.focused();
    if (text.text.empty() && review.tellsNoAnswer()) return ui::say(review.form, Voice::English1, NoAnswer);
    // In a text of three characters, 3 goes to 4 and back to 3 with the edge sound. A cursor not
    // yet placed goes from 0 to 1, so the first Right speaks the first character.
    if (++text.cursor > text.length()) {
        text.cursor = std::max(text.length(), 1);
        play(review.form, sound::SfxEdgeRight);
    }
    review.speak(review.stepVoice(text.entered), orSpace(CharacterAt(text.text, text.cursor)));
}

template <typename Text>
void toLetter(Review<Text> review, int focus, int position) {
    review.form.run.ReviewFocus = focus;
    Reviewed<Text> text = review.focused();
    // Position 9 in a five-letter answer becomes 5. The inner max keeps the upper bound at 1 for
    // an empty text, since std::clamp needs its bounds in order.
    text.cursor = std::clamp(position, 1, std::max(text.length(), 1));
    review.speak(review.stepVoice(text.entered), orSpace(CharacterAt(text.text, text.cursor)));
}

template <typename Text>
void reviewKey(Review<Text> review, int key) {
    switch (key) {
    case VK_UP:
        play(review.form, sound::SfxUp);
        // When the entered answer already has the focus, Up gives its sound and nothing more.
        if (review.form.run.ReviewFocus == 2) focusOn(review, 1, review.kind.enteredHeading);
        break;
    case VK_DOWN:
        play(review.form, sound::SfxDown);
        if (review.form.run.ReviewFocus == 1) focusOn(review, 2, review.kind.correctHeading);
        break;
    case VK_F3: readWhole(review, false); break;
    case VK_F4: readWhole(review, true); break;
    case VK_LEFT: stepLeft(review); break;
    case VK_RIGHT: stepRight(review); break;
    default:
        if (key == VK_END && review.kind.homeAndEnd) toEnd(review);
        if (key == VK_HOME && review.kind.homeAndEnd) toStart(review);
        break;
    }
}

}  // namespace

// The review of the run's kind: over 8-bit English answers or native-language ones.
template <typename Act>
void onReview(TForm1& form, Act act) {
    const RunKind& kind = currentKind(form);
    // The two calls pass different Review types, so act has to be a generic callable.
    if (kind.nativeAnswer) return act(Review<std::u16string>{form, kind, form.run.NativeEntry, nativeQuestion(form)});
    act(Review<std::string>{form, kind, form.run.EntryBuffer, correctAnswer(form)});
}

void ReviewKey(TForm1& form, int key) {
    onReview(form, [key](auto review) { reviewKey(review, key); });
}

void ReviewLetter(TForm1& form, int focus, int position) {
    onReview(form, [focus, position](auto review) { toLetter(review, focus, position); });
}

}  // namespace testruns
