#pragma once
// The client side of the speech channel: starting voxhost, the three voice slots and the speak
// operations. Every operation blocks until the server has answered; a text longer than one
// request carries is spoken in pieces, one after another. Every wait is bounded, and a server
// that ends or stops is noticed within a second: it is started once more and the request made
// again; when that fails, speech is switched off and the program goes on.

#include "common/speech_channel.h"
#include "common/voice_language.h"
#include "platform/channel_watch.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace speech {

struct VoiceSlot {
    std::int32_t voiceIndex = -1;  // 0..30, or -1 for "Disabled"
    std::string voiceName;         // description of that voice; empty when disabled
};

// The three voices the user chooses: English voice 1 for menus and prompts, English voice 2 for
// questions and readings, and the native-language voice.
enum class Voice { English1, English2, Native };

// Why speech is off.
enum class SpeechFault {
    None,
    Missing,     // the server program is not there
    NotStarted,  // it could not start, or the channel could not be written
    Stopped,     // it ended or stopped answering, and starting it again failed
    NoSound,     // there is no audio output: the server is not started
};

// A say or sayWide kept back until the screen has changed (holdRequests).
struct HeldRequest {
    std::uint8_t code = 0;
    std::int32_t voiceIndex = -1;
    std::string text;     // say
    std::u16string wide;  // sayWide
};

struct Speech {
    VoiceSlot EnglishVoice1{1, {}};
    VoiceSlot EnglishVoice2{2, {}};
    VoiceSlot NativeVoice{3, {}};
    std::int32_t VoiceCount = 0;
    std::array<std::string, 31> VoiceNames;
    std::array<voice_language::Tags, 31> VoiceLanguages;  // what each published voice speaks
    channel::SpeechProfile profile = channel::SpeechProfile::Standard;
    // The engine the user chose, sent before each start of the server, and the one whose voices
    // the server published (built in when the desktop's is not there).
    channel::SpeechEngine engine = channel::SpeechEngine::BuiltIn;
    channel::SpeechEngine engineInUse = channel::SpeechEngine::BuiltIn;
    bool available = false;  // the server is running and answers
    SpeechFault fault = SpeechFault::None;
    // How long a request may go unanswered before the server is taken to be gone; requests that
    // speak to the end may take longer by their text's length.
    std::chrono::milliseconds requestTimeout{5000};
    std::chrono::milliseconds readyTimeout{10000};
    // The server this client started: its death is noticed in every wait, and after a fault it
    // is started once more.
    std::string program;
    pid_t server = -1;
    bool restarted = false;
    // Whether the channel's last write went through; while it did not, speech is tried again at
    // most every 5 s.
    bool channelWritable = true;
    std::chrono::steady_clock::time_point nextChannelTry{};
    std::optional<channel::SpeechProfile> profileSent;  // as the server last read it
    channel_watch::Watch status;                        // wakes the quick profile's waits
    bool holding = false;                               // see holdRequests
    std::vector<HeldRequest> held;                      // in the order they were asked for
    // Whether the user's input is waiting (set by the shell): a text spoken to its end then stops
    // at once, or is not begun, so that the key is answered without waiting behind it.
    std::function<bool()> inputWaiting;
};

// Channel primitives: each opens the key anew. The writes report whether the value was written.
bool putText(std::string_view text);
bool putTextWide(std::u16string_view text);
bool putVoice(std::int32_t voiceIndex);
bool putStatus(std::uint8_t code);
std::uint8_t getStatus();
bool resetVoiceList(std::uint8_t readyCode);
std::uint8_t getReadyFlag();
void loadVoiceList(Speech& speech);

// The start-up handshake; `program` is the server to start ("./voxhost"), in the speech profile
// set before (the quick one keeps none of the fixed waits and sees the ready flag when it is
// written). When the server has not reported ready within `readyTimeout`, speech stays
// unavailable. `whileStarting` runs once while the server starts, before the first read of the
// ready flag, so start-up work that does not need speech costs no time of its own.
void startSpeechServer(Speech& speech, const std::string& program = "./voxhost",
                       std::chrono::milliseconds readyTimeout = std::chrono::seconds(10),
                       const std::function<void()>& whileStarting = {});
// Waits until the request under way is answered, then tells the server to end.
void stopSpeechServer(Speech& speech);
// Starts the server anew with `engine`, whose voice list then replaces the old one; nothing
// happens while speech is off.
void switchSpeechEngine(Speech& speech, channel::SpeechEngine engine);
// The engine that speaks now, as the server last wrote it (it changes when the desktop engine
// stops in mid-run).
channel::SpeechEngine engineSpeaking(const Speech& speech);

// While the program handles an event, say and sayWide wait until its new picture is shown, so
// the screen never lags behind the speech; they then go out in the order they were asked for, each
// with its waits, so what is heard and when stays the same. A request that speaks to the end, and
// stopping the server, send what is held first. holdRequests(false) sends it and stops holding.
void holdRequests(Speech& speech, bool hold);
void sendHeldRequests(Speech& speech);

void say(Speech& speech, std::int32_t voiceIndex, std::string_view text);
// To the end, unless the user's input arrives first (see inputWaiting).
void sayToEnd(Speech& speech, std::int32_t voiceIndex, std::string_view text);
void sayWide(Speech& speech, std::int32_t voiceIndex, std::u16string_view text);
void sayWideToEnd(Speech& speech, std::int32_t voiceIndex, std::u16string_view text);
const VoiceSlot& voiceSlot(const Speech& speech, Voice voice);
// `say` with EnglishVoice1 (selector 1) or EnglishVoice2 (selector 2); other selectors: nothing.
void sayEnglish(Speech& speech, int selector, std::string_view text);

// Each character followed by a space, for texts of two or more characters; else empty.
std::string spell(std::string_view text);
std::u16string spellWide(std::u16string_view text);

// Sets each enabled slot's name from the voice list.
void nameVoiceSlots(Speech& speech);

// The published voice that speaks the language of a Windows locale identifier; -1 when none does.
std::int32_t voiceOfLanguage(const Speech& speech, std::uint32_t lcid);

// What the user is told while speech is off; empty while it works.
std::string_view faultNotice(SpeechFault fault);

}  // namespace speech
