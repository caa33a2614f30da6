/*
 * Holds the speech channel's byte formats, and the choice of a voice by language, to tables of
 * expected results. The functions are called directly, without a running speech server, and text
 * records and voice tags are checked both encoded and decoded. The tests share no state and can
 * run in any order.
 */
#include "common/speech_channel.h"
#include "common/voice_language.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(SpeechChannel, TextWideRecordLayout) {
    struct Case {
        std::size_t length;
        std::uint8_t count;
    };
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{50, 50}, Case{51, 50}, Case{200, 50}}) {
        std::u16string text;
        // Every unit differs and has 04 as its high byte, so swapped bytes or a shifted unit would
        // show.
        for (std::size_t i = 0; i < c.length; ++i) text += static_cast<char16_t>(0x0410 + i);
        channel::TextWRecord r = channel::encodeTextWide(text);
        auto* bytes = reinterpret_cast<const std::uint8_t*>(&r);
        EXPECT_EQ(bytes[0], c.count);
        EXPECT_EQ(bytes[1], 0);
        // Two bytes of count come first, so unit i starts at byte 2 + 2 * i, low byte first: 10 04
        // is 0x0410. Unit 49 ends at byte 101, and zeros fill bytes 102 to 119.
        for (std::size_t i = 0; i < 50; ++i) {
            std::uint16_t unit = bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8);
            EXPECT_EQ(unit, i < c.count ? 0x0410 + i : 0u) << "unit " << i << " of " << c.length;
        }
        for (std::size_t i = 102; i < 120; ++i) EXPECT_EQ(bytes[i], 0);
        EXPECT_EQ(channel::decodeTextWide(bytes, sizeof r), text.substr(0, c.count));
    }
}

TEST(SpeechChannel, DecodingToleratesBadRecords) {
    std::uint8_t record[120] = {};
    record[0] = 200;  // N above 50 is read as 50
    for (int i = 0; i < 50; ++i) record[2 + 2 * i] = 'x';
    EXPECT_EQ(channel::decodeTextWide(record, 120), std::u16string(50, u'x'));
    EXPECT_EQ(channel::decodeTextWide(record, 0), u"");
    EXPECT_EQ(channel::decodeTextWide(record, 1), u"");
    // Two of the 7 bytes are the count; the other 5 hold two whole units, and the odd byte is
    // dropped.
    EXPECT_EQ(channel::decodeTextWide(record, 7), u"xx");  // a short record gives what it holds
    record[0] = 3;
    EXPECT_EQ(channel::decodeTextWide(record, 500), u"xxx");
}

TEST(SpeechChannel, OneCharacterValues) {
    EXPECT_EQ(channel::encodeCode(0), std::string(1, '\0'));
    EXPECT_EQ(channel::encodeCode(231), std::string(1, '\xE7'));
    EXPECT_EQ(channel::encodeCode(100), "d");
    struct Case {
        std::optional<std::string> value;
        std::uint8_t fallback;
        std::uint8_t expected;
    };
    // Strings with a NUL inside are given their length, as a plain literal would end at the first
    // NUL.
    const Case cases[] = {
        {std::nullopt, 1, 1},                   // absent: the reader's default
        {std::string(), 1, 1},                  // empty
        {std::string(1, '\0'), 1, 1},           // code 0 comes back as the default
        {std::string("\0\0", 2), 0, 0},         // the server's NUL-terminated 0
        {std::string("d\0", 2), 1, 100},        // the server's NUL-terminated 100
        {std::string("\xC8"), 0, 200},          // bytes are unsigned
        {std::string("long text"), 0, 'l'},     // only the first character counts
    };
    for (const Case& c : cases) EXPECT_EQ(channel::decodeCode(c.value, c.fallback), c.expected);
}

TEST(SpeechChannel, StringTerminators) {
    EXPECT_EQ(channel::dropTrailingNul(std::string("3\0", 2)), "3");
    EXPECT_EQ(channel::dropTrailingNul("3"), "3");
    // Only one NUL goes, so a terminated code 0 keeps its character.
    EXPECT_EQ(channel::dropTrailingNul(std::string("\0\0", 2)), std::string(1, '\0'));
    EXPECT_EQ(channel::untilFirstNul(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(channel::voiceValueName(0), "voice0");
    EXPECT_EQ(channel::voiceValueName(30), "voice30");
}

namespace {

using voice_language::Tags;

TEST(VoiceLanguage, LocaleNamesBecomeTags) {
    // Encoding and modifier are cut, the underscore becomes a hyphen and capitals turn small; C
    // and POSIX name no language and give an empty tag.
    const std::pair<const char*, const char*> cases[] = {
        {"pt_BR.UTF-8", "pt-br"}, {"sr_RS@latin", "sr-rs"}, {"pl", "pl"}, {"C", ""}, {"POSIX", ""}, {"", ""},
        {"C.UTF-8", ""}};
    for (const auto& [locale, tag] : cases) EXPECT_EQ(voice_language::localeTag(locale), tag) << locale;
}

TEST(VoiceLanguage, TheWholeTagWinsThenTheLanguageByPriority) {
    // As espeak-ng lists them: Mandarin lists "zh" at 5, Cantonese at 8; Belgian French lists "fr" at 8.
    const std::vector<Tags> voices = {
        {{"fr-be", 5}, {"fr", 8}}, {{"fr-fr", 5}, {"fr", 5}}, {{"cmn", 5}, {"zh", 5}}, {{"yue", 5}, {"zh", 8}},
        {{"en-gb", 2}, {"en", 2}}, {{"en-us", 2}, {"en", 3}}};
    // A lower number ranks first: no voice lists fr-ca, so fr decides, and its 5 in voice 1 beats
    // the 8 in voice 0. zh-hk and zh-mo give the yue voice although its zh ranks behind that of
    // voice 2. No match gives -1.
    const std::pair<const char*, int> cases[] = {
        {"fr-be", 0}, {"fr-ca", 1}, {"fr", 1}, {"zh-cn", 2}, {"zh-hk", 3}, {"zh-mo", 3}, {"en-us", 5}, {"en-au", 4},
        {"de-de", -1}, {"", -1}};
    for (const auto& [tag, voice] : cases) EXPECT_EQ(voice_language::bestVoice(voices, tag), voice) << tag;
}

TEST(VoiceLanguage, PublishedTagsTravelAndMalformedPartsAreSkipped) {
    const Tags tags = {{"cmn", 5}, {"zh-cmn", 5}, {"zh", 5}};
    EXPECT_EQ(voice_language::encode(tags), "5 cmn,5 zh-cmn,5 zh");
    auto back = voice_language::decode(voice_language::encode(tags));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].language, "zh-cmn");
    EXPECT_EQ(back[2].priority, 5);
    // Of the six parts, "x pl" has no number, "5" no language, "7 " an empty one, and the fifth is
    // empty; "5 PT_BR" is kept as pt-br and "9 uk" as it is.
    auto damaged = voice_language::decode("x pl,5,7 ,5 PT_BR,,9 uk");
    ASSERT_EQ(damaged.size(), 2u);
    EXPECT_EQ(damaged[0].language, "pt-br");
    EXPECT_EQ(damaged[1].language, "uk");
}

}  // namespace
