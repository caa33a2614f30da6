#include "platform/audio_noise.h"

#include <dlfcn.h>

namespace audio_noise {
namespace {

// ALSA's error handler type: file, line, function, error number, then a printf format.
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

void ignore(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietSoundLibraries() {
    // Only the library SDL loaded itself: RTLD_NOLOAD finds it without loading it.
    void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) return;
    using SetHandler = int (*)(ErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(ignore);
    ::dlclose(alsa);
}

}  // namespace audio_noise
