#pragma once
// What sets the four kinds of test apart while they run: what is asked and in which voice, how
// the typed keys sound, how the answer is judged and told, what the information keys say and how
// a wrong answer is reviewed. Each kind's values are part of its record (kinds.h).

#include "parlomat/speech/speech_client.h"

#include <string_view>

namespace testruns {

using speech::Voice;

enum class Asked { Question, NativeQuestion, FirstAnswer };

// When the edge sounds of typing are told: by the answer before the key or after it.
enum class Edges { None, BeforeKey, AfterKey };

// After a wrong answer: the answer spoken as it is, with a space for an empty one, or (in blind
// mode) followed by its spelling.
enum class WrongSpoken { AsItIs, SpaceWhenEmpty, SpelledWhenBlind };

struct RunKind {
    Asked asked;
    Voice askedVoice;
    bool repaintBeforeAsking;  // moving on: the new screen first, then the question
    bool nativeAnswer;         // typed through the memo into NativeEntry
    // Typing
    bool ignoresAltAlone;  // every key is ignored while Alt alone is held
    Edges edges;
    bool namesEveryKey;  // also empty and long key names are spoken
    // Judging
    bool exact;             // CompareExact rather than CompareAnswers
    bool soundAlways;       // the verdict sounds even when its voice is disabled
    Voice soundVoice;       // otherwise the voice that must be enabled for it
    bool speaksWhenRight;   // the accepted answer is said after a correct answer
    WrongSpoken wrongSpoken;
    int firstCorrectCursor;  // CorrectCursor after a wrong answer
    // Information keys
    std::string_view typingHelp;  // F1 in StageRun
    bool helpWhenShown;           // F1 and F2 also work on the judged answer
    bool questionInCounts;        // F2 in StageRun adds the question
    Voice readVoice;              // F3 and F4 in StageRun
    bool readsNoAnswer;           // F3 and F4 on an empty answer say that none was given
    bool controlSpells;           // Control alone spells the answer, as F1 tells
    // Review of a wrong answer
    Voice focusVoice;  // Up and Down
    std::string_view enteredHeading;
    std::string_view correctHeading;
    Voice enteredStepVoice;  // Left and Right on the entered answer
    bool homeAndEnd;
    bool correctNeedsEntry;  // F3 and F4 on the correct answer need an entered one
};

}  // namespace testruns
