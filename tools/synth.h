#pragma once
// A small additive synthesiser for the program's own sounds: notes built from partials with an
// attack, an exponential decay and a release, filtered noise bursts, and conversion to 16-bit PCM.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

struct Buffer {
    int rate = 22050;
    std::vector<float> samples;
};

Buffer makeBuffer(int rate, std::size_t count);

// One partial of a timbre: frequency as a multiple of the note's, relative amplitude, and how many
// times faster than the note it decays.
struct Partial {
    double ratio = 1;
    double amplitude = 1;
    double decayScale = 1;
};
using Timbre = std::vector<Partial>;

Timbre pureTimbre();   // a sine
Timbre softTimbre();   // a few gentle harmonics, like a soft mallet
Timbre bellTimbre();   // inharmonic partials that ring
Timbre reedTimbre();   // many harmonics, buzzing

struct Note {
    double start = 0;         // seconds from the start of the buffer
    double length = 0.2;      // seconds until the release has faded out
    double frequency = 440;
    double endFrequency = 0;  // glides to this over the length; 0 keeps the pitch
    double amplitude = 1;
    double attack = 0.005;    // seconds of linear rise
    double decay = 0;         // time constant of the exponential decay; 0 holds the level
    double release = 0.02;    // seconds of linear fade before the end
};

struct Noise {
    double start = 0;
    double length = 0.02;
    double amplitude = 1;
    double attack = 0;        // seconds of linear rise
    double decay = 0.005;     // time constant; 0 holds the level
    double release = 0.005;   // seconds of linear fade before the end
    double lowpassHz = 0;     // 0: no low-pass
    double highpassHz = 0;    // 0: no high-pass
    unsigned seed = 1;
};

void addNote(Buffer& buffer, const Note& note, const Timbre& timbre);
void addNoise(Buffer& buffer, const Noise& noise);

double midiToHz(int note);

// Scales the buffer so that its loudest sample reaches `peak` (0..1 of full scale).
std::vector<std::int16_t> toPcm16(const Buffer& buffer, double peak);

// A mono 16-bit WAV image of exactly `totalBytes` (header included) holding the buffer's sound:
// the samples are cut or padded with silence to fit. `totalBytes` must be even and at least 44.
std::vector<std::uint8_t> imageOfLength(const Buffer& buffer, double peak, std::size_t totalBytes);
std::size_t samplesForImage(std::size_t totalBytes);

}  // namespace synth
