#include "platform/instance_signal.h"

#include <array>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace instance_signal {
namespace {

constexpr std::string_view Message = "started again\n";
constexpr std::string_view Answer = "told\n";
constexpr int ReadLimitMs = 1000;  // a peer that connects and says nothing is dropped after this

// The folder, held open so that the socket's path cannot be switched under us: only when it is
// ours and no one else may write into it.
int openOwnFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    bool own = fd >= 0 && ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 022) == 0;
    if (!own && fd >= 0) ::close(fd);
    return own ? fd : -1;
}

// The socket's address through the open folder, which keeps it short whatever the folder's path.
bool addressIn(int folder, sockaddr_un& address) {
    std::string path = "/proc/self/fd/" + std::to_string(folder) + "/" + SocketName;
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool sameUser(int connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

bool readable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) == 1;
}

// Reads what the peer sends within the limit, up to the size of the longest message.
std::string receive(int connection, int timeoutMs) {
    std::array<char, 32> buffer{};
    if (!readable(connection, timeoutMs)) return {};
    ssize_t got = ::recv(connection, buffer.data(), buffer.size(), 0);
    return got > 0 ? std::string(buffer.data(), static_cast<std::size_t>(got)) : std::string();
}

bool send(int connection, std::string_view text) {
    return ::send(connection, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

void answer(int connection, const std::function<void()>& told) {
    if (!sameUser(connection) || receive(connection, ReadLimitMs) != Message) return;
    told();
    send(connection, Answer);
}

void serve(int socket, int stop, std::function<void()> told) {
    for (;;) {
        std::array<pollfd, 2> fds{{{socket, POLLIN, 0}, {stop, POLLIN, 0}}};
        if (::poll(fds.data(), fds.size(), -1) < 0 || fds[1].revents) return;
        int connection = ::accept4(socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        answer(connection, told);
        ::close(connection);
    }
}

// A socket left by a copy that crashed is removed; anything else of that name is left alone.
bool clearOldSocket(int folder) {
    struct stat st {};
    if (::fstatat(folder, SocketName, &st, AT_SYMLINK_NOFOLLOW) != 0) return true;
    return S_ISSOCK(st.st_mode) && ::unlinkat(folder, SocketName, 0) == 0;
}

bool bindAndListen(Listener& listener) {
    sockaddr_un address;
    listener.socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return listener.socket >= 0 && clearOldSocket(listener.folder) && addressIn(listener.folder, address) &&
           ::bind(listener.socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
           ::listen(listener.socket, 4) == 0;
}

void closeAll(Listener& listener) {
    for (int* fd : {&listener.socket, &listener.stop, &listener.folder}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

// Only the running copy's own socket, checked before connecting.
bool ownSocket(int folder) {
    struct stat st {};
    return ::fstatat(folder, SocketName, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISSOCK(st.st_mode) &&
           st.st_uid == ::geteuid();
}

bool tellThrough(int folder, int limitMs) {
    sockaddr_un address;
    int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool told = connection >= 0 && ownSocket(folder) && addressIn(folder, address) &&
                ::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                sameUser(connection) && send(connection, Message) && receive(connection, limitMs) == Answer;
    if (connection >= 0) ::close(connection);
    return told;
}

}  // namespace

Listener::~Listener() {
    if (thread.joinable()) {
        std::uint64_t one = 1;
        ssize_t written = ::write(stop, &one, sizeof one);
        (void)written;  // an eventfd always takes it
        thread.join();
        ::unlinkat(folder, SocketName, 0);
    }
    closeAll(*this);
}

bool listen(Listener& listener, const std::filesystem::path& folder, std::function<void()> told) {
    listener.folder = openOwnFolder(folder);
    listener.stop = ::eventfd(0, EFD_CLOEXEC);
    if (listener.folder < 0 || listener.stop < 0 || !bindAndListen(listener)) {
        closeAll(listener);
        return false;
    }
    listener.thread = std::thread(serve, listener.socket, listener.stop, std::move(told));
    return true;
}

bool tellRunningCopy(const std::filesystem::path& folder, std::chrono::milliseconds limit) {
    int fd = openOwnFolder(folder);
    if (fd < 0) return false;
    bool told = tellThrough(fd, static_cast<int>(limit.count()));
    ::close(fd);
    return told;
}

}  // namespace instance_signal
