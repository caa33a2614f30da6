#include "tools/effect_sounds.h"

#include "tools/synth.h"

#include <stdexcept>

namespace effect_sounds {
namespace {

using synth::Buffer;
using synth::midiToHz;
using synth::Noise;
using synth::Note;

// Neutral short pop (effect 1, never played).
void pop(Buffer& b) {
    synth::addNote(b, {.length = 0.15, .frequency = 660, .attack = 0.003, .decay = 0.04}, synth::pureTimbre());
}

// A bell arpeggio climbing a major chord: a test is opening.
void openTest(Buffer& b) {
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        synth::addNote(b, {.start = 0.1 * i, .length = 1.0, .frequency = midiToHz(notes[i]), .attack = 0.004,
                           .decay = 0.35, .release = 0.2},
                       synth::bellTimbre());
}

// A short sweep with a faint echo, rising or falling an octave.
void blip(Buffer& b, double from, double to) {
    synth::addNote(b, {.length = 0.12, .frequency = from, .endFrequency = to, .attack = 0.004, .decay = 0.08,
                       .release = 0.03},
                   synth::softTimbre());
    synth::addNote(b, {.start = 0.15, .length = 0.1, .frequency = from * 1.5, .endFrequency = to * 1.5,
                       .amplitude = 0.25, .attack = 0.004, .decay = 0.06, .release = 0.03},
                   synth::softTimbre());
}

void up(Buffer& b) {
    blip(b, 520, 1040);
}

void down(Buffer& b) {
    blip(b, 1040, 520);
}

// A soft click: a brief filtered noise burst over a short knock at `knockHz`.
void click(Buffer& b, double knockHz, double lowpassHz, double highpassHz) {
    synth::addNoise(b, {.length = 0.012, .amplitude = 0.6, .decay = 0.004, .lowpassHz = lowpassHz,
                        .highpassHz = highpassHz, .seed = 7});
    synth::addNote(b, {.length = 0.06, .frequency = knockHz, .attack = 0.001, .decay = 0.02, .release = 0.01},
                   synth::pureTimbre());
}

void edgeLeft(Buffer& b) {
    click(b, 240, 3000, 0);
}

void edgeRight(Buffer& b) {
    click(b, 720, 6000, 1500);
}

// A bright chime of four bell notes that rings out: the answer is correct.
void correct(Buffer& b) {
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i)
        synth::addNote(b, {.start = 0.07 * i, .length = 2.8, .frequency = midiToHz(notes[i]), .attack = 0.003,
                           .decay = 0.7, .release = 0.4},
                       synth::bellTimbre());
}

// Two quick falling blips (effect 8, never played).
void twoBlips(Buffer& b) {
    synth::addNote(b, {.length = 0.07, .frequency = 880, .attack = 0.002, .decay = 0.03}, synth::pureTimbre());
    synth::addNote(b, {.start = 0.09, .length = 0.09, .frequency = 660, .attack = 0.002, .decay = 0.03},
                   synth::pureTimbre());
}

// A low, slightly sagging buzz of two clashing pitches: the answer is wrong.
void wrong(Buffer& b) {
    synth::addNote(b, {.length = 0.45, .frequency = 116, .endFrequency = 104, .attack = 0.01, .release = 0.08},
                   synth::reedTimbre());
    synth::addNote(b, {.length = 0.45, .frequency = 123, .endFrequency = 110, .amplitude = 0.7, .attack = 0.01,
                       .release = 0.08},
                   synth::reedTimbre());
}

// The three ticks must be told apart by ear: a high crisp tick, a mid double tick, a low knock.
void tickAnswer(Buffer& b) {
    synth::addNoise(b, {.length = 0.006, .amplitude = 0.5, .decay = 0.002, .highpassHz = 2000, .seed = 3});
    synth::addNote(b, {.length = 0.03, .frequency = 2400, .attack = 0.001, .decay = 0.006, .release = 0.01},
                   synth::pureTimbre());
}

void tickPrompt(Buffer& b) {
    for (double at : {0.0, 0.12})
        synth::addNote(b, {.start = at, .length = 0.05, .frequency = 1000, .attack = 0.001, .decay = 0.012,
                           .release = 0.01},
                       synth::softTimbre());
}

void tickBrowse(Buffer& b) {
    const synth::Timbre wood{{1, 1, 1}, {4, 0.3, 4}};
    synth::addNote(b, {.length = 0.12, .frequency = 520, .endFrequency = 440, .attack = 0.002, .decay = 0.035},
                   wood);
}

// A page-turn swoosh followed by a ding: on to the next record.
void nextRecord(Buffer& b) {
    synth::addNoise(b, {.length = 0.25, .amplitude = 0.25, .attack = 0.12, .decay = 0, .release = 0.12,
                        .lowpassHz = 4000, .highpassHz = 800, .seed = 11});
    synth::addNote(b, {.start = 0.22, .length = 0.33, .frequency = midiToHz(91), .attack = 0.003, .decay = 0.12,
                       .release = 0.1},
                   synth::bellTimbre());
}

// A rising pentatonic run over a low C that settles: a new file is begun.
void newFile(Buffer& b) {
    const int notes[] = {72, 74, 76, 79, 81, 84};
    for (int i = 0; i < 6; ++i)
        synth::addNote(b, {.start = 0.09 * i, .length = i == 5 ? 1.2 : 0.4, .frequency = midiToHz(notes[i]),
                           .amplitude = 0.8, .attack = 0.006, .decay = 0.4, .release = 0.15},
                       synth::softTimbre());
    synth::addNote(b, {.length = 1.7, .frequency = midiToHz(48), .amplitude = 0.5, .attack = 0.05, .decay = 0.8,
                       .release = 0.4},
                   synth::softTimbre());
}

// A gentle falling phrase ending on the tonic: goodbye.
void goodbye(Buffer& b) {
    const int notes[] = {79, 76, 72};
    for (int i = 0; i < 3; ++i)
        synth::addNote(b, {.start = 0.25 * i, .length = i == 2 ? 0.55 : 0.5, .frequency = midiToHz(notes[i]),
                           .attack = 0.01, .decay = 0.25, .release = 0.15},
                       synth::softTimbre());
    synth::addNote(b, {.start = 0.5, .length = 0.55, .frequency = midiToHz(67), .amplitude = 0.5, .attack = 0.01,
                       .decay = 0.3, .release = 0.2},
                   synth::softTimbre());
}

struct Design {
    void (*make)(Buffer&);
    double peak;  // loudness, as a share of full scale
};

// Effects 1..15 in order.
const Design Designs[sound::EffectCount] = {
    {pop, 0.4},         {openTest, 0.55},   {up, 0.5},       {down, 0.5},     {edgeLeft, 0.45},
    {edgeRight, 0.45},  {correct, 0.6},     {twoBlips, 0.4}, {wrong, 0.5},    {tickAnswer, 0.35},
    {tickPrompt, 0.35}, {nextRecord, 0.45}, {newFile, 0.5},  {goodbye, 0.5},  {tickBrowse, 0.4},
};

}  // namespace

Image effectImage(int effect) {
    if (effect < 1 || effect > sound::EffectCount) throw std::out_of_range("no such effect");
    auto index = static_cast<std::size_t>(effect - 1);
    std::size_t length = sound::EffectLengths[index];
    Buffer buffer = synth::makeBuffer(SampleRate, synth::samplesForImage(length));
    Designs[index].make(buffer);
    return synth::imageOfLength(buffer, Designs[index].peak, length);
}

std::array<Image, sound::EffectCount> allEffectImages() {
    std::array<Image, sound::EffectCount> images;
    for (int effect = 1; effect <= sound::EffectCount; ++effect)
        images[static_cast<std::size_t>(effect - 1)] = effectImage(effect);
    return images;
}

}  // namespace effect_sounds
