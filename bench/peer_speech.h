#pragma once
// The desktop's own speech service for comparison: Speech Dispatcher with espeak-ng, started
// privately (its own configuration, socket and ALSA output into a pipe that this process reads),
// asked over SSIP to speak one character at a time, as a key echo.

#include <vector>

namespace peer_speech {

// Milliseconds from each request to the first non-silent sample handed to ALSA; empty when
// Speech Dispatcher is not installed or does not speak.
std::vector<double> keyEcho(int presses);

}  // namespace peer_speech
