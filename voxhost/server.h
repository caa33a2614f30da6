#pragma once
// voxhost: publishes the installed voices into the speech channel, then carries out the requests
// that the main program writes into STATUS. It wakes when STATUS changes (falling back to a 10 ms
// poll where the channel folder cannot be watched), ends on code 200, on SIGTERM, SIGINT or
// SIGHUP, when the client that started it has gone, or after about 5 s without a client.

#include "platform/channel_watch.h"
#include "voxhost/engines.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>
#include <sys/types.h>

namespace voxhost {

struct Server {
    bool voiceInUse = false;  // the engine's utterance belongs to an earlier speak request
    std::int32_t pollCount = 0;
    std::chrono::steady_clock::time_point startedAt{};
    std::string journal;      // file that records each request, for tests; empty: no record
    // File that records when each utterance's first sound reached the audio device (steady clock,
    // nanoseconds), for measurements; empty: no record.
    std::string soundLog;
    bool soundPending = false;  // the latest utterance's first sound is still to be recorded
    pid_t client = 0;         // the process that started the server; 0 when started by hand
    int signals = -1;         // a signalfd of SIGTERM, SIGINT and SIGHUP
    bool ending = false;      // told to end while inside a request
    std::uint8_t lastCode = 0;  // STATUS as last read
    bool resting = false;       // the audio device is closed: nothing to look after between requests
    channel_watch::Watch status;
    const EngineCalls* engine = &BuiltInEngine;  // the engine that speaks
    // The engine whose voices were published; while the built-in one stands in for the desktop
    // one, each published voice speaks as its stand-in.
    channel::SpeechEngine published = channel::SpeechEngine::BuiltIn;
    std::vector<int> standIns;
};

// Start-up: the voice list of the server's engine and the engine's name, MAIN_PM := 1, STATUS := 0.
void publish(Server& server);
// One poll; STATUS is read again only with `look` (it changed, or it is not watched). False when
// the process must end.
bool poll(Server& server, bool look = true);
// Polls, on every change of STATUS and at least every 10 ms without a watch, until told to end.
void run(Server& server);

}  // namespace voxhost
