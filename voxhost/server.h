#pragma once
// voxhost: publishes the installed voices into the speech channel, then polls STATUS every 10 ms
// and carries out the requests that the main program writes there.

#include <cstdint>
#include <string>

namespace voxhost {

struct Server {
    bool voiceInUse = false;  // the engine's utterance belongs to an earlier speak request
    std::int32_t pollCount = 0;
    std::string journal;      // file that records each request, for tests; empty: no record
};

// Start-up: the voice list, MAIN_PM := 1, STATUS := 0.
void publish(Server& server);
// One poll. False when the process must end.
bool poll(Server& server);
// Polls every 10 ms until told to end.
void run(Server& server);

}  // namespace voxhost
