/*
 * Checks that the effect archive and the music resource load into numbered sound streams and that
 * playback honours its modes. The archive tests encode generated images, write them into a
 * temporary folder, load them back and look at the streams; files that are too short or odd must
 * end in an error. The playback tests create a DiskAudio before the first sound, then judge its
 * samples by the length or pitch of what was heard. Each test builds its own streams.
 */
#include "parlomat/speech/sound_effects.h"

#include "platform/audio_player.h"
#include "tools/byte_files.h"
#include "tests/support/disk_audio.h"
#include "tests/support/odd_files.h"
#include "tools/effect_archive.h"
#include "tools/effect_sounds.h"
#include "common/effect_archive_layout.h"
#include "common/program_resources.h"
#include "platform/resources.h"
#include "platform/wav_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using testing_support::DiskAudio;
using testing_support::soundStretch;
using testing_support::TempFolder;
using testing_support::toneImage;

constexpr int Rate = audio_player::DeviceRate;

// An archive written by the build tool's own code into a folder of the test.
struct Archive {
    TempFolder folder;
    // Reads folder, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    std::string file = (folder.path / "efc.dat").string();

    // ASSERT_TRUE needs a function returning void and leaves only this function on failure, so the
    // calling test still goes on to load.
    void write(const std::vector<std::uint8_t>& bytes) const {
        ASSERT_TRUE(byte_files::write(file, bytes));
    }
};

TEST(LoadEffects, ArchiveRoundTripGivesTheGeneratedImages) {
    Archive archive;
    auto images = effect_sounds::allEffectImages();
    archive.write(effect_archive::encode(images));
    sound::SoundStreams streams;
    sound::loadEffects(streams, archive.file);
    for (int n = 1; n <= sound::EffectCount; ++n) {
        SCOPED_TRACE(n);
        const auto& image = sound::stream(streams, n);
        EXPECT_EQ(image, images[static_cast<std::size_t>(n - 1)]);
        auto format = wav_file::parse(image.data(), image.size());
        ASSERT_TRUE(format);
        EXPECT_EQ(image.size(), sound::EffectLengths[static_cast<std::size_t>(n - 1)]);
        EXPECT_EQ(format->dataOffset + format->dataSize, image.size());  // the data chunk fills the image
    }
    for (int n = sound::EffectCount + 1; n <= sound::StreamCount; ++n) EXPECT_TRUE(sound::stream(streams, n).empty());
}

// Written with other offsets, every image is garbage: it neither parses nor plays.
TEST(LoadEffects, OtherOffsetsGiveImagesThatDoNotPlay) {
    Archive archive;
    effect_archive::Offsets other = sound::EffectOffsets;
    // The sum wraps at 256, so an offset of 250 becomes 31; as 37 is no multiple of 256, every
    // offset changes.
    for (std::uint8_t& offset : other) offset = static_cast<std::uint8_t>(offset + 37);
    archive.write(effect_archive::encode(effect_sounds::allEffectImages(), other));
    sound::SoundStreams streams;
    // The archive has its full size, so loading succeeds; the wrong bytes show only when an image
    // is parsed or played.
    sound::loadEffects(streams, archive.file);
    for (int n = 1; n <= sound::EffectCount; ++n) {
        SCOPED_TRACE(n);
        const auto& image = sound::stream(streams, n);
        EXPECT_FALSE(wav_file::parse(image.data(), image.size()));
        EXPECT_FALSE(audio_player::play(image, false));
    }
}

TEST(LoadEffects, ShortOrMissingArchiveRaisesAnErrorNamingTheFile) {
    auto full = effect_archive::encode(effect_sounds::allEffectImages());
    for (std::size_t size : {std::size_t{0}, std::size_t{1000}, sound::EffectArchiveSize - 1}) {
        SCOPED_TRACE(size);
        Archive archive;
        // Iterators do not convert to bytes, so the braces build a vector from the range, here the
        // first size bytes of the archive.
        archive.write({full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size)});
        sound::SoundStreams streams;
        try {
            sound::loadEffects(streams, archive.file);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(archive.file), std::string::npos) << error.what();
        }
    }
    sound::SoundStreams streams;
    EXPECT_THROW(sound::loadEffects(streams, "/nonexistent/efc.dat"), std::runtime_error);
}

// Each odd "efc.dat" is answered at once by a message of ours that names the file, never a
// library's text, and is left as it was.
class OddArchive : public ::testing::TestWithParam<testing_support::OddFile> {};

// Kinds without a case of their own share the last answer. The test compares the whole text, so
// even a changed full stop fails it.
std::string expectedMessage(testing_support::OddFile kind, const std::string& file) {
    using testing_support::OddFile;
    switch (kind) {
    case OddFile::Missing: return "File open error... " + file;
    case OddFile::Empty: return "Read error in " + file + ": it holds 0 bytes, the sound effects need 609626.";
    case OddFile::TooLarge: return "File open error... " + file + " is too large.";
    case OddFile::Unreadable: return "File open error... " + file + " cannot be read.";
    default: return "File open error... " + file + " is not a regular file.";
    }
}

TEST_P(OddArchive, IsToldByItsMessageAtOnceAndLeftAsItWas) {
    Archive archive;
    // Execute permission alone lets other users reach a file here by its path without listing the
    // folder.
    std::filesystem::permissions(archive.folder.path,
                                 std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
    testing_support::makeOddFile(archive.file, GetParam(), 2 * sound::EffectArchiveSize + 1);
    std::string before = testing_support::entryState(archive.file);
    std::string expected = expectedMessage(GetParam(), archive.file);
    // Passes only when the load throws a std::runtime_error with exactly the expected text; a
    // normal return yields false. The limit of one second catches a load that blocks on the file.
    EXPECT_TRUE(testing_support::answersWithin(1s, [&] {
        sound::SoundStreams streams;
        try {
            sound::loadEffects(streams, archive.file);
        } catch (const std::runtime_error& error) {
            return error.what() == expected;
        }
        return false;
    }, GetParam() == testing_support::OddFile::Unreadable)) << expected;
    EXPECT_EQ(testing_support::entryState(archive.file), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, OddArchive, ::testing::ValuesIn(testing_support::AllOddFiles),
                         [](const auto& info) { return testing_support::oddFileName(info.param); });

// The archive that the build put into the program folder is the one the tables describe.
TEST(LoadEffects, ProgramFolderArchiveHoldsTheEffects) {
    auto archive = byte_files::read(PARLOMAT_DIST "/efc.dat");
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->size(), 609626u);
    sound::SoundStreams streams;
    sound::loadEffects(streams, PARLOMAT_DIST "/efc.dat");
    for (int n = 1; n <= sound::EffectCount; ++n) EXPECT_EQ(sound::stream(streams, n), effect_sounds::effectImage(n));
}

TEST(LoadMusic, FillsStreamThirtyWithTheMusicResource) {
    sound::SoundStreams streams;
    sound::loadMusic(streams);
    auto music = resources::find(resources::MusicResource);
    // An empty resource would equal an empty stream and prove nothing.
    ASSERT_FALSE(music.empty());
    // With both ends given, std::equal also requires equal lengths, so surplus or missing bytes
    // fail.
    EXPECT_TRUE(std::equal(music.begin(), music.end(), sound::stream(streams, sound::SfxMusic).begin(),
                           sound::stream(streams, sound::SfxMusic).end()));
}

// Reloading the music while it plays must not disturb the sound.
TEST(LoadMusic, ReloadWhileThePlayingMusicGoesOn) {
    DiskAudio disk;
    sound::SoundStreams streams;
    sound::loadMusic(streams);
    sound::playEffect(streams, sound::SfxMusic, sound::PlayAsync);
    std::this_thread::sleep_for(100ms);
    // Overwrites the stream's bytes during playback, so a player still reading this buffer would
    // lose the music; loadMusic then fills it again.
    sound::stream(streams, sound::SfxMusic).assign(1000, 0);
    sound::loadMusic(streams);
    std::this_thread::sleep_for(500ms);
    auto stretch = soundStretch(disk.samples());
    ASSERT_TRUE(stretch);
    // The reload comes about 0.1 s into the music, so a sound cut off there would stay well below
    // 0.3 s.
    EXPECT_GT(static_cast<double>(stretch->last - stretch->first) / Rate, 0.3);
}

TEST(PlayEffect, GoodbyePlaysToItsEnd) {
    DiskAudio disk;
    sound::SoundStreams streams;
    sound::loadEffects(streams, PARLOMAT_DIST "/efc.dat");
    auto start = std::chrono::steady_clock::now();
    sound::playEffect(streams, sound::SfxGoodbye, sound::PlaySync);
    // Shows that PlaySync waits; the check on the samples below shows that the sound also reached
    // the output.
    EXPECT_GT(std::chrono::steady_clock::now() - start, 900ms);
    auto stretch = soundStretch(disk.samples());
    ASSERT_TRUE(stretch);
    EXPECT_GT(static_cast<double>(stretch->last - stretch->first) / Rate, 0.9);
}

// A call that plays nothing (another mode, an empty slot, no such slot) leaves the sound alone.
TEST(PlayEffect, OnlyModesZeroAndOnePlay) {
    DiskAudio disk;
    sound::SoundStreams streams;
    sound::stream(streams, sound::SfxUp) = toneImage(440, 0.5);
    sound::stream(streams, sound::SfxCorrect) = toneImage(880, 0.3);
    sound::playEffect(streams, sound::SfxUp, sound::PlayAsync);
    // The SfxCorrect rows name a filled slot, so only their mode can keep them silent. The other
    // three rows use modes that do play, so there only the slot can.
    const int noisy[][2] = {{sound::SfxCorrect, 2}, {sound::SfxCorrect, -1}, {20, sound::PlaySync},
                            {0, sound::PlaySync},   {31, sound::PlayAsync}};
    for (auto [n, mode] : noisy) sound::playEffect(streams, n, mode);
    std::this_thread::sleep_for(800ms);
    auto out = disk.samples();
    auto stretch = soundStretch(out);
    ASSERT_TRUE(stretch);
    // Allows 0.47 to 0.53 s. Had the 0.3 s tone been queued behind the first, the stretch would
    // come to about 0.8 s.
    EXPECT_NEAR(static_cast<double>(stretch->last - stretch->first) / Rate, 0.5, 0.03);
    // Pitch is taken over 50 ms at three points of the tone; the accepted 415 to 465 Hz excludes
    // the 880 Hz tone.
    for (double at : {0.1, 0.25, 0.4})
        EXPECT_NEAR(testing_support::pitchAt(out, stretch->first + static_cast<std::size_t>(at * Rate), Rate / 20,
                                             Rate),
                    440, 25);
}

}  // namespace
