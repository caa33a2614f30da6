#include "parlomat/shell/single_instance.h"

#include "common/speech_channel.h"
#include "platform/instance_lock.h"
#include "platform/instance_signal.h"
#include "platform/registry.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>

namespace shell {
namespace {

using instance_lock::Claim;
namespace fs = std::filesystem;

// How long a later copy waits for the running one to take its message.
constexpr std::chrono::milliseconds TellLimit{2000};

// The channel's key is made when missing: a key that cannot be made cannot be shared either. Its
// folder, which only this user can write, also holds the socket where later copies knock.
std::optional<fs::path> channelFolder() {
    auto key = registry::openKey(channel::KeyPath, true);
    return key ? std::optional<fs::path>(key->folder) : std::nullopt;
}

void sayItHere(TForm1& form) {
    std::fprintf(stderr, "parlomat: %s\n", AlreadyRunning);
    try {
        sound::loadEffects(form.SoundStreams, "efc.dat");
        play(form, sound::SfxWrong, sound::PlaySync);
    } catch (const std::exception&) {
        // Without the effects the terminal's line alone tells it.
    }
}

}  // namespace

bool ClaimSingleInstance(TForm1& form) {
    auto channelAt = channelFolder();
    bool alone = instance_lock::claimFolder(".") != Claim::HeldElsewhere &&
                 (!channelAt || instance_lock::claimFolder(*channelAt) != Claim::HeldElsewhere);
    if (!alone) {
        if (!channelAt || !instance_signal::tellRunningCopy(*channelAt, TellLimit)) sayItHere(form);
        return false;
    }
    if (channelAt) instance_signal::listen(form.laterCopies, *channelAt, [&form] { window::summon(*form.window); });
    return true;
}

void AnswerLaterCopy(TForm1& form) {
    window::raise(*form.window);
    say(form, Voice::English1, AlreadyRunning);
}

}  // namespace shell
