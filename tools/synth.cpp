/*
 * Builds sounds by adding notes and noise bursts into a float buffer, then turns the result into
 * 16-bit samples or a WAV image. Each partial of a timbre is a separate sine under the note's
 * envelope, and noise uses the same envelope. Contributions are summed, so sounds may overlap and
 * exceed 1 until toPcm16 scales the finished buffer.
 */
#include "tools/synth.h"

#include "platform/wav_file.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace synth {
namespace {

constexpr std::size_t WavHeaderBytes = 44;
constexpr double TwoPi = 2 * std::numbers::pi;

// Level at `t` seconds into a sound of `length`: linear rise, exponential decay, linear release.
template <typename Sound>
double envelope(const Sound& sound, double t, double decayScale = 1) {
    // The three factors multiply, and a time of 0 switches its factor off. With length 0.2 and
    // release 0.02, the release factor at 0.19 s is 0.01 / 0.02 = 0.5.
    double rise = sound.attack > 0 ? std::min(1.0, t / sound.attack) : 1.0;
    double fall = sound.decay > 0 ? std::exp(-t * decayScale / sound.decay) : 1.0;
    double left = sound.length - t;
    double release = sound.release > 0 && left < sound.release ? left / sound.release : 1.0;
    return rise * fall * release;
}

// Instantaneous pitch of a gliding note: an exponential sweep sounds even to the ear.
double pitchAt(const Note& note, double t) {
    if (note.endFrequency <= 0) return note.frequency;
    // Equal times give equal frequency ratios: a glide from 220 to 880 Hz passes 440 halfway. The
    // start frequency must be above 0.
    return note.frequency * std::pow(note.endFrequency / note.frequency, t / note.length);
}

void addPartial(Buffer& buffer, const Note& note, const Partial& partial) {
    // Judges a glide by its higher end, and drops the partial for the whole note. At a rate of
    // 22050 the limit is 9922.5 Hz.
    double highest = std::max(note.frequency, note.endFrequency) * partial.ratio;
    if (highest >= 0.45 * buffer.rate) return;  // would alias
    auto first = static_cast<std::size_t>(note.start * buffer.rate);
    auto count = static_cast<std::size_t>(note.length * buffer.rate);
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < buffer.samples.size(); ++i) {
        double t = static_cast<double>(i) / buffer.rate;
        buffer.samples[first + i] += static_cast<float>(
            note.amplitude * partial.amplitude * envelope(note, t, partial.decayScale) * std::sin(phase));
        // Accumulating the phase keeps the wave continuous while the pitch changes from sample to
        // sample.
        phase += TwoPi * partial.ratio * pitchAt(note, t) / buffer.rate;
    }
}

double onePoleCoefficient(double hz, int rate) {
    // The share of the remaining distance a filter covers per sample: about 0.25 for 1000 Hz at
    // 22050.
    return 1 - std::exp(-TwoPi * hz / rate);
}

}  // namespace

Buffer makeBuffer(int rate, std::size_t count) {
    return Buffer{rate, std::vector<float>(count, 0.0f)};
}

Timbre pureTimbre() {
    return {{1, 1, 1}};
}

Timbre softTimbre() {
    return {{1, 1, 1}, {2, 0.35, 1.6}, {3, 0.12, 2.4}, {4, 0.05, 3.2}};
}

Timbre bellTimbre() {
    return {{1, 1, 1}, {2.0, 0.5, 1.4}, {2.76, 0.35, 2.0}, {5.4, 0.15, 3.5}, {8.93, 0.06, 5.0}};
}

Timbre reedTimbre() {
    Timbre timbre;
    // Odd harmonics get 1/k and even ones half of that: 1, 0.25, 0.33, 0.125 and so on.
    for (int k = 1; k <= 15; ++k) timbre.push_back({double(k), (k % 2 ? 1.0 : 0.5) / k, 1});
    return timbre;
}

void addNote(Buffer& buffer, const Note& note, const Timbre& timbre) {
    for (const Partial& partial : timbre) addPartial(buffer, note, partial);
}

void addNoise(Buffer& buffer, const Noise& noise) {
    auto first = static_cast<std::size_t>(noise.start * buffer.rate);
    auto count = static_cast<std::size_t>(noise.length * buffer.rate);
    // The fallback values disable the filters: 1 makes lowState follow the noise exactly, 0 keeps
    // highState at zero so nothing is subtracted.
    double low = noise.lowpassHz > 0 ? onePoleCoefficient(noise.lowpassHz, buffer.rate) : 1.0;
    double high = noise.highpassHz > 0 ? onePoleCoefficient(noise.highpassHz, buffer.rate) : 0.0;
    unsigned state = noise.seed;
    double lowState = 0, highState = 0;
    for (std::size_t i = 0; i < count && first + i < buffer.samples.size(); ++i) {
        // Unsigned wraparound is part of the generator, and equal seeds repeat the same noise. The
        // top 24 bits are then mapped to -1 up to just below 1.
        state = state * 1664525u + 1013904223u;
        double white = (state >> 8) / double(1 << 23) - 1.0;
        lowState += low * (white - lowState);
        highState += high * (lowState - highState);
        double t = static_cast<double>(i) / buffer.rate;
        buffer.samples[first + i] +=
            static_cast<float>(noise.amplitude * envelope(noise, t) * (lowState - highState));
    }
}

double midiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

std::vector<std::int16_t> toPcm16(const Buffer& buffer, double peak) {
    float loudest = 0;
    for (float s : buffer.samples) loudest = std::max(loudest, std::abs(s));
    // A silent buffer gets scale 0, avoiding a division by zero. A peak above 1 would leave the
    // 16-bit range.
    double scale = loudest > 0 ? peak * 32767.0 / loudest : 0.0;
    std::vector<std::int16_t> out;
    out.reserve(buffer.samples.size());
    for (float s : buffer.samples) out.push_back(static_cast<std::int16_t>(std::lround(s * scale)));
    return out;
}

std::size_t samplesForImage(std::size_t totalBytes) {
    // The size check must come before the subtraction, which would wrap below 44. For 1044 bytes
    // the result is 500 samples.
    if (totalBytes < WavHeaderBytes || totalBytes % 2 != 0)
        throw std::invalid_argument("a 16-bit WAV image needs an even length of at least 44 bytes");
    return (totalBytes - WavHeaderBytes) / 2;
}

std::vector<std::uint8_t> imageOfLength(const Buffer& buffer, double peak, std::size_t totalBytes) {
    std::vector<std::int16_t> samples = toPcm16(buffer, peak);
    // Scaling has already used the whole buffer, so cutting off its loudest sample leaves the
    // image below the requested peak.
    samples.resize(samplesForImage(totalBytes), 0);
    return wav_file::buildMono16(buffer.rate, samples);
}

}  // namespace synth
