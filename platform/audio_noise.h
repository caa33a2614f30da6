#pragma once
// The sound libraries under SDL report a missing audio device on stderr, many lines of it; the
// programs say it once themselves, in words of their own.

namespace audio_noise {

// Keeps ALSA's error messages off stderr. Call after SDL's audio is initialised and before a
// device is opened; does nothing when SDL does not use ALSA.
void quietSoundLibraries();

}  // namespace audio_noise
