#pragma once
// The sound effects: 15 WAV images read at start-up from "efc.dat", the built-in music from the
// program's resources, and playEffect, which plays one of them to the end or in the background.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sound {

// Effect numbers are the indexes of their streams (1 and 8 exist but are never played).
enum SoundEffect : int {
    SfxOpenTest = 2,
    SfxUp = 3,
    SfxDown = 4,
    SfxEdgeLeft = 5,
    SfxEdgeRight = 6,
    SfxCorrect = 7,
    SfxWrong = 9,
    SfxTickAnswer = 10,
    SfxTickPrompt = 11,
    SfxNextRecord = 12,
    SfxNewFile = 13,
    SfxGoodbye = 14,
    SfxTickBrowse = 15,
    SfxMusic = 30,
};

enum PlayMode : int {
    PlaySync = 0,   // returns when the sound has ended
    PlayAsync = 1,  // returns at once
};

constexpr int StreamCount = 30;

// The 30 in-memory streams, numbered 1..30; each holds one WAV image or nothing. 1..15 are the
// effects, 16..29 stay empty, 30 is the music.
struct SoundStreams {
    std::array<std::vector<std::uint8_t>, StreamCount> images;
};

// The stream of effect `n` (1..30).
std::vector<std::uint8_t>& stream(SoundStreams& streams, int n);
const std::vector<std::uint8_t>& stream(const SoundStreams& streams, int n);

// Fills streams 1..15 from the archive `file`. Throws std::runtime_error, naming the file,
// when it cannot be opened or is shorter than the 15 images.
void loadEffects(SoundStreams& streams, const std::string& file = "efc.dat");

// Fills stream 30 from resource 20. Safe while the music plays: the player holds its own copy.
void loadMusic(SoundStreams& streams);

// Mode PlaySync or PlayAsync; any other mode, a number outside 1..30 or an empty stream plays
// nothing and leaves the sound that is playing alone.
void playEffect(const SoundStreams& streams, int n, int mode);

}  // namespace sound
