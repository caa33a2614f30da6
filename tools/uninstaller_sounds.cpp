#include "tools/uninstaller_sounds.h"

#include "tools/synth.h"

namespace uninstaller_sounds {
namespace {

using synth::Buffer;
using synth::midiToHz;

constexpr double Peak = 0.7;

// A 16-bit mono image holding exactly `seconds` of sound.
std::vector<std::uint8_t> imageOf(const Buffer& buffer, double seconds) {
    auto samples = static_cast<std::size_t>(seconds * SampleRate);
    return synth::imageOfLength(buffer, Peak, 44 + 2 * samples);
}

Buffer bufferOf(double seconds) {
    return synth::makeBuffer(SampleRate, static_cast<std::size_t>(seconds * SampleRate));
}

void bell(Buffer& b, double start, int note, double length, double amplitude = 1) {
    synth::addNote(b, {.start = start, .length = length, .frequency = midiToHz(note), .amplitude = amplitude,
                       .attack = 0.006, .decay = length / 3, .release = 0.15},
                   synth::bellTimbre());
}

}  // namespace

// A slow tune that falls from the fifth to the tonic over soft chords: a calm goodbye.
std::vector<std::uint8_t> farewellTune() {
    Buffer b = bufferOf(6.4);
    const int melody[] = {79, 76, 74, 72, 74, 71, 67, 72};
    for (int i = 0; i < 8; ++i) bell(b, 0.1 + 0.7 * i, melody[i], i == 7 ? 1.2 : 0.9);
    const int chords[][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int c = 0; c < 4; ++c)
        for (int note : chords[c])
            synth::addNote(b, {.start = 0.1 + 1.4 * c, .length = 1.4, .frequency = midiToHz(note), .amplitude = 0.25,
                               .attack = 0.08, .decay = 0, .release = 0.3},
                           synth::softTimbre());
    return imageOf(b, 6.4);
}

// Two rising bell notes: half of the files are gone.
std::vector<std::uint8_t> halfwayChime() {
    Buffer b = bufferOf(0.8);
    bell(b, 0.0, 76, 0.4);
    bell(b, 0.2, 84, 0.6, 0.8);
    return imageOf(b, 0.8);
}

// A short filtered tick, like a mouse button.
std::vector<std::uint8_t> click() {
    Buffer b = bufferOf(0.008);
    synth::addNoise(b, {.length = 0.008, .attack = 0.0003, .decay = 0.0015, .release = 0.001, .lowpassHz = 6000,
                        .highpassHz = 800, .seed = 7});
    return imageOf(b, 0.008);
}

}  // namespace uninstaller_sounds
