#pragma once
// The client side of the speech channel: starting voxhost, the three voice slots and the speak
// operations. Every operation blocks until the server has answered. Every wait is bounded: when
// the server does not start or stops answering, speech is switched off and the program goes on.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace speech {

struct VoiceSlot {
    std::int32_t voiceIndex = -1;  // 0..30, or -1 for "Disabled"
    std::string voiceName;         // description of that voice; empty when disabled
};

struct Speech {
    VoiceSlot EnglishVoice1{1, {}};
    VoiceSlot EnglishVoice2{2, {}};
    VoiceSlot NativeVoice{3, {}};
    std::int32_t VoiceCount = 0;
    std::array<std::string, 31> VoiceNames;
    bool available = false;  // the server is running and answers
    // How long a request may go unanswered before the server is taken to be gone; requests that
    // speak to the end may take longer by their text's length.
    std::chrono::milliseconds requestTimeout{5000};
};

// Channel primitives: each opens the key anew.
void putText(std::string_view text);
void putTextWide(std::u16string_view text);
void putVoice(std::int32_t voiceIndex);
void putStatus(std::uint8_t code);
std::uint8_t getStatus();
void resetVoiceList(std::uint8_t readyCode);
std::uint8_t getReadyFlag();
void loadVoiceList(Speech& speech);

// The start-up handshake; `program` is the server to start ("./voxhost").
// When the server has not reported ready within `readyTimeout`, speech stays unavailable.
// `whileStarting` runs once while the server starts, inside the first 100 ms between the reads
// of the ready flag, so start-up work that does not need speech costs no time of its own.
void startSpeechServer(Speech& speech, const std::string& program = "./voxhost",
                       std::chrono::milliseconds readyTimeout = std::chrono::seconds(10),
                       const std::function<void()>& whileStarting = {});
// Waits until the request under way is answered, then tells the server to end.
void stopSpeechServer(Speech& speech);

void say(Speech& speech, std::int32_t voiceIndex, std::string_view text);
void sayToEnd(Speech& speech, std::int32_t voiceIndex, std::string_view text);
void sayWide(Speech& speech, std::int32_t voiceIndex, std::u16string_view text);
void sayWideToEnd(Speech& speech, std::int32_t voiceIndex, std::u16string_view text);
// `say` with EnglishVoice1 (selector 1) or EnglishVoice2 (selector 2); other selectors: nothing.
void sayEnglish(Speech& speech, int selector, std::string_view text);

// Each character followed by a space, for texts of two or more characters; else empty.
std::string spell(std::string_view text);
std::u16string spellWide(std::u16string_view text);

// Sets each enabled slot's name from the voice list.
void nameVoiceSlots(Speech& speech);

}  // namespace speech
