#pragma once
// A few commands of SSIP, the desktop speech service's protocol, over a Unix socket of our own,
// for what its client library does too slowly (reading long lists). Every read is bounded.

#include <functional>
#include <string>
#include <string_view>

namespace ssip {

struct Connection {
    int fd = -1;
    std::string pending;  // received, not yet taken as lines
};

// Connects to the socket; fd stays -1 when it cannot.
Connection open(const std::string& socketPath);
void close(Connection& connection);

// Sends one command and reads its reply to the end; each line of a multi-line reply goes to
// `line` (when given) with its code. False when the reply is an error, or nothing complete comes
// within a few seconds.
bool command(Connection& connection, const std::string& text,
             const std::function<void(std::string_view line)>& line);

}  // namespace ssip
