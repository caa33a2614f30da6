/*
 * Turns word tables held in the code into the bytes of ready ".end" files. The tables are of two
 * shapes: verbs with lists of forms, and pairs of a question and its one answer. An adapter for
 * each shape words the questions and brings the rows to a common form, a question with its list of
 * answers, from which a single function fills and encodes the test file. Records keep the order of
 * their table, as nothing here sorts them. The files are only returned in memory, not written to
 * disk.
 */
#include "tools/practice_handmade.h"

#include "parlomat/testfiles/rules/text_formats.h"

namespace practice {
namespace {

// One row of the verb table. Each form is a list because some verbs have more than one, as "dream"
// has "dreamt" and "dreamed"; the order in the list is the order of the answers in the record. The
// pointers are to string literals, so rows can be copied freely without owning any text.
struct Verb {
    const char* base;
    std::vector<const char*> past;
    std::vector<const char*> participle;
};

// Built once, on the first call, and handed out by reference. Both verb files walk this same
// table, so a record number stands for the same verb in each: record 1 asks about "be" in both. A
// verb added in the middle moves the later records of both files.
const std::vector<Verb>& irregularVerbs() {
    // clang-format off
    static const std::vector<Verb> verbs = {
        {"be", {"was", "were"}, {"been"}}, {"become", {"became"}, {"become"}}, {"begin", {"began"}, {"begun"}},
        {"bite", {"bit"}, {"bitten"}}, {"blow", {"blew"}, {"blown"}}, {"break", {"broke"}, {"broken"}},
        {"bring", {"brought"}, {"brought"}}, {"build", {"built"}, {"built"}}, {"buy", {"bought"}, {"bought"}},
        {"catch", {"caught"}, {"caught"}}, {"choose", {"chose"}, {"chosen"}}, {"come", {"came"}, {"come"}},
        {"cost", {"cost"}, {"cost"}}, {"cut", {"cut"}, {"cut"}}, {"do", {"did"}, {"done"}},
        {"draw", {"drew"}, {"drawn"}}, {"dream", {"dreamt", "dreamed"}, {"dreamt", "dreamed"}},
        {"drink", {"drank"}, {"drunk"}}, {"drive", {"drove"}, {"driven"}}, {"eat", {"ate"}, {"eaten"}},
        {"fall", {"fell"}, {"fallen"}}, {"feel", {"felt"}, {"felt"}}, {"fight", {"fought"}, {"fought"}},
        {"find", {"found"}, {"found"}}, {"fly", {"flew"}, {"flown"}}, {"forget", {"forgot"}, {"forgotten"}},
        {"forgive", {"forgave"}, {"forgiven"}}, {"freeze", {"froze"}, {"frozen"}},
        {"get", {"got"}, {"got", "gotten"}}, {"give", {"gave"}, {"given"}}, {"go", {"went"}, {"gone"}},
        {"grow", {"grew"}, {"grown"}}, {"hang", {"hung"}, {"hung"}}, {"have", {"had"}, {"had"}},
        {"hear", {"heard"}, {"heard"}}, {"hide", {"hid"}, {"hidden"}}, {"hit", {"hit"}, {"hit"}},
        {"hold", {"held"}, {"held"}}, {"hurt", {"hurt"}, {"hurt"}}, {"keep", {"kept"}, {"kept"}},
        {"know", {"knew"}, {"known"}}, {"lay", {"laid"}, {"laid"}}, {"lead", {"led"}, {"led"}},
        {"learn", {"learnt", "learned"}, {"learnt", "learned"}}, {"leave", {"left"}, {"left"}},
        {"lend", {"lent"}, {"lent"}}, {"let", {"let"}, {"let"}}, {"lie", {"lay"}, {"lain"}},
        {"lose", {"lost"}, {"lost"}}, {"make", {"made"}, {"made"}}, {"mean", {"meant"}, {"meant"}},
        {"meet", {"met"}, {"met"}}, {"pay", {"paid"}, {"paid"}}, {"put", {"put"}, {"put"}},
        {"read", {"read"}, {"read"}}, {"ride", {"rode"}, {"ridden"}}, {"ring", {"rang"}, {"rung"}},
        {"rise", {"rose"}, {"risen"}}, {"run", {"ran"}, {"run"}}, {"say", {"said"}, {"said"}},
        {"see", {"saw"}, {"seen"}}, {"sell", {"sold"}, {"sold"}}, {"send", {"sent"}, {"sent"}},
        {"set", {"set"}, {"set"}}, {"shake", {"shook"}, {"shaken"}}, {"shine", {"shone"}, {"shone"}},
        {"shoot", {"shot"}, {"shot"}}, {"show", {"showed"}, {"shown"}}, {"shut", {"shut"}, {"shut"}},
        {"sing", {"sang"}, {"sung"}}, {"sink", {"sank"}, {"sunk"}}, {"sit", {"sat"}, {"sat"}},
        {"sleep", {"slept"}, {"slept"}}, {"speak", {"spoke"}, {"spoken"}}, {"spend", {"spent"}, {"spent"}},
        {"stand", {"stood"}, {"stood"}}, {"steal", {"stole"}, {"stolen"}}, {"swim", {"swam"}, {"swum"}},
        {"take", {"took"}, {"taken"}}, {"teach", {"taught"}, {"taught"}}, {"tear", {"tore"}, {"torn"}},
        {"tell", {"told"}, {"told"}}, {"think", {"thought"}, {"thought"}}, {"throw", {"threw"}, {"thrown"}},
        {"understand", {"understood"}, {"understood"}}, {"wake", {"woke"}, {"woken"}}, {"wear", {"wore"}, {"worn"}},
        {"win", {"won"}, {"won"}}, {"write", {"wrote"}, {"written"}},
    };
    // clang-format on
    return verbs;
}

// The question is only the changing end of the wording; the words before it are common to a whole
// table and are passed to pairFile. Exactly one answer fits, so a question with two right answers
// can't be told here.
struct Pair {
    const char* question;
    const char* answer;
};

// Which verb goes with the phrase.
const std::vector<Pair>& makeOrDo() {
    // clang-format off
    static const std::vector<Pair> pairs = {
        {"... a mistake", "make"},      {"... your homework", "do"},     {"... a cake", "make"},
        {"... the shopping", "do"},     {"... a decision", "make"},      {"... the washing-up", "do"},
        {"... a phone call", "make"},   {"... business", "do"},          {"... money", "make"},
        {"... your best", "do"},        {"... a noise", "make"},         {"... the housework", "do"},
        {"... friends", "make"},        {"... exercise", "do"},          {"... a promise", "make"},
        {"... someone a favour", "do"}, {"... progress", "make"},        {"... the dishes", "do"},
        {"... an effort", "make"},      {"... damage", "do"},            {"... a plan", "make"},
        {"... research", "do"},         {"... a suggestion", "make"},    {"... the ironing", "do"},
        {"... the bed", "make"},        {"... a job", "do"},             {"... an excuse", "make"},
        {"... harm", "do"},             {"... a complaint", "make"},     {"... a course", "do"},
        {"... a speech", "make"},       {"... the cooking", "do"},       {"... sure", "make"},
        {"... nothing", "do"},          {"... room for someone", "make"}, {"... your hair", "do"},
    };
    // clang-format on
    return pairs;
}

// Each pair is asked in one direction only, left to right: "hot" wants "cold", and no record asks
// for the opposite of "cold".
const std::vector<Pair>& opposites() {
    // clang-format off
    static const std::vector<Pair> pairs = {
        {"hot", "cold"},       {"big", "small"},      {"old", "young"},      {"fast", "slow"},
        {"happy", "sad"},      {"long", "short"},     {"heavy", "light"},    {"rich", "poor"},
        {"early", "late"},     {"open", "closed"},    {"full", "empty"},     {"strong", "weak"},
        {"clean", "dirty"},    {"hard", "soft"},      {"wet", "dry"},        {"easy", "difficult"},
        {"cheap", "expensive"}, {"thick", "thin"},    {"noisy", "quiet"},    {"deep", "shallow"},
        {"wide", "narrow"},    {"true", "false"},     {"safe", "dangerous"}, {"first", "last"},
        {"remember", "forget"}, {"arrive", "leave"},  {"buy", "sell"},       {"win", "lose"},
        {"push", "pull"},      {"above", "below"},    {"inside", "outside"}, {"always", "never"},
        {"friend", "enemy"},   {"question", "answer"}, {"beginning", "end"}, {"day", "night"},
    };
    // clang-format on
    return pairs;
}

// The one place where records meet the test file's layout. Questions come as std::string because
// the callers join them from parts, while answers stay pointers to the tables' literals until they
// are stored in the file.
GeneratedFile endFile(const std::string& name, const std::string& description,
                      const std::vector<std::pair<std::string, std::vector<const char*>>>& records) {
    testfiles::TestFile file;
    file.Description = description;
    // The count is narrowed to one byte, so a table must stay at 255 rows or fewer; 256 would be
    // stored as 0. The longest table here, the verbs, has 89.
    file.RecordCount = static_cast<std::uint8_t>(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        file.Questions[i + 1] = records[i].first;
        // Slots count from 1, and the answer's number comes before the record's. For "be" in the
        // past tense, record 1, "was" goes to Answers[1][1] and "were" to Answers[2][1].
        for (std::size_t a = 0; a < records[i].second.size(); ++a) file.Answers[a + 1][i + 1] = records[i].second[a];
    }
    return {name, testfiles::EndFileBytes(file), static_cast<int>(records.size())};
}

// The flag alone picks the list of forms, while the form's name is only text for the questions and
// the description, so the caller must pass two that match. "past participle" with true asks for
// the past participle of "go" and takes "gone".
GeneratedFile verbFile(const std::string& name, const std::string& form, bool participle) {
    std::vector<std::pair<std::string, std::vector<const char*>>> records;
    for (const Verb& verb : irregularVerbs())
        records.emplace_back("the " + form + " of \"" + verb.base + "\"", participle ? verb.participle : verb.past);
    return endFile(name, "Irregular verbs: the " + form + " of each verb", records);
}

// The lead is put before each question as it stands, so it must end with its own space: "the
// opposite of " and "hot" give "the opposite of hot".
GeneratedFile pairFile(const std::string& name, const std::string& description, const std::string& lead,
                       const std::vector<Pair>& pairs) {
    std::vector<std::pair<std::string, std::vector<const char*>>> records;
    // The single answer is wrapped in a list of one to fit the record form that the verbs need.
    for (const Pair& pair : pairs) records.emplace_back(lead + pair.question, std::vector<const char*>{pair.answer});
    return endFile(name, description, records);
}

}  // namespace

// The file names carry no folder. Each call encodes the files afresh from the tables, which are
// built only the first time.
std::vector<GeneratedFile> HandmadeFiles() {
    return {
        verbFile("irregular_verbs1.end", "past tense", false),
        verbFile("irregular_verbs2.end", "past participle", true),
        pairFile("make_do.end", "Make or do: which verb goes with the words", "make or do: ", makeOrDo()),
        pairFile("opposites_en1.end", "Opposites: the word that means the opposite", "the opposite of ", opposites())};
}

}  // namespace practice
