// The rules that keep a native practice record only when the dictionaries of both directions
// agree on it, leave out damaged native words and accept the common synonyms of the meant sense.

#include <gtest/gtest.h>

#include "tools/practice_answers.h"
#include "tools/practice_native.h"
#include "tools/practice_pairs.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace practice {
namespace {

// A dictionary from (headword, entry text) pairs, as LoadDictionary reads one.
Dictionary dictionaryOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    Dictionary dictionary;
    for (const auto& [headword, text] : entries) {
        std::string lowered = headword;
        for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        dictionary.entries[lowered].emplace_back(dictionary.text.size(), text.size());
        dictionary.text += text;
    }
    return dictionary;
}

// A WordNet of a few synsets: offsets are the byte positions of their lines.
struct TinyWordNet {
    WordNet wordNet;
    void add(char pos, const std::vector<std::pair<std::string, int>>& words) {
        std::string& data = wordNet.data[pos];
        std::size_t offset = data.size();
        char count[3];
        std::snprintf(count, sizeof count, "%02zx", words.size());
        std::string line = std::to_string(offset) + " 05 " + pos + " " + count;
        for (const auto& [word, tagged] : words) {
            line += " " + word + " 0";
            int senseNumber = 1;
            for (const Sense& sense : wordNet.senses) senseNumber += sense.lemma == word;
            wordNet.senses.push_back({word, pos, offset, senseNumber, tagged});
            wordNet.countInSynset[{pos, offset, word}] = tagged;
        }
        data += line + " 000 | a gloss\n";
    }
};

TEST(PracticePairs, KeepsOnlyTranslationsThatBothDirectionsGive) {
    Dictionary forward = dictionaryOf({
        {"black", "black /blæk/\nbrun, noir\n"},
        {"brown", "brown\nbrun\n"},
        {"choice", "choice\nchoix\n"},
        {"election", "election\nchoix\n"},
        {"dog", "dog\nBandhaken, Hund\n"},
        {"lift", "lift\n1. Aufzug\n2. heben\n"},
        {"lonely", "lonely\nseul\n"},
        {"many", "many\n1. beaucoup\n2. nombreux\n"},
        {"unknown", "unknown\ninconnu\n"},
    });
    Dictionary reverse = dictionaryOf({
        {"brun", "brun <adj>\n1. brown\n2. black\n"},
        {"Noir", "Noir <n>\nNegro\n"},
        {"noir", "noir <adj>\nblack\n"},
        {"choix", "choix <n>\nchoice, election\n"},
        {"Bandhaken", "Bandhaken\ndog\n"},
        {"Hund", "Hund\ndog\n"},
        {"Hund", "Hund\nhound\n"},
        {"seul", "seul\nalone, single\n"},
        {"heben", "heben\nlift\n"},
        {"beaucoup", "beaucoup\nmuch, a lot\n"},
    });
    DictionaryPair pair{forward, &reverse, 12, {}, {}, {}};
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"black", "noir"},      // the reverse gives "black" first for noir, only second for brun
        {"brown", "brun"},
        {"choice", "choix"},
        {"election", "choix"},  // in the reverse's first sense: kept, a later rule must tell
        {"dog", "Hund"},        // both give "dog" first; Hund has more senses
        {"lift", ""},           // heben gives "lift" first, but is only the second sense's
        {"lonely", ""},         // the reverse knows seul and says otherwise
        {"many", ""},           // beaucoup is not "many" there, and nombreux is a later sense
        {"unknown", "inconnu"}, // one sense, and the reverse lacks inconnu: not contradicted
        {"cat", ""},
    };
    for (const auto& [word, native] : cases) EXPECT_EQ(AgreedTranslation(pair, word), native) << word;
    DictionaryPair forwardOnly{forward, nullptr, 12, {}, {}, {}};
    EXPECT_EQ(AgreedTranslation(forwardOnly, "brown"), "brun");
    EXPECT_EQ(AgreedTranslation(forwardOnly, "many"), "") << "two senses: not plain enough";
}

// Less trusted data keeps fewer pairs: Spanish and French (Ergane, in alphabetical order) only
// where each gives the other alone.
TEST(PracticePairs, KeepsFewerPairsOfLessTrustedData) {
    Dictionary forward = dictionaryOf({
        {"weight", "weight\npeso\n"},
        {"relation", "relation\n1. relación\n2. conexión\n"},
        {"bed", "bed\n1. cuadro\n2. cama, lecho\n"},
        {"guide", "guide\n1. mandar\n2. guiar\n"},
        {"cousin", "cousin\nprimo\n"},
        {"wash", "wash\nwaschen, schlagen\n"},
        {"beat", "beat\nschlagen\n"},
        {"lift", "lift\n1. Aufzug\n2. heben\n"},
        {"dog", "dog\nBandhaken, Hund\n"},
    });
    Dictionary reverse = dictionaryOf({
        {"peso", "peso\nweight\n"},
        {"relación", "relación\nrelation, understanding\n"},
        {"cuadro", "cuadro\n1. bed\n2. painting, picture\n"},
        {"mandar", "mandar\ndirect, guide, manage\n"},
        {"primo", "primo\n1. cousin\n2. fool\n"},
        {"Bandhaken", "Bandhaken\ndog\n"},
        {"Hund", "Hund\n1. dog\n2. hound\n3. cur\n"},
        {"waschen", "waschen\n1. wash\n2. launder\n3. clean\n"},
        {"schlagen", "schlagen\n1. beat, wash\n2. hit\n3. strike\n"},
        {"heben", "heben\nlift\n"},
    });
    struct Case {
        Trust trust;
        const char* word;
        const char* native;
    };
    const std::vector<Case> cases = {
        {Trust::OnlySense, "weight", "peso"},   // each the other's only translation
        {Trust::OnlySense, "relation", ""},     // two senses forward, two translations back
        {Trust::OnlySense, "bed", ""},          // cuadro gives bed first only by the alphabet
        {Trust::OnlySense, "guide", ""},
        {Trust::OnlySense, "cousin", ""},       // primo has a second sense
        {Trust::Ordinary, "bed", "cuadro"},     // ordinary data would keep it
        {Trust::Ordinary, "guide", "mandar"},
        {Trust::Ordinary, "lift", ""},         // heben is only in the second sense
    };
    for (const Case& c : cases) {
        DictionaryPair pair{forward, &reverse, 12, {}, {}, {}, c.trust};
        EXPECT_EQ(AgreedTranslation(pair, c.word), c.native) << c.word << " at trust " << static_cast<int>(c.trust);
    }
    const std::vector<std::tuple<std::string, std::string, bool>> phrases = {
        {"falsch denken", "believe", true},
        {"glauben", "believe", false},
        {"cepillo de dientes", "toothbrush", true},
        {"hacer caso", "pay attention", false},
    };
    for (const auto& [native, word, phrase] : phrases) EXPECT_EQ(IsPhraseForAWord(native, word), phrase) << native;
    DictionaryPair german{forward, &reverse, 12, {}, {}, {}, Trust::ByExamples};
    const std::vector<std::pair<std::string, bool>> lengths = {
        {"Planungsvorbereitung", true}, {"Abgeordneten", false}, {"Abgeordnetens", true}, {"Hund", false},
        {"der Abgeordnetensitz", true},
    };
    for (const auto& [native, tooLong] : lengths) EXPECT_EQ(IsLongerThanUsual(german, native), tooLong) << native;
}

// Ding's entries (German) come in no order and hold many rare senses: the entry with the most
// examples, two more than any other, is the common sense, in each direction.
TEST(PracticePairs, WhereSensesComeInNoOrderTheEntriesWithTheMostExamplesCount) {
    const std::string two = "      \"a\"  - b\n      \"c\"  - d\n";
    Dictionary forward = dictionaryOf({
        {"dog", "dog /dɒɡ/\nBandhaken <masc>\n"},
        {"dog", "dog /dɒɡ/\nHund <masc> [zool.]\n" + two},
        {"summer", "summer /sʌmə/ <v>\nden Sommer verbringen <v, intr>\n" + two + two},
        {"summer", "summer /sʌmə/\nSommer <masc>\n" + two},
        {"time", "time\nZeit <fem>\n" + two + two},
        {"time", "time\nTakt <masc> [mus.]\n" + two + "      \"e\"  - f\n"},
        {"cat", "cat\nKatze <fem>\n" + two},
        {"cat", "cat\n [ugs.] Mieze <fem>\n" + two + two},
        {"bird", "bird\nPiepmatz [ugs.], Federvieh <neut>\n" + two},
        {"bank", "bank\nGruppe <fem>, Bank <fem>\n" + two},
    });
    Dictionary reverse = dictionaryOf({
        {"Hund", "Hund <masc, n, sg>\nmine car <n>, tub <n>\n"},
        {"Hund", "Hund <masc, n, sg>\n [zool.] dog <n>\n" + two},
        {"Sommer", "Sommer <masc, n, sg>\nsummer <n>\n" + two},
        {"Zeit", "Zeit <fem, n, sg>\ntime <n>\n" + two},
        {"Katze", "Katze <fem, n, sg>\ncat <n>\n" + two},
        {"Mieze", "Mieze <fem, n, sg>\ncat <n>\n" + two},
        {"Piepmatz", "Piepmatz <masc, n, sg>\nbird <n>\n" + two},
        {"Federvieh", "Federvieh <neut, n, sg>\npoultry <n>\n" + two},
        {"Gruppe", "Gruppe <fem, n, sg>\nbank <n>\n"},
        {"Gruppe", "Gruppe <fem, n, sg>\ngroup <n>\n" + two},
        {"Bank", "Bank <fem, n, sg>\nbank <n>\n" + two},
    });
    DictionaryPair pair{forward, &reverse, 12, {}, {}, {}, Trust::ByExamples};
    struct Case {
        const char* word;
        char part;
        const char* native;
    };
    const std::vector<Case> cases = {
        {"dog", 'n', "Hund"},      // the only entries with examples, both ways
        {"summer", 'n', "Sommer"}, // the verb's richer entry is of another part of speech
        {"summer", 0, ""},         // of any part: four examples against two, and that one is a phrase
        {"time", 'n', ""},         // four examples against three: no clear lead
        {"cat", 'n', "Katze"},     // the colloquial entry does not count, however rich
        {"bird", 'n', ""},         // Piepmatz is colloquial; Federvieh means poultry
        {"bank", 'n', "Bank"},     // Gruppe's richest entry is "group"
        {"horse", 'n', ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AgreedTranslation(pair, c.word, c.part), c.native) << c.word << " as " << (c.part ? c.part : '-');
    EXPECT_EQ(ReverseFirstSense(pair, "Hund"), (std::vector<std::string>{"dog"})) << "the richest entry, not the first";
    EXPECT_EQ(AttestedTranslations(pair, "Hund"), (std::vector<std::string>{"dog"}));
    const std::vector<std::pair<std::string, bool>> labels = {
        {"Katz [Süddt.]", true}, {" [ugs.] Mieze <fem>", true}, {"Hund <masc> [zool.]", false},
        {"Geld <neut> [fin.]", false}, {"fun <n>, sport <n> [formal]  [dated]", true},
    };
    for (const auto& [line, labelled] : labels) EXPECT_EQ(HasUsageLabel(line), labelled) << line;
    const std::vector<std::pair<std::string, char>> tags = {
        {"Hund /hʊnt/ <masc, n, sg>", 'n'}, {"Sommer <masc>", 'n'}, {"verbringen <v, intr>", 'v'},
        {"schwarz <adj>", 'a'}, {"oft <adv>", 'r'}, {"leben <v>, Leben <neut>", 0}, {"en efecto", 0},
        {"beide /bˈaɪdə/ <pron, num>", 'x'}, {"vor /foːɐ̯/ <prep>", 'x'}, {"zwei /t͡svaɪ̯/ <num>", 0},
    };
    for (const auto& [line, part] : tags) EXPECT_EQ(PartOfSpeechOfTags(line), part) << line;
}

// Ding's entries name the prepositions that a sense takes in notes: one that only the German word
// takes makes a phrase of it ("von etw. ausgehen" is to assume), one on both sides is usage. And a
// compound of another translation of the same entry names a narrower thing.
TEST(PracticePairs, NeitherAPhrasesSenseNorANarrowerCompoundAsksForTheWord) {
    const std::string two = "      \"a\"  - b\n      \"c\"  - d\n";
    const std::vector<std::pair<std::string, bool>> notes = {
        {"ausgehen /ˈaʊsɡˌeːən/ <v, intr>\nassume <v>\n" + two + "   Synonyms: {annehmen}\n\n         Note: von\n", true},
        {"ausgehen /ˈaʊsɡˌeːən/ <v>\ngo out <v>\n         Note: Licht, Feuer, Kerze; Zigarette\n", false},
        {"appetite\nAppetit <masc>\n         Note: auf\n         Note: for\n", false},
        {"denken /dˈɛŋkən/ <v>\nthink <v>\n         Note: of\n         Note: an\n", false},
        {"absence\nAbwesenheit <fem>\n         Note: von, Fehlen <neut>\n         Note: of\n", false},
        {"Hund <masc, n, sg>\n [zool.] dog <n>\n" + two, false},
    };
    for (const auto& [entry, phrase] : notes) EXPECT_EQ(NeedsAPreposition(entry), phrase) << entry;
    Dictionary forward = dictionaryOf({
        {"block", "block /blˈɒk/\nBlockabschnitt <masc>, Blockstrecke <fem>, Block <masc>\n         Note: Bahn\n" +
                      two + two},
        {"corner", "corner\nEcke <fem>, Eck <neut>, Winkel <masc>\n" + two},
        {"telephone", "telephone\nTelefonapparat <masc>, Telefon <neut>\n" + two},
        {"assume", "assume\nausgehen <v>\n" + two},
    });
    Dictionary reverse = dictionaryOf({
        {"Blockabschnitt", "Blockabschnitt <masc, n, sg>\nblock section <n>, block <n>\n         Note: railway\n" + two},
        {"Block", "Block <masc, n, sg>\nblock <n>\n" + two},
        {"Ecke", "Ecke <fem, n, sg>\ncorner <n>\n" + two},
        {"Telefonapparat", "Telefonapparat <masc, n, sg>\ntelephone <n>\n" + two},
        {"Telefon", "Telefon <neut, n, sg>\ntelephone <n>, phone <n>\n" + two},
        {"ausgehen", "ausgehen <v, intr>\nassume <v>\n" + two + "         Note: von\n"},
        {"ausgehen", "ausgehen <v>\ngo out <v>\n"},
    });
    DictionaryPair pair{forward, &reverse, 12, {}, {}, {}, Trust::ByExamples};
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"block", "Block"},          // not the railway's block section
        {"corner", "Ecke"},          // "Eck" and one letter is no compound
        {"telephone", "Telefon"},    // the apparatus is the narrower word
        {"assume", ""},              // ausgehen is to assume only with "von"
    };
    for (const auto& [word, native] : cases) EXPECT_EQ(AgreedTranslation(pair, word, 0), native) << word;
    const std::vector<std::tuple<std::string, std::vector<std::string>, bool>> compounds = {
        {"Blockabschnitt", {"Blockabschnitt", "Blockstrecke", "Block"}, true},
        {"Haushaltsplan", {"Haushaltsplan", "Haushalt", "Etat"}, true},
        {"Ecke", {"Ecke", "Eck", "Winkel"}, false},
        {"Block", {"Blockabschnitt", "Block"}, false},
        {"Geldstück", {"Geldstück", "Münze"}, false},
        {"ponad", {"nad", "ponad"}, false},
    };
    for (const auto& [native, translations, narrower] : compounds)
        EXPECT_EQ(IsNarrowerCompound(native, translations), narrower) << native;
}

// Where the pair's data is trusted less, a third language's dictionaries (Polish, from other data)
// must give the English and the native word a translation in common, in either direction.
TEST(PracticePairs, AThirdLanguageMustAgreeWithLessTrustedData) {
    Dictionary englishPolish = dictionaryOf({
        {"five", "five /faɪv/ <N>\n  pięć\n"},
        {"dog", "dog /dɒg/\nI.  <N> 1.  [gatunek]  pies\n 2.  [samiec]  pies\nII.  <V> 1.  chodzić\n"},
        {"abandonment", "abandonment /əˈbændənmənt/ <N>\n  porzucenie, opuszczenie\n"},
        {"community", "community /kəˈmjuːnɪtɪ/ <N>\n 1.  społeczność\n 2.  wspólnota\n"},
        {"amaze", "amaze /əˈmeɪz/ <V>\n  zdumiewać\n"},
        {"seldom", "seldom /ˈseldəm/ <Adv>\n  rzadko\n"},
    });
    Dictionary polishEnglish = dictionaryOf({
        {"noc", "noc /nɔt͡s/ <n>\n1. night\nczas od zachodu do wschodu słońca\n"},
        {"gmina", "gmina /ˈɡmʲina/ <n>\n1. commune, municipality\njednostka samorządu terytorialnego\n"},
        {"zdumiewać", "zdumiewać /zdumʲˈjevat͡ɕ/ <v>\n1. amaze, astonish\nwprawiać w zdumienie\n"},
        {"rzadko", "rzadko /ˈʒatkɔ/ <adv>\n1. sparsely\no elementach w zbiorze: daleko od siebie\n2. seldom, rarely\n"
                   "prawie nigdy, z dużymi odstępami czasowymi między kolejnymi wydarzeniami\n"},
    });
    Dictionary germanPolish = dictionaryOf({
        {"Nacht", "Nacht /naxt/ <n, fem>\nnoc\nZeit der Dunkelheit, zwischen Abenddämmerung und Morgengrauen\n"},
        {"Hund", "Hund /hʊnt/ <n, masc>\n1. pies 2.\nHaustier\n"},
    });
    Dictionary polishSpanish = dictionaryOf({
        {"pięć", "pięć /pʲjɛ̇̃ɲt͡ɕ/ <num>\ncinco\nliczba 5\n"},
        {"cesja", "cesja /ˈt͡sɛsja/ <n>\ncesión\nprzeniesienie praw\n"},
        {"gmina", "gmina /ˈɡmʲina/ <n>\n1. municipio\njednostka samorządu terytorialnego\n"},
        {"zdumiewać", "zdumiewać <v>\n1. asombrar, pasmar\n"},
        {"rzadko", "rzadko /ˈʒatkɔ/ <adv>\nraramente, rara vez\nprawie nigdy\n"},
    });
    Dictionary forward = dictionaryOf({}), reverse = dictionaryOf({});
    Pivot german{&englishPolish, &polishEnglish, WordsGiving(polishEnglish), &germanPolish, {}};
    Pivot spanish{&englishPolish, &polishEnglish, WordsGiving(polishEnglish), nullptr, WordsGiving(polishSpanish)};
    DictionaryPair unchecked{forward, &reverse, 12, {}, {}, {}, Trust::OnlySense};
    DictionaryPair toGerman = unchecked, toSpanish = unchecked;
    toGerman.pivot = &german;
    toSpanish.pivot = &spanish;
    struct Case {
        const DictionaryPair& pair;
        const char* word;
        const char* native;
        bool agreed;
    };
    const std::vector<Case> cases = {
        {toGerman, "dog", "Hund", true},              // English to Polish, German to Polish
        {toGerman, "night", "Nacht", true},           // Polish to English, inverted
        {toGerman, "dog", "Nacht", false},
        {toSpanish, "five", "cinco", true},           // Polish to Spanish, inverted
        {toSpanish, "abandonment", "cesión", false},  // cesja is no abandonment
        {toSpanish, "community", "municipio", false}, // gmina is a municipality
        {toSpanish, "night", "noche", false},         // nothing gives noche: not confirmed
        {unchecked, "abandonment", "cesión", true},   // without the third language's dictionaries
    };
    for (const Case& c : cases) EXPECT_EQ(PivotAgrees(c.pair, c.word, c.native), c.agreed) << c.word << " " << c.native;
    // What the third language gives back for the words it shares offers more answers, those of the
    // first answer's commonest sense.
    TinyWordNet tiny;
    tiny.add('v', {{"amaze", 5}, {"astonish", 4}, {"astound", 1}});
    tiny.add('v', {{"surprise", 9}, {"amaze", 1}});
    tiny.add('r', {{"rarely", 7}, {"seldom", 5}});
    tiny.add('r', {{"sparsely", 2}, {"thinly", 1}});
    tiny.add('n', {{"figure", 8}, {"fig", 2}});
    tiny.add('n', {{"fig", 3}});
    SenseIndex index = SensesByLemma(tiny.wordNet);
    const std::vector<std::tuple<std::string, std::string, std::vector<std::string>>> backs = {
        {"amaze", "asombrar", {"amaze", "astonish"}},
        {"seldom", "raramente", {"seldom", "rarely"}},  // rzadko's second sense; not sparsely
        {"five", "cinco", {"five"}},                    // pięć has no English entry
        {"night", "noche", {"night"}},                  // nothing shared
    };
    for (const auto& [word, native, answers] : backs)
        EXPECT_EQ(WithWordsOfItsSense(index, {word}, PivotEnglish(toSpanish, word, native)), answers) << native;
    EXPECT_EQ(PivotEnglish(unchecked, "amaze", "asombrar"), std::vector<std::string>());
    // A word that both the reverse dictionary and the third language give the native word is one
    // of its translations too, of the first answer's part of speech.
    tiny.add('n', {{"confidence", 20}, {"assurance", 4}});
    tiny.add('n', {{"trust", 15}, {"confidence", 3}});
    tiny.add('n', {{"politics", 12}});
    tiny.add('n', {{"policy", 18}});
    tiny.add('a', {{"aquatic", 3}});
    tiny.add('n', {{"water", 40}});
    SenseIndex more = SensesByLemma(tiny.wordNet);
    using Words = std::vector<std::string>;
    const std::vector<std::tuple<Words, Words, Words, Words>> both = {
        {{"confidence"}, {"confidence", "faith in", "trust"}, {"trust", "confidence"}, {"confidence", "trust"}},
        {{"policy"}, {"politics", "policy"}, {"politics", "policy", "polity"}, {"policy", "politics"}},
        {{"water"}, {"water", "aquatic"}, {"aquatic", "water"}, {"water"}},  // an adjective for a noun
        {{"policy"}, {"politics"}, {}, {"policy"}},                          // only one source
        {{"water", "a", "b"}, {"politics"}, {"politics"}, {"water", "a", "b"}},
    };
    for (const auto& [answers, reverse, pivot, expected] : both)
        EXPECT_EQ(WithTranslationsBothGive(more, answers, reverse, pivot), expected) << answers.front();
    EXPECT_EQ(WithWordsOfItsSense(index, {"amaze"}, {"amaze", "astonish", "surprise"}),
              (std::vector<std::string>{"amaze", "astonish"}));
    EXPECT_EQ(WithWordsOfItsSense(index, {"fig"}, {"figure"}), (std::vector<std::string>{"fig"}))
        << "the fruit, not the abbreviation of a figure";
    EXPECT_EQ(WithWordsOfItsSense(index, {"amaze", "a", "b"}, {"astonish"}), (std::vector<std::string>{"amaze", "a", "b"}));
}

// Russian has no reverse dictionary in Debian, but a second English-Russian one (Mueller's) whose
// senses come in their order of use under part-of-speech marks: only its first translation of the
// word's commonest part of speech counts.
TEST(PracticePairs, ASecondDictionaryConfirmsOnlyItsFirstTranslation) {
    Dictionary second = dictionaryOf({
        {"wait", "wait\n   [wɛɪt]\n   1. _n.\n      1) ожидание; a long wait долгое ожидание\n   2. _v.\n"
                 "      1) ждать; wait a minute подождите\n"},
        {"two", "two\n   [tu:]\n   1. _n-card. два\n   2. _n.\n      1) двойка\n"},
        {"kitchen", "kitchen\n   [kɪtʃɪn] _n.\n   1) кухня\n   2) _attr. кухонный\n"},
        {"date", "date\n   _I  [dɛɪt]\n      1. _n.\n         1) дата, число (месяца)\n"},
        {"problem", "problem\n   [prɔblɜm] _n.\n   1) проблема; вопрос; задача\n"},
    });
    const std::vector<std::tuple<std::string, char, std::string>> firsts = {
        {"wait", 'v', "ждать"}, {"wait", 'n', "ожидание"}, {"wait", 0, "ожидание"}, {"two", 'n', "два"},
        {"kitchen", 'n', "кухня"}, {"kitchen", 'v', ""}, {"date", 'n', "дата"}, {"cat", 'n', ""},
    };
    for (const auto& [word, part, first] : firsts)
        EXPECT_EQ(FirstTranslationAs(second, word, part), first) << word << " as " << (part ? part : '-');
    Dictionary forward = dictionaryOf({
        {"date", "date /deit/\nчисло\n"},
        {"problem", "problem\nвопрос, проблема\n"},
        {"wait", "wait\nждать, подождать\n"},
        {"kitchen", "kitchen\nкухня\n"},
    });
    DictionaryPair pair{forward, nullptr, 12, {}, {}, {}, Trust::Ordinary, &second};
    const std::vector<std::tuple<std::string, char, std::string>> agreed = {
        {"date", 'n', ""},                // the learner would read число as "number"
        {"problem", 'n', "проблема"},     // not the forward one's first, вопрос
        {"wait", 'v', "ждать"},
        {"wait", 'n', ""},
        {"kitchen", 'n', "кухня"},
    };
    for (const auto& [word, part, native] : agreed)
        EXPECT_EQ(AgreedTranslation(pair, word, part), native) << word << " as " << (part ? part : '-');
}

TEST(PracticePairs, TellsRunTogetherWordsAndAbbreviations) {
    Dictionary forward = dictionaryOf({{"actually", "actually\nenefecto\n"}});
    Dictionary reverse = dictionaryOf({{"en efecto", "en efecto\nactually\n"},
                                       {"responsabilidad", "responsabilidad\nresponsibility\n"}});
    DictionaryPair pair{forward, &reverse, 10, SpacedHeadwords(&reverse), {}, {}};
    const std::vector<std::pair<std::string, bool>> cases = {
        {"entrarencuenta", true},   // 14 letters, usual 10, unknown to the reverse
        {"enefecto", true},         // the reverse writes it "en efecto"
        {"responsabilidad", false}, // long, but the reverse knows it
        {"cepillo de dientes", false},
        {"perro", false},
        {"nachrichtensendung", true},
    };
    for (const auto& [native, damaged] : cases) EXPECT_EQ(LooksRunTogether(pair, native), damaged) << native;
    DictionaryPair forwardOnly{forward, nullptr, 12, {}, {}, {"армеец", "корпус", "дом"}};
    EXPECT_TRUE(LooksRunTogether(forwardOnly, "армеецкорпус"));
    EXPECT_FALSE(LooksRunTogether(forwardOnly, "корпус"));
    EXPECT_FALSE(LooksRunTogether(forwardOnly, "домик"));

    for (const char* abbreviation : {"USA", "z.B.", "ООН", "ΗΠΑ"}) EXPECT_TRUE(IsAbbreviation(abbreviation)) << abbreviation;
    for (const char* word : {"Hund", "A", "Ärger", "дом", "犬"}) EXPECT_FALSE(IsAbbreviation(word)) << word;
    EXPECT_EQ(NativePartOfSpeech(pair, "en efecto"), 0);
    Dictionary tagged = dictionaryOf({{"choix", "choix /ʃwa/ <n, masc>\nchoice\n"}, {"adapter", "adapter <v>\nadapt\n"}});
    DictionaryPair taggedPair{forward, &tagged, 10, {}, {}, {}};
    EXPECT_EQ(NativePartOfSpeech(taggedPair, "choix"), 'n');
    EXPECT_EQ(NativePartOfSpeech(taggedPair, "adapter"), 'v');
}


TEST(PracticeAnswers, AddsTheCommonSynonymsOfTheMeantSenseOnly) {
    TinyWordNet tiny;
    tiny.add('n', {{"test", 20}, {"trial", 5}});                    // test, commonest: a trial
    tiny.add('n', {{"examination", 10}, {"exam", 4}, {"test", 9}}); // the exam sense
    tiny.add('a', {{"great", 40}, {"big", 30}});
    tiny.add('a', {{"big", 1}, {"gravid", 3}, {"great", 1}});       // a rare sense of "great"
    tiny.add('v', {{"sort", 12}, {"class", 2}});
    tiny.add('n', {{"sort", 30}, {"kind", 50}});
    SenseIndex index = SensesByLemma(tiny.wordNet);
    const WordNet& wordNet = tiny.wordNet;
    EXPECT_EQ(AnswersFor(wordNet, index, "test", {"investigation", "examination", "test"}, 0),
              (std::vector<std::string>{"test", "examination", "exam"}));
    EXPECT_EQ(AnswersFor(wordNet, index, "test", {}, 0), (std::vector<std::string>{"test"}))
        << "nothing tells which sense is meant";
    EXPECT_EQ(AnswersFor(wordNet, index, "great", {"big", "gravid"}, 0), (std::vector<std::string>{"great", "big"}));
    EXPECT_EQ(AnswersFor(wordNet, index, "sort", {"kind", "class"}, 'v'), (std::vector<std::string>{"sort", "class"}))
        << "a verb asks for the verb's synonyms";
    const std::vector<std::pair<std::vector<std::string>, bool>> senses = {
        {{"exam", "test"}, true},
        {{"investigation", "examination", "test"}, true},  // two of three about "test"
        {{"trial", "kind", "sort"}, false},
        {{"test"}, true},
    };
    for (const auto& [translations, about] : senses)
        EXPECT_EQ(IsMostlyAbout(index, translations, "test"), about) << translations.front();
    EXPECT_TRUE(ShareASense(index, "exam", "test"));
    EXPECT_FALSE(ShareASense(index, "exam", "trial"));
    EXPECT_TRUE(CommonestIsPartOfSpeech(index, "sort", 'n'));
    EXPECT_FALSE(CommonestIsPartOfSpeech(index, "sort", 'v'));
    EXPECT_NEAR(CommonestSenseShare(index, "test"), 20.0 / 29, 1e-9);
    EXPECT_EQ(CommonestSenseShare(index, "missing"), 0);
    EXPECT_EQ(CommonestPartOfSpeech(index, "sort"), 'n');
    EXPECT_EQ(CommonestPartOfSpeech(index, "missing"), 0);
    EXPECT_TRUE(InCommonestSense(index, "great", "big"));
    EXPECT_FALSE(InCommonestSense(index, "big", "gravid")) << "a rare sense of big";
    EXPECT_FALSE(InCommonestSense(index, "test", "exam")) << "test means a trial first";
    EXPECT_TRUE(InCommonestSense(index, "exam", "test"));
}

// The native word's own first sense is what a learner answers: its words join the answers after
// the first, in the first answer's part of speech ("pistolet": gun, pistol).
TEST(PracticeAnswers, AcceptsTheNativeWordsOwnFirstSense) {
    TinyWordNet tiny;
    tiny.add('n', {{"gun", 30}});
    tiny.add('n', {{"pistol", 8}, {"handgun", 2}});
    tiny.add('v', {{"shoot", 20}});
    tiny.add('n', {{"test", 20}, {"trial", 5}});
    tiny.add('n', {{"examination", 10}, {"exam", 4}});
    SenseIndex index = SensesByLemma(tiny.wordNet);
    using Words = std::vector<std::string>;
    EXPECT_EQ(WithNativeFirstSense(index, {"gun"}, {"pistol", "gun"}), (Words{"gun", "pistol"}));
    EXPECT_EQ(WithNativeFirstSense(index, {"gun"}, {"shoot", "Pistol", "broń palna"}), (Words{"gun"}))
        << "another part of speech, a capital, a word WordNet lacks";
    EXPECT_EQ(WithNativeFirstSense(index, {"test", "trial"}, {"exam", "examination"}),
              (Words{"test", "exam", "examination"}))
        << "before the synonyms, three at most";
    EXPECT_EQ(WithNativeFirstSense(index, {"test"}, {}), (Words{"test"}));
}

// Ergane's Spanish and French data is drawn through a third language that lacks some English
// words: a learned noun whose English twin WordNet has was paired with a neighbour instead.
TEST(PracticeAnswers, TellsALearnedNounPairedWithAnotherThanItsEnglishTwin) {
    TinyWordNet tiny;
    tiny.add('n', {{"cession", 0}, {"ceding", 0}});
    tiny.add('n', {{"abandonment", 3}, {"desertion", 1}});
    tiny.add('n', {{"visitation", 1}});
    tiny.add('n', {{"inspection", 8}, {"review", 2}});
    tiny.add('n', {{"commission", 12}});
    tiny.add('n', {{"recreation", 4}, {"diversion", 2}});
    tiny.add('n', {{"entertainment", 5}, {"amusement", 3}, {"diversion", 1}});
    tiny.add('n', {{"edition", 6}});
    SenseIndex index = SensesByLemma(tiny.wordNet);
    const std::vector<std::tuple<std::string, std::string>> twins = {
        {"cesión", "cession"}, {"visitación", "visitation"}, {"inspección", "inspection"},
        {"Édition", "edition"}, {"comisión", ""}, {"perro", ""}, {"ción", ""}, {"книга", ""},
    };
    for (const auto& [native, twin] : twins) EXPECT_EQ(EnglishTwin(index, native), twin) << native;
    const std::vector<std::tuple<std::string, std::vector<std::string>, bool>> cases = {
        {"cesión", {"abandonment"}, true},
        {"visitación", {"inspection", "review"}, true},
        {"inspección", {"inspection"}, false},
        {"comisión", {"commission"}, false},                  // no twin by the ending: nothing told
        {"visitación", {"inspection", "visitation"}, false},  // the twin is accepted
        {"recreación", {"entertainment"}, true},
        {"recreación", {"diversion"}, false},                 // the twin shares its sense
        {"perro", {"dog"}, false},
    };
    for (const auto& [native, answers, misled] : cases)
        EXPECT_EQ(MeansItsEnglishTwin(index, native, answers), misled) << native << " " << answers.front();
}

// A synonym whose first translation is a record's question joins it: the reverse dictionary must
// give it too, unless it lacks the question altogether ("calculate" joins "obliczać" begun by
// "compute", which Wiktionary's Polish-English data does not have).
TEST(PracticeAnswers, ASynonymJoinsWhereTheReverseDictionaryLacksTheQuestion) {
    TinyWordNet tiny;
    tiny.add('v', {{"compute", 6}, {"calculate", 9}, {"figure", 2}});
    tiny.add('v', {{"calculate", 4}, {"aim", 1}});
    SenseIndex index = SensesByLemma(tiny.wordNet);
    Dictionary forward = dictionaryOf({
        {"compute", "compute /kəmˈpju:t/ <V>\n  obliczać, wyliczać\n"},
        {"calculate", "calculate /ˈkælkjʊleɪt/ <V>\n 1.  obliczać\n 2.  kalkulować\n"},
    });
    Dictionary lacking = dictionaryOf({{"kalkulować", "kalkulować <v>\n1. calculate\n"}});
    Dictionary knowing = dictionaryOf({{"obliczać", "obliczać <v>\n1. compute\n"}});
    const NativeLanguage& polish = *std::find_if(NativeLanguages().begin(), NativeLanguages().end(),
                                                 [](const NativeLanguage& l) { return l.prefix == std::string("pl"); });
    const std::vector<std::pair<const Dictionary*, std::vector<std::string>>> cases = {
        {&lacking, {"compute", "calculate"}},
        {&knowing, {"compute"}},  // it knows obliczać only as "compute"
    };
    for (const auto& [reverse, answers] : cases) {
        NativeSources sources{tiny.wordNet, index, {forward, reverse, 12, {}, {}, {}}};
        std::vector<NativeRecord> records = NativeRecords(polish, sources, {"compute", "calculate"});
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].question, u"obliczać");
        EXPECT_EQ(records[0].answers, answers);
    }
}

// A native word is not asked for an English word when its other translations hold a much
// commoner one: the learner would answer that one ("Zahl" is "number" before "figure").
TEST(PracticeAnswers, TellsANativeWordByItsCommonestMeaning) {
    TinyWordNet tiny;
    tiny.add('n', {{"number", 50}});
    tiny.add('n', {{"figure", 20}});
    tiny.add('n', {{"sea", 45}});
    tiny.add('n', {{"ocean", 10}});
    tiny.add('n', {{"clock", 10}});
    tiny.add('n', {{"watch", 15}});
    tiny.add('v', {{"watch", 60}});
    SenseIndex index = SensesByLemma(tiny.wordNet);
    struct Case {
        std::vector<std::string> translations;
        const char* word;
        bool commonest;
    };
    const std::vector<Case> cases = {
        {{"figure", "number"}, "figure", false},
        {{"number", "figure"}, "number", true},
        {{"ocean", "sea"}, "ocean", false},
        {{"clock", "watch"}, "clock", true},   // the verb "watch" is another part of speech
        {{"figure", "mine car"}, "figure", true},
        {{}, "figure", true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsTheCommonestMeaning(index, c.translations, c.word), c.commonest) << c.word;
}

// The likely answer is accepted: an English word that the reverse dictionary gives the native word
// in any sense, when it is the native word's twin by its letters or has it as its own first
// translation, in Ding's shapes (German, the richest entry of the native word's part of speech)
// and in Wiktionary's (Polish, the first sense).
TEST(PracticeAnswers, AcceptsTheWordsWhoseOwnTranslationTheQuestionIs) {
    const std::string two = "      \"a\"  - b\n      \"c\"  - d\n";
    Dictionary englishGerman = dictionaryOf({
        {"trust", "trust /tɹˈʌst/\nTreuhand <fem>\n"},
        {"trust", "trust /tɹˈʌst/\nVertrauen <neut>\n         Note: in; zu\n   Synonym: {faith}\n" + two + two},
        {"trust", "trust /tɹˈʌst/\nVerwahrung <fem> [sichere] , Aufbewahrung <fem>\n" + two},
        {"trust", "trust /tɹˈʌst/ <v>\nvertrauen <v, intr>\n" + two + two + two},
        {"faith", "faith /fˈeɪθ/\nGlaube <masc>\n" + two + two},
        {"primitive", "primitive /pɹˈɪmɪtˌɪv/\nniveaulos <adj>\n"},
        {"primitive", "primitive /pɹˈɪmɪtˌɪv/\nurzeitlich <adj>\n      \"a\"  - b\n"},
        {"vulgar", "vulgar /vˈʌlɡə/\nvulgär <adj>\n" + two},
    });
    Dictionary germanEnglish = dictionaryOf({
        {"Vertrauen", "Vertrauen /fɛɾtɾˈaʊən/ <neut, n, sg>\nconfidence <n>\n" + two + two},
        {"Vertrauen", "Vertrauen /fɛɾtɾˈaʊən/ <neut, n, sg>\nfaith <n>, trust <n>\n         Note: in\n" + two},
        {"primitiv", "primitiv /pɾˌiːmiːtˈiːf/ <adj>\nordinary <adj>, unrefined <adj>, vulgar <adj>\n"},
        {"primitiv", "primitiv /pɾˌiːmiːtˈiːf/ <adj>\nprimitive <adj>\n see: {primitiver}, {am primitivsten}\n"},
        {"primitiv", "primitiv /pɾˌiːmiːtˈiːf/ <adj>\ncrude <adj>\n   Synonym: {schlicht}\n" + two},
    });
    Dictionary englishPolish = dictionaryOf({
        {"ability", "ability /əˈbɪlɪtɪ/ <N>\n 1.  zdolność, możliwość\n"},
        {"possibility", "possibility /ˌpɒsɪˈbɪlɪtɪ/ <N>\n  możliwość\n"},
        {"opportunity", "opportunity /ˌɒpəˈtju:nɪtɪ/ <N>\n  sposobność\n"},
    });
    Dictionary polishEnglish = dictionaryOf({
        {"możliwość", "możliwość /mɔʒˈlʲivɔɕʨ̑/ <n>\n1. ability, capability\numiejętność\n"
                      "2. possibility, opportunity\nstan, w którym coś jest możliwe\n"},
    });
    DictionaryPair german{englishGerman, &germanEnglish, 12, {}, {}, {}, Trust::ByExamples};
    DictionaryPair polish{englishPolish, &polishEnglish, 12, {}, {}, {}};
    using Words = std::vector<std::string>;
    const std::vector<std::tuple<const DictionaryPair*, std::string, Words>> owning = {
        {&german, "Vertrauen", {"trust"}},        // the noun's richest entry, not the verb's; faith's is Glaube
        {&german, "primitiv", {"primitive"}},     // its twin; primitive has no richest entry, vulgar's is vulgär
        {&polish, "możliwość", {"possibility"}},  // not ability's first, nor opportunity's
    };
    for (const auto& [pair, native, expected] : owning) EXPECT_EQ(WordsOwning(*pair, native), expected) << native;
    const std::vector<std::tuple<std::string, std::string, bool>> twins = {
        {"primitiv", "primitive", true},   {"Kampagne", "campaign", false}, {"modèle", "model", true},
        {"crédible", "credible", true},    {"Rat", "rate", false},          {"Präsident", "president", false},
        {"absoluto", "absolute", true},    {"moderno", "modern", true},     {"primitiv", "primitively", false},
        {"culte", "cult", false},          {"actuel", "actual", false},     {"Analogie", "analogue", false},
    };
    for (const auto& [native, english, twin] : twins) EXPECT_EQ(IsCognate(native, english), twin) << native;
    TinyWordNet tiny;
    tiny.add('n', {{"confidence", 20}, {"assurance", 4}});
    tiny.add('n', {{"faith", 12}, {"religion", 9}});
    tiny.add('v', {{"trust", 40}, {"rely", 6}});
    tiny.add('n', {{"trust", 15}, {"confidence", 3}});
    tiny.add('a', {{"crude", 4}, {"primitive", 3}, {"rude", 1}});
    tiny.add('a', {{"earthy", 2}});
    tiny.add('a', {{"vulgar", 2}});
    tiny.add('n', {{"ability", 30}, {"power", 5}});
    tiny.add('n', {{"capability", 8}});
    tiny.add('n', {{"possibility", 10}, {"possibleness", 1}});
    tiny.add('a', {{"aquatic", 3}});
    tiny.add('n', {{"water", 40}});
    SenseIndex index = SensesByLemma(tiny.wordNet);
    const std::vector<std::tuple<Words, std::string, Words, Words>> answers = {
        {{"confidence", "faith"}, "Vertrauen", {"trust"}, {"confidence", "faith", "trust"}},  // a noun too
        {{"crude", "earthy", "vulgar"}, "primitiv", {"primitive"}, {"crude", "primitive", "earthy"}},
        {{"ability", "capability"}, "możliwość", {"possibility"}, {"ability", "capability", "possibility"}},
        {{"ability", "a", "b"}, "możliwość", {"possibility"}, {"ability", "a", "b"}},  // three at most
        {{"water"}, "Wasser", {"aquatic"}, {"water"}},                                  // an adjective for a noun
    };
    for (const auto& [first, native, own, expected] : answers)
        EXPECT_EQ(WithWordsOwningIt(index, first, native, own), expected) << native;
}

// Where the third language can tell nothing of a pair that each direction gives as its first
// translation, the pair stands: Wiktionary's Polish-Spanish and Polish-French data lack many
// numbers ("pięć"). Where it pairs the English word's Polish translation with another native word,
// it speaks against it ("endorse": "popierać", which is "soutenir", not Ergane's "virer").
TEST(PracticePairs, APairGivenFirstBothWaysStandsWhereTheThirdLanguageIsSilent) {
    Dictionary englishFrench = dictionaryOf({
        {"fourteen", "fourteen /fˈɔːtiːn/\nquatorze\n"},
        {"endorse", "endorse /ɪndˈɔːs/\nvirer\n"},
        {"dog", "dog /dɒɡ/\nchien\n"},
        {"campaign", "campaign /kæmpˈeɪn/\n1. campagne\n2. croisade\n"},
    });
    Dictionary frenchEnglish = dictionaryOf({
        {"quatorze", "quatorze /katɔʁz/ <num>\nfourteen\n"},
        {"virer", "virer /viʁe/ <v>\nendorse\n"},
        {"chien", "chien /ʃjɛ̃/ <n, masc>\ndog\n"},
        {"campagne", "campagne /kɑ̃paɲ/ <n, fem>\n1. country, countryside\n2. campaign\n"},
    });
    Dictionary englishPolish = dictionaryOf({
        {"fourteen", "fourteen /ˌfɔːˈtiːn/ <Num>\n  czternaście\n"},
        {"endorse", "endorse /ɪnˈdɔːs/ <V>\n 1.  popierać\n 2.  indosować\n"},
        {"dog", "dog /dɒg/\nI.  <N> 1.  [gatunek]  pies\n"},
    });
    Dictionary polishFrench = dictionaryOf({
        {"popierać", "popierać /pɔˈpʲjɛrat͡ɕ/ <v>\n1. soutenir, appuyer\n"},
        {"pies", "pies /pʲjɛs/ <n>\n1. chien\n"},
    });
    Pivot pivot{&englishPolish, nullptr, {}, nullptr, WordsGiving(polishFrench)};
    pivot.linkedToNative = LinkedToNative(pivot);
    DictionaryPair pair{englishFrench, &frenchEnglish, 12, {}, {}, {}, Trust::OnlySense, nullptr, &pivot};
    struct Case {
        const char* word;
        const char* native;
        bool agrees, silent, first;
    };
    const std::vector<Case> cases = {
        {"fourteen", "quatorze", false, true, true},  // the Polish-French data lacks czternaście
        {"endorse", "virer", false, false, true},     // popierać is soutenir there
        {"dog", "chien", true, false, true},          // both in the Polish data
        {"campaign", "campagne", false, true, false}, // a second sense each way
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PivotAgrees(pair, c.word, c.native), c.agrees) << c.native;
        EXPECT_EQ(PivotIsSilent(pair, c.word, c.native), c.silent) << c.native;
        EXPECT_EQ(FirstBothWays(pair, c.word, c.native), c.first) << c.native;
    }
    EXPECT_EQ(LinkedToNative(pivot), (std::set<std::string>{"pies", "popierać"}));
    // Ding's senses come in no order: the richest entries count, and one more example is no lead.
    const std::string two = "      \"a\"  - b\n      \"c\"  - d\n";
    Dictionary englishGerman = dictionaryOf({
        {"campaign", "campaign /kæmpˈeɪn/\nKampagne <fem>\n" + two + two},
        {"campaign", "campaign /kæmpˈeɪn/\nFeldzug <masc>\n"},
        {"later", "later /lˈeɪtə/\nspäter <adv>\n" + two + two},
        {"later", "later /lˈeɪtə/\nnachher <adv>\n" + two + "      \"e\"  - f\n"},
    });
    Dictionary germanEnglish = dictionaryOf({
        {"Kampagne", "Kampagne /kampˈanjə/ <fem, n, sg>\ncampaign <n>\n" + two},
        {"später", "später /ʃpˈɛːtɐ/ <adj>\nlater <adv>, afterwards <adv>\n" + two},
    });
    DictionaryPair german{englishGerman, &germanEnglish, 12, {}, {}, {}, Trust::ByExamples};
    EXPECT_TRUE(FirstBothWays(german, "campaign", "Kampagne"));
    EXPECT_FALSE(FirstBothWays(german, "later", "später")) << "four examples against three";
    EXPECT_FALSE(PivotIsSilent(german, "campaign", "Kampagne")) << "without the third language, nothing to be silent";
}

}  // namespace
}  // namespace practice
