#include "parlomat/shell/single_instance.h"

#include "common/speech_channel.h"
#include "platform/audio_player.h"
#include "platform/dialogs.h"
#include "platform/instance_lock.h"
#include "platform/registry.h"

#include <exception>

namespace shell {
namespace {

using instance_lock::Claim;

// The channel's key is made when missing: a key that cannot be made cannot be shared either.
Claim claimChannel() {
    auto key = registry::openKey(channel::KeyPath, true);
    return key ? instance_lock::claimFolder(key->folder) : Claim::Unavailable;
}

// The sound is played to its end and the audio device closed before the message box: the box is
// shown by a copy of the process, which must not inherit locks of a running audio thread.
void tellAlreadyRunning(TForm1& form) {
    try {
        sound::loadEffects(form.SoundStreams, "efc.dat");
        sound::playEffect(form.SoundStreams, sound::SfxWrong, sound::PlaySync);
    } catch (const std::exception&) {
        // Without the effects the message box alone tells it.
    }
    audio_player::close();
    dialogs::showMessage(*form.window, AlreadyRunning);
}

}  // namespace

bool ClaimSingleInstance(TForm1& form) {
    bool alone = instance_lock::claimFolder(".") != Claim::HeldElsewhere && claimChannel() != Claim::HeldElsewhere;
    if (!alone) tellAlreadyRunning(form);
    return alone;
}

}  // namespace shell
