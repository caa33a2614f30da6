// The speech channel's values as another program may leave them: the first byte picks the value,
// the rest is its file's content. Both sides read it as they do on every request: the client its
// status, ready flag and voice list, the server its text, wide record and voice. Nothing read is
// ever larger than the channel allows, whatever the file holds.

#include "common/speech_channel.h"
#include "fuzz/scratch_folder.h"
#include "parlomat/speech/speech_client.h"
#include "platform/registry.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr std::array<const char*, 8> ValueFiles = {"TEXT.sz",    "TEXTW.bin", "STATUS.sz", "VC.sz",
                                                   "MAIN_PM.sz", "voices.sz", "voice0.sz", "voice30.sz"};

void check(bool property) {
    if (!property) std::abort();
}

const registry::Key& channelKey() {
    static const registry::Key key = [] {
        ::setenv("PARLOMAT_REGISTRY", fuzz_support::scratchFolder().c_str(), 1);
        auto opened = registry::openKey(channel::KeyPath, true);
        if (!opened) std::abort();
        return *opened;
    }();
    return key;
}

void readAsClient() {
    speech::Speech client;
    speech::getStatus();
    speech::getReadyFlag();
    speech::loadVoiceList(client);
    check(client.VoiceCount >= 0 && client.VoiceCount <= channel::MaxVoices);
    for (const std::string& name : client.VoiceNames) check(name.size() <= channel::MaxText + 1);
}

void readAsServer(const registry::Key& key) {
    auto text = registry::readString(key, channel::Text);
    check(!text || text->size() <= channel::MaxText + 1);
    auto record = registry::readBinary(key, channel::TextWide);
    check(!record || record->size() <= sizeof(channel::TextWRecord));
    if (record) check(channel::decodeTextWide(record->data(), record->size()).size() <= channel::TextWideUnits);
    channel::decodeCode(registry::readString(key, channel::Voice), channel::ServerVoiceDefault);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const registry::Key& key = channelKey();
    const char* file = ValueFiles[data[0] % ValueFiles.size()];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::ofstream(key.folder / file, std::ios::binary | std::ios::trunc) << bytes;
    readAsClient();
    readAsServer(key);
    // A code value of one character and its NUL reads as that character, as both sides write it.
    if (std::string(file) == "STATUS.sz" && (bytes.size() == 1 || (bytes.size() == 2 && bytes[1] == '\0')) &&
        bytes[0] != '\0')
        check(speech::getStatus() == static_cast<std::uint8_t>(bytes[0]));
    std::remove((key.folder / file).c_str());
    return 0;
}
