#pragma once
// parlomat as a user meets it for a key echo: the whole program under Xvfb in blind mode, on an
// English-English test screen, with its speech heard at a paced ALSA device outside the program
// (alsa_sink): voxhost gets that device through VOXHOST_AUDIODEV, parlomat's own sounds (the tick
// of the test screen every second) go to another of the same kind, which nobody times.

#include "bench/alsa_sink.h"
#include "bench/x_probe.h"
#include "tests/support/program_run.h"

#include <memory>

namespace bench {

struct EchoProgram {
    std::unique_ptr<AlsaSink> voice, sounds;  // outlive the program, which writes to them
    std::unique_ptr<testing_support::ProgramRun> run;
    Display* display = nullptr;

    EchoProgram() = default;
    EchoProgram(EchoProgram&&) = default;
    ~EchoProgram();
};

// Started in the quick or the standard profile and on its test screen; false when it did not get
// there.
bool startOnTestScreen(EchoProgram& program, bool quick);
// Milliseconds from a key pressed through XTest to the first loud sample of its echo, negative
// when none came within 0.6 s; returns 0.6 s after the key.
double keyToSound(EchoProgram& program, unsigned long keysym);

}  // namespace bench
