/*
 * Turns inotify events on a folder into a wait for one file in it. active adds the folder's watch
 * whenever wd is -1, and wait polls the inotify descriptor together with alsoFd, leaving
 * drainEvents to decide whether what arrived matters. Losing the folder resets wd, so the next
 * wait tries to watch it again.
 */
#include "platform/channel_watch.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace channel_watch {
namespace {

constexpr std::uint32_t Events = IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;

// Reads the pending events; true when one of them concerns the value. A removed folder drops
// the watch, to be set again once the folder is back.
bool drainEvents(Watch& watch) {
    alignas(inotify_event) std::array<char, 4096> buffer;
    bool changed = false;
    for (;;) {
        ssize_t n = ::read(watch.fd, buffer.data(), buffer.size());
        // The descriptor is non-blocking, so an emptied queue ends the loop here instead of
        // hanging the caller.
        if (n <= 0) return changed;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            if (event->mask & IN_Q_OVERFLOW) {
                changed = true;  // events were lost: the value may have changed
            } else if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                watch.wd = -1;
                changed = true;
            } else if (event->len > 0 && watch.valueFile == event->name) {
                changed = true;
            }
            // Records vary in length: a 16-byte header with a len of 16 moves on by 32.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

}  // namespace

Watch open(const std::filesystem::path& folder, const std::string& valueFile) {
    Watch watch;
    watch.folder = folder;
    watch.valueFile = valueFile;
    watch.fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    active(watch);
    return watch;
}

void close(Watch& watch) {
    if (watch.fd >= 0) ::close(watch.fd);
    watch.fd = watch.wd = -1;
}

bool active(Watch& watch) {
    if (watch.fd < 0) return false;
    if (watch.wd < 0) watch.wd = ::inotify_add_watch(watch.fd, watch.folder.c_str(), Events);
    return watch.wd >= 0;
}

Wake wait(Watch& watch, std::chrono::milliseconds limit) {
    bool watching = active(watch);
    // poll ignores an entry whose descriptor is negative, so with neither one set only the timeout
    // is left.
    std::array<pollfd, 2> fds{{{watching ? watch.fd : -1, POLLIN, 0}, {watch.alsoFd, POLLIN, 0}}};
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Rounded up: 0.4 ms left gives 1 ms, where 0 would report TimedOut early.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        int timeout = static_cast<int>(std::clamp<long long>(left.count(), 0, INT_MAX));
        int ready = ::poll(fds.data(), fds.size(), timeout);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return Wake::TimedOut;
        if (fds[1].revents) return Wake::Other;
        if (drainEvents(watch)) return Wake::Changed;
    }
}

}  // namespace channel_watch
