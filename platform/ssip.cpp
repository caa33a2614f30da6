/*
 * Talks to a local stream socket, sending one command line at a time and reading the reply line by
 * line. Bytes received beyond the current line stay in the connection's buffer, where the next
 * read looks first. The caller opens the connection and closes it when done.
 */
#include "platform/ssip.h"

#include <cstdio>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace ssip {
namespace {

constexpr int ReplyLimitMs = 5000;

// The next line without its CR LF; false when none comes in time or the connection ends.
bool readLine(Connection& connection, std::string& line) {
    for (;;) {
        if (auto end = connection.pending.find("\r\n"); end != std::string::npos) {
            line = connection.pending.substr(0, end);
            connection.pending.erase(0, end + 2);
            return true;
        }
        pollfd ready{connection.fd, POLLIN, 0};
        char buffer[65536];
        // The limit holds for each wait, so a reply that keeps arriving in pieces may take longer
        // in total.
        if (::poll(&ready, 1, ReplyLimitMs) <= 0) return false;
        ssize_t n = ::read(connection.fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        connection.pending.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

Connection open(const std::string& socketPath) {
    Connection connection;
    sockaddr_un address{};
    // The path must leave room for the terminating zero, or snprintf would shorten it and name
    // another socket.
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) return connection;
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    connection.fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection.fd >= 0 && ::connect(connection.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        close(connection);
    return connection;
}

void close(Connection& connection) {
    if (connection.fd >= 0) ::close(connection.fd);
    connection.fd = -1;
}

bool command(Connection& connection, const std::string& text, const std::function<void(std::string_view)>& line) {
    if (connection.fd < 0) return false;
    std::string sent = text + "\r\n";
    // MSG_NOSIGNAL turns a vanished peer into a false return, where SIGPIPE could end the process.
    if (::send(connection.fd, sent.data(), sent.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(sent.size())) return false;
    for (std::string reply; readLine(connection, reply);) {
        if (reply.size() < 4) return false;
        // A space after the three-character code marks the last line, as in "250 OK"; a line like
        // "250-text" goes to the callback and reading continues.
        if (reply[3] == ' ') return reply[0] == '2';
        if (line) line(reply);
    }
    return false;
}

}  // namespace ssip
