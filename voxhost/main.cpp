// voxhost: the hidden speech server of parlomat. It reads no arguments and opens no window.

#include "platform/codepage.h"
#include "voxhost/server.h"
#include "platform/speech_engine.h"

#include <cstdlib>

int main() {
    voxhost::Server server;
    if (const char* journal = std::getenv("VOXHOST_JOURNAL")) server.journal = journal;
    speech_engine::start(codepage::localeName());
    voxhost::publish(server);
    voxhost::run(server);
    speech_engine::stop();
    return 1;
}
