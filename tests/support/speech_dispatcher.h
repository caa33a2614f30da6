#pragma once
// A Speech Dispatcher of the test's own, never the user's: its configuration (the espeak-ng and
// Flite modules), socket, runtime folder and logs in a folder of the test, and its ALSA output
// written into a pipe that this process reads, so that a test hears what was said without a sound
// device. voxhost finds it through SPEECHD_ADDRESS (address()). Ended with the object.

#include "tests/support/temp_registry.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace testing_support {

// Speech Dispatcher and its espeak-ng module are installed.
bool speechDispatcherInstalled();

struct PrivateSpeechDispatcher {
    using Clock = std::chrono::steady_clock;

    TempFolder folder;
    pid_t pid = -1;

    // Starts it and waits until its socket answers; pid stays -1 when it could not start.
    PrivateSpeechDispatcher();
    ~PrivateSpeechDispatcher();
    PrivateSpeechDispatcher(const PrivateSpeechDispatcher&) = delete;
    PrivateSpeechDispatcher& operator=(const PrivateSpeechDispatcher&) = delete;

    std::filesystem::path socketPath() const;
    // "unix_socket:<socket>", the value of SPEECHD_ADDRESS for its clients.
    std::string address() const;
    // Ends it (SIGTERM, then SIGKILL) and waits for it: the service gone in mid-run.
    void end();

    // A place in the sound the service writes: the bytes written so far, read or still in the pipe.
    using Position = std::uint64_t;
    // A stretch of sound: a loud sample after at least 30 ms (as read) or 100 ms (in the samples
    // themselves, so that a reader that falls behind still tells utterances apart) without one.
    struct Stretch {
        Clock::time_point heard;  // when it was read
        Position at;
    };
    Position written() const;
    // Waits for the first stretch that begins after `since`, written after it.
    std::optional<Stretch> waitForSoundAfter(Position since, std::chrono::milliseconds limit) const;
    // Waits until everything written has been read and nothing loud came for 150 ms, so that the
    // next utterance is heard as a stretch of its own: one cut off by the next may run into it
    // with less than a pause between them.
    bool waitForQuiet(std::chrono::milliseconds limit) const;

private:
    int pipe = -1;
    std::atomic<bool> reading{true};
    mutable std::mutex lock;
    std::vector<Stretch> starts;
    Position consumed = 0;
    std::uint64_t silentSamples = 0;  // since the last loud one
    Clock::time_point lastLoud{};
    Clock::time_point drained{};  // the last read that found the pipe empty
    std::thread reader;
    void read();
};

}  // namespace testing_support
