#pragma once
// A later copy of a program tells the running copy that the user started it again. The two meet
// on a Unix socket in a folder that only this user can write: the folder and the socket must be
// the user's own, and each side checks that the other runs as the same user, so no other user
// can send the message or take it.

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace instance_signal {

inline constexpr const char* SocketName = "parlomat.sock";

// The running copy's end: a thread that waits for later copies until the listener is destroyed.
struct Listener {
    int socket = -1;
    int stop = -1;  // an eventfd that ends the thread
    int folder = -1;
    std::thread thread;
    ~Listener();
};

// Listens at SocketName in `folder`; `told` runs on the listener's thread for every later copy
// that asks. False when the folder is not this user's own or the socket cannot be made.
bool listen(Listener& listener, const std::filesystem::path& folder, std::function<void()> told);

// The later copy's end: true when the running copy at `folder` took the message within `limit`.
bool tellRunningCopy(const std::filesystem::path& folder, std::chrono::milliseconds limit);

}  // namespace instance_signal
