#pragma once
// The desktop engine of voxhost: the desktop's own speech service, Speech Dispatcher, through its
// client library. It speaks with the user's default voice or a module's voice, reports the end of
// each utterance from the service's events, stops at once, and notices when the service has gone.
// One connection per process, used from one thread.

#include "platform/desktop_voices.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace desktop_speech {

// Begins connecting on a thread of its own, starting the service when it does not run; returns at
// once. The service is found as its client library finds it (SPEECHD_ADDRESS, else the user's
// runtime folder).
void connect();
// Waits until `deadline` at most: false when the service has not answered by then, and it is then
// taken to be missing for the rest of the run, even should it answer later.
bool awaitConnection(std::chrono::steady_clock::time_point deadline);

// After a connection: the voice list. `cache` holds a list kept from an earlier start; it is used
// when the service's modules and defaults are as they were, otherwise the voices are listed anew
// (which takes the service long) and `cache` becomes the new list to keep.
const std::vector<desktop_voices::Voice>& start(std::string_view locale, std::string& cache,
                                                const desktop_voices::LanguageName& languageName);
void stop();
const std::vector<desktop_voices::Voice>& voices();

// Begins speaking with voice `index`; false when there is no such voice or the service fails.
bool speak(int index, std::u16string_view text);
// Stops the utterance under way at once.
void cancel();
// From speak until the service reports the utterance's end (or it never began within a while).
bool isSpeaking();
// The service has ended or dropped the connection since start.
bool gone();
// When the service began the latest utterance; the epoch until it has.
std::chrono::steady_clock::time_point firstSoundTime();

}  // namespace desktop_speech
