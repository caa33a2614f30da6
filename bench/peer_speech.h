#pragma once
// The desktop's own speech service for comparison: Speech Dispatcher with espeak-ng, started
// privately (its own configuration and socket, its ALSA output into the benchmark's sink) and
// asked over SSIP to speak one character at a time, as a key echo.

#include <memory>

namespace peer_speech {

struct Peer;
struct PeerEnd {
    void operator()(Peer* peer) const;
};
using PeerRun = std::unique_ptr<Peer, PeerEnd>;

// Started and warmed up; empty when Speech Dispatcher is not installed or does not speak.
PeerRun start();
// Milliseconds from the request to the first loud sample at the sink; negative when none came.
double echo(Peer& peer, char character);

}  // namespace peer_speech
