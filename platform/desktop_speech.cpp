#include "platform/desktop_speech.h"

#include "platform/codepage.h"
#include "platform/ssip.h"

#include <libspeechd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace desktop_speech {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// An utterance that the service has not begun by then never will: it no longer counts as speaking.
constexpr auto BeginLimit = 2s;

// The connection being made. The thread that makes it may outlive the wait for it: whoever comes
// last closes a connection that nobody took.
struct Pending {
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    bool abandoned = false;
    SPDConnection* connection = nullptr;
};

struct Desktop {
    std::shared_ptr<Pending> pending;
    SPDConnection* connection = nullptr;
    desktop_voices::Defaults defaults;
    SPDVoiceType defaultVoiceType = SPD_MALE1;
    std::vector<desktop_voices::Voice> voices;
    int voiceSet = -1;     // the voice the connection speaks with now; -1 before the first
    bool failed = false;   // a command failed: the service is taken to have gone
    // Message ids grow; the latest said and the highest ended or cancelled, from the events thread.
    std::atomic<long> latest{0};
    std::atomic<long> ended{0};
    std::mutex began;      // guards the two below, written by the events thread
    long beganId = 0;
    Clock::time_point beganAt{};
    Clock::time_point saidAt{};
};

Desktop desktop;

// The library's strings are ours to free.
std::string taken(char* text) {
    std::string copy = text ? text : "";
    std::free(text);
    return copy;
}

void onBegin(std::size_t id, std::size_t, SPDNotificationType) {
    std::lock_guard guard(desktop.began);
    desktop.beganId = static_cast<long>(id);
    desktop.beganAt = Clock::now();
}

void onEnd(std::size_t id, std::size_t, SPDNotificationType) {
    long value = static_cast<long>(id), seen = desktop.ended.load();
    while (value > seen && !desktop.ended.compare_exchange_weak(seen, value)) {
    }
}

std::vector<std::string> modulesOf(SPDConnection* connection) {
    std::vector<std::string> modules;
    char** list = spd_list_modules(connection);
    for (char** m = list; m && *m; ++m) modules.emplace_back(*m);
    if (list) free_spd_modules(list);
    return modules;
}

// One module's voices as SSIP lists them ("249-English (America)\ten-US\tnone"), without their
// variants (espeak-ng lists each voice with a hundred).
void addListedLine(std::vector<desktop_voices::Listed>& listed, const std::string& module, std::string_view line) {
    if (line.size() < 4 || line.substr(0, 4) != "249-") return;
    line.remove_prefix(4);
    auto first = line.find('\t'), second = line.find('\t', first == line.npos ? first : first + 1);
    if (first == line.npos || second == line.npos || line.substr(second + 1) != "none") return;
    listed.push_back({module, std::string(line.substr(0, first)), std::string(line.substr(first + 1, second - first - 1))});
}

// The client library reads a list in time that grows with its square (seconds for espeak-ng's
// thirteen thousand lines), so the voices are listed over a connection of our own.
std::vector<desktop_voices::Listed> listVoices(const std::vector<std::string>& modules) {
    std::vector<desktop_voices::Listed> listed;
    char* error = nullptr;
    SPDConnectionAddress* address = spd_get_default_address(&error);
    std::free(error);
    if (!address) return listed;
    ssip::Connection list = ssip::open(address->method == SPD_METHOD_UNIX_SOCKET ? address->unix_socket_name : "");
    SPDConnectionAddress__free(address);
    bool ok = ssip::command(list, "SET SELF CLIENT_NAME user:parlomat:voxhost", nullptr);
    for (std::size_t i = 0; ok && i < modules.size(); ++i) {
        auto add = [&](std::string_view line) { addListedLine(listed, modules[i], line); };
        ok = ssip::command(list, "SET SELF OUTPUT_MODULE " + modules[i], nullptr) &&
             ssip::command(list, "LIST SYNTHESIS_VOICES", add);
    }
    ssip::close(list);
    return listed;
}

// What the list depends on besides the voices themselves.
std::string fingerprintOf(const std::vector<std::string>& modules, std::string_view locale) {
    std::string text = desktop.defaults.module + '\t' + desktop.defaults.language + '\t' + std::string(locale);
    for (const auto& module : modules) text += '\t' + module;
    return text + '\n';
}

void listenForEvents(SPDConnection* connection) {
    connection->callback_begin = onBegin;
    connection->callback_end = onEnd;
    connection->callback_cancel = onEnd;
    for (SPDNotification kind : {SPD_BEGIN, SPD_END, SPD_CANCEL}) spd_set_notification_on(connection, kind);
}

// The user's own default: the default module and language (setting the language drops a synthesis
// voice set before), and the default voice type when the service told it.
bool selectDefaultVoice(SPDConnection* c) {
    SPDVoiceType type = desktop.defaultVoiceType;
    bool typed = type < SPD_MALE1 || type > SPD_CHILD_FEMALE || spd_set_voice_type(c, type) == 0;
    return spd_set_output_module(c, desktop.defaults.module.c_str()) == 0 && typed &&
           spd_set_language(c, desktop.defaults.language.c_str()) == 0;
}

bool selectVoice(int index) {
    SPDConnection* c = desktop.connection;
    const auto& voice = desktop.voices[static_cast<std::size_t>(index)];
    bool ok = voice.module.empty() ? selectDefaultVoice(c)
                                   : spd_set_output_module(c, voice.module.c_str()) == 0 &&
                                         spd_set_synthesis_voice(c, voice.name.c_str()) == 0;
    desktop.voiceSet = ok ? index : -1;
    return ok;
}

}  // namespace

void connect() {
    auto pending = std::make_shared<Pending>();
    desktop.pending = pending;
    std::thread([pending] {
        char* error = nullptr;
        SPDConnection* connection = spd_open2("parlomat", "voxhost", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
        std::free(error);
        std::unique_lock guard(pending->lock);
        if (pending->abandoned) {
            guard.unlock();
            if (connection) spd_close(connection);
            return;
        }
        pending->connection = connection;
        pending->done = true;
        pending->finished.notify_all();
    }).detach();
}

bool awaitConnection(Clock::time_point deadline) {
    if (!desktop.pending) return false;
    std::unique_lock guard(desktop.pending->lock);
    desktop.pending->finished.wait_until(guard, deadline, [] { return desktop.pending->done; });
    if (!desktop.pending->done) desktop.pending->abandoned = true;
    desktop.connection = desktop.pending->connection;
    return desktop.connection != nullptr;
}

const std::vector<desktop_voices::Voice>& start(std::string_view locale, std::string& cache,
                                                const desktop_voices::LanguageName& languageName) {
    SPDConnection* c = desktop.connection;
    if (!c) return desktop.voices;
    desktop.defaults = {taken(spd_get_output_module(c)), taken(spd_get_language(c))};
    desktop.defaultVoiceType = spd_get_voice_type(c);
    std::vector<std::string> modules = modulesOf(c);
    std::string fingerprint = fingerprintOf(modules, locale);
    auto listed = cache.starts_with(fingerprint) ? desktop_voices::decodeListed(cache.substr(fingerprint.size()))
                                                 : listVoices(modules);
    if (!modules.empty()) desktop.voices = desktop_voices::buildVoiceList(desktop.defaults, modules, listed, locale, languageName);
    cache = fingerprint + desktop_voices::encodeListed(desktop.voices);
    listenForEvents(c);
    return desktop.voices;
}

void stop() {
    if (desktop.connection) spd_close(desktop.connection);
    desktop.connection = nullptr;
    desktop.voices.clear();
}

const std::vector<desktop_voices::Voice>& voices() {
    return desktop.voices;
}

// A key's echo: one character, which the service speaks by its name at once, as it does for a
// screen reader, where a text of one letter would go the longer way of a sentence (and a lone
// mark of punctuation would not be heard at all).
bool isOneCharacter(std::u16string_view text) {
    return text.size() == 1 && text[0] > u' ' && text[0] != u'\x7f' && (text[0] < 0xD800 || text[0] > 0xDFFF);
}

// The command's message id from its reply ("225-17\r\n225 OK MESSAGE QUEUED\r\n"); -1 on failure.
int sayCharacter(const std::string& utf8) {
    char* reply = nullptr;
    int result = spd_execute_command_with_reply(desktop.connection, ("CHAR " + utf8).c_str(), &reply);
    std::string text = taken(reply);
    if (result != 0 || !text.starts_with("225-")) return -1;
    return std::atoi(text.c_str() + 4);
}

bool speak(int index, std::u16string_view text) {
    if (gone() || index < 0 || index >= static_cast<int>(desktop.voices.size())) return false;
    if (index != desktop.voiceSet && !selectVoice(index)) return false;
    // The service never finishes a message without a character to say.
    std::string utf8 = codepage::utf16ToUtf8(text);
    const char* said = utf8.find_first_not_of(" \t\r\n") == std::string::npos ? " " : utf8.c_str();
    desktop.saidAt = Clock::now();
    int id = isOneCharacter(text) ? sayCharacter(utf8) : spd_say(desktop.connection, SPD_TEXT, said);
    if (id < 0) desktop.failed = true;
    else desktop.latest = id;
    return id >= 0;
}

// Nothing under way (its end reported) needs no command, which would cost the next utterance a
// round trip to the service.
void cancel() {
    if (gone() || desktop.latest <= desktop.ended) return;
    if (spd_cancel(desktop.connection) != 0) desktop.failed = true;
    onEnd(static_cast<std::size_t>(desktop.latest.load()), 0, SPD_EVENT_CANCEL);
}

bool isSpeaking() {
    if (gone() || desktop.latest <= desktop.ended) return false;
    std::lock_guard guard(desktop.began);
    return desktop.beganId == desktop.latest || Clock::now() - desktop.saidAt < BeginLimit;
}

// The library drops its stream once the service has closed the connection; every command then
// fails without writing anything.
bool gone() {
    return !desktop.connection || desktop.failed || desktop.connection->stream == nullptr;
}

Clock::time_point firstSoundTime() {
    std::lock_guard guard(desktop.began);
    return desktop.beganId == desktop.latest ? desktop.beganAt : Clock::time_point{};
}

}  // namespace desktop_speech
