#pragma once
// The speech channel between parlomat (client) and voxhost (server): named values under one key of
// the current user's registry. The client writes a request's data first and its code into STATUS
// last; the server answers 102 while it works and 100 when it is done.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace channel {

inline constexpr std::string_view KeyPath = "\\Software\\voxhost";

// Value names.
inline constexpr std::string_view Status = "STATUS";     // one character: a code below
inline constexpr std::string_view Text = "TEXT";         // 8-bit text, at most 255 characters
inline constexpr std::string_view TextWide = "TEXTW";    // binary TextW record
inline constexpr std::string_view Voice = "VC";          // one character: voice index 0..30
inline constexpr std::string_view Ready = "MAIN_PM";     // one character: 0 reset, 1 voices published
inline constexpr std::string_view VoiceCount = "voices"; // decimal count of published voices
inline constexpr std::string_view OutputPath = "Path";   // folder of the speak-to-file output
// One character, written by the client before its first request: the speech profile below. A
// server that does not find it works in the standard profile.
inline constexpr std::string_view Profile = "PROFILE";

// Standard: the protocol's fixed waits. Quick: the request's values are written at once, and both
// sides wake when STATUS changes instead of waiting; every ordering guarantee stays.
enum class SpeechProfile : std::uint8_t { Standard = 0, Quick = 1 };

// One character, written by the client before it starts the server: the engine below. A server
// that does not find it speaks with the built-in engine.
inline constexpr std::string_view Engine = "ENGINE";
// One character, written by the server with its voice list: the engine whose voices it published
// (the desktop one may be missing) and that speaks them; the built-in one when absent. The server
// writes it again when the desktop engine stops in mid-run and the built-in one takes over.
inline constexpr std::string_view EngineInUse = "engine_in_use";

// BuiltIn: espeak-ng inside voxhost. Desktop: the desktop's speech service (Speech Dispatcher).
enum class SpeechEngine : std::uint8_t { BuiltIn = 0, Desktop = 1 };

// "voice0" .. "voice30".
std::string voiceValueName(int index);
// "lang0" .. "lang30": the languages that voice speaks (voice_language::encode).
std::string languagesValueName(int index);
inline constexpr int MaxVoices = 31;
inline constexpr int MaxText = 255;
inline constexpr std::string_view SpeakFileName = "filepeak.wav";

// STATUS codes.
enum Code : std::uint8_t {
    StatusNone = 0,           // server started, no client has answered yet
    StatusDone = 100,         // idle: the last request is finished
    StatusSpeakToFile = 101,  // speak TEXT into Path + "filepeak.wav"
    StatusBusy = 102,         // the server is working on a request
    StatusSay = 131,          // speak TEXT, done as soon as speaking has begun
    StatusSayWide = 141,      // the same with TEXTW
    StatusCut = 150,          // client, while a request spoken to the end is under way: stop it now
    StatusQuit = 200,         // the server must end
    StatusSayToEnd = 231,     // speak TEXT, done when all of it has been spoken
    StatusSayWideToEnd = 241, // the same with TEXTW
};

// TEXTW: N, 0, then 50 little-endian UTF-16 units (text then zeros), then 18 zero bytes.
inline constexpr int TextWideUnits = 50;
struct TextWRecord {
    std::uint8_t count;
    std::uint8_t zero;
    std::array<std::uint8_t, 2 * TextWideUnits> units;
    std::array<std::uint8_t, 18> padding;
};
static_assert(sizeof(TextWRecord) == 120, "TEXTW is a 120-byte record");

// A text longer than 50 units is cut to its first 50.
TextWRecord encodeTextWide(std::u16string_view text);
// Takes N (never more than 50) units from offset 2; a short or empty record gives what it holds.
std::u16string decodeTextWide(const std::uint8_t* data, std::size_t size);

// One-character values: the character's byte value is the code.
std::string encodeCode(std::uint8_t code);
// An absent or empty value, or one that holds only a NUL, reads as fallback.
std::uint8_t decodeCode(const std::optional<std::string>& value, std::uint8_t fallback);

// Reading defaults of each side.
inline constexpr std::uint8_t ServerStatusDefault = 0;
inline constexpr std::uint8_t ServerVoiceDefault = 0;
inline constexpr std::uint8_t ClientStatusDefault = 1;
inline constexpr std::uint8_t ClientReadyDefault = 0;

// Strings: the client writes the bare bytes, the server appends one NUL. Readers drop one
// trailing NUL; the server also ends a text at its first NUL.
std::string dropTrailingNul(std::string value);
std::string untilFirstNul(std::string value);

}  // namespace channel
