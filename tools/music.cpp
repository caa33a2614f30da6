#include "tools/music.h"

#include "tools/synth.h"

#include <array>

namespace music {
namespace {

constexpr double Beat = 0.6;  // seconds: 100 beats a minute, eight bars of four fill 19.2 s
constexpr int Bars = 8;
// The music plays under the help's speech: its loudest notes stay well over 10 dB below the
// speech server's voice (about -21 dBFS while it speaks).
constexpr double Peak = 0.055;

struct MelodyNote {
    int pitch;      // MIDI note
    double start;   // beats
    double length;  // beats
};

// In C major, over the chords below.
constexpr MelodyNote Melody[] = {
    {76, 0, 1},  {79, 1, 1},  {84, 2, 1.5}, {83, 3.5, 0.5},  // C
    {81, 4, 2},  {76, 6, 1},  {72, 7, 1},                    // Am
    {77, 8, 1},  {81, 9, 1},  {84, 10, 1},  {81, 11, 1},     // F
    {79, 12, 2}, {74, 14, 1}, {71, 15, 1},                   // G
    {84, 16, 1}, {88, 17, 1}, {86, 18, 1},  {84, 19, 1},     // C
    {84, 20, 1}, {81, 21, 1}, {76, 22, 2},                   // Am
    {77, 24, 1}, {81, 25, 1}, {79, 26, 1},  {86, 27, 1},     // F G
    {84, 28, 4},                                             // C
};

using Chord = std::array<int, 3>;
constexpr Chord C{60, 64, 67}, Am{57, 60, 64}, F{53, 57, 60}, G{55, 59, 62};

// One chord per half bar.
constexpr std::array<Chord, Bars * 2> Chords{C, C, Am, Am, F, F, G, G, C, C, Am, Am, F, G, C, C};

void addMelody(synth::Buffer& b) {
    for (const MelodyNote& n : Melody) {
        bool last = &n == &Melody[std::size(Melody) - 1];
        synth::addNote(b, {.start = n.start * Beat, .length = n.length * Beat + (last ? 0 : 0.25),
                           .frequency = synth::midiToHz(n.pitch), .amplitude = 0.8, .attack = 0.01,
                           .decay = last ? 1.2 : 0.6, .release = last ? 0.8 : 0.15},
                       synth::softTimbre());
    }
}

// Eighth notes walking up and down the chord, quietly, until the last bar.
void addArpeggio(synth::Buffer& b) {
    const int walk[] = {0, 1, 2, 1};
    for (int eighth = 0; eighth < (Bars - 1) * 8; ++eighth) {
        const Chord& chord = Chords[static_cast<std::size_t>(eighth / 4)];
        int pitch = chord[static_cast<std::size_t>(walk[eighth % 4])];
        synth::addNote(b, {.start = eighth * Beat / 2, .length = 0.8 * Beat, .frequency = synth::midiToHz(pitch),
                           .amplitude = 0.22, .attack = 0.005, .decay = 0.3, .release = 0.1},
                       synth::bellTimbre());
    }
}

void addBass(synth::Buffer& b) {
    for (int half = 0; half < (Bars - 1) * 2; ++half)
        synth::addNote(b, {.start = half * 2 * Beat, .length = 2 * Beat, .frequency = synth::midiToHz(
                               Chords[static_cast<std::size_t>(half)][0] - 12),
                           .amplitude = 0.5, .attack = 0.02, .decay = 0.9, .release = 0.2},
                       synth::softTimbre());
}

// The closing chord, held and fading out by the end.
void addFinalChord(synth::Buffer& b) {
    double start = (Bars - 1) * 4 * Beat;
    for (int pitch : {48, 60, 64, 67})
        synth::addNote(b, {.start = start, .length = 4 * Beat, .frequency = synth::midiToHz(pitch),
                           .amplitude = 0.3, .attack = 0.05, .decay = 1.5, .release = 1.0},
                       synth::softTimbre());
}

}  // namespace

std::vector<std::uint8_t> musicImage() {
    synth::Buffer buffer = synth::makeBuffer(SampleRate, synth::samplesForImage(ImageBytes));
    addMelody(buffer);
    addArpeggio(buffer);
    addBass(buffer);
    addFinalChord(buffer);
    return synth::imageOfLength(buffer, Peak, ImageBytes);
}

}  // namespace music
