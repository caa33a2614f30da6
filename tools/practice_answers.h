#pragma once
// The English answers that a native record accepts: the translation the dictionaries agree on and
// the common words of its WordNet sense, so that a learner who knows a right word is not told it
// is wrong (examen: test, exam, examination).

#include <string>
#include <vector>

#include "tools/practice_wordnet.h"

namespace practice {

// Up to three answers, `word` first, then the other words of its sense that the reverse
// dictionary also gives or whose commonest sense it is, commonest in it first, of three letters or
// more and at most three words. The sense is the main sense of `word` (a quarter of its tagged
// count or more, of the native word's part of speech `part` when known) that holds the most
// other `reverseTranslations`; with none, `word`
// stands alone, since nothing tells which of its senses is meant.
std::vector<std::string> AnswersFor(const WordNet& wordNet, const SenseIndex& index, const std::string& word,
                                    const std::vector<std::string>& reverseTranslations, char part);


// The share of the word's tagged count that its commonest sense holds: near 1 the word says one
// thing ("kitchen"), near 0 it has no one translation ("give").
double CommonestSenseShare(const SenseIndex& index, const std::string& word);

// The answers with the native word's own first-sense translations put after the first answer, up
// to three in all: they are what the native word means ("pistolet": gun, pistol). Only WordNet's
// words whose commonest sense is of the first answer's part of speech count.
std::vector<std::string> WithNativeFirstSense(const SenseIndex& index, std::vector<std::string> answers,
                                              const std::vector<std::string>& firstSense);

// The answers with those of the other words that stand for the first answer's commonest sense
// after them, up to three in all ("amaze" takes "astonish", not "surprise").
std::vector<std::string> WithWordsOfItsSense(const SenseIndex& index, std::vector<std::string> answers,
                                             const std::vector<std::string>& others);

// The answers with the English words that two sources give the native word after them, up to
// three in all: its reverse dictionary and a third language's ("Vertrauen": confidence, and trust,
// which both Ding and Polish "zaufanie" give). Only words whose commonest WordNet sense is of the
// first answer's part of speech count.
std::vector<std::string> WithTranslationsBothGive(const SenseIndex& index, std::vector<std::string> answers,
                                                  const std::vector<std::string>& reverse,
                                                  const std::vector<std::string>& pivot);

// True when the word's commonest sense is of that part of speech (any, for 0): "private" asks for
// an adjective, not for the soldier.
bool CommonestIsPartOfSpeech(const SenseIndex& index, const std::string& word, char part);

// The part of speech of the word's commonest sense, or 0 when WordNet lacks the word.
char CommonestPartOfSpeech(const SenseIndex& index, const std::string& word);

// True when a sense's translations are mostly about `word`: at least half of them are the word
// or share a WordNet sense with it. The reverse dictionary's "achievement, act, action" for
// "action" is not about "achievement"; "exam, test" for "egzamin" is about "test".
bool IsMostlyAbout(const SenseIndex& index, const std::vector<std::string>& translations, const std::string& word);

// True when no other of the translations is more than twice as common in WordNet as `word` (by
// tagged count over the senses of the part of speech of its commonest): a native word whose
// reverse entries also say "number" is not asked for "figure", nor one that also says "sea" for
// "ocean".
bool IsTheCommonestMeaning(const SenseIndex& index, const std::vector<std::string>& translations,
                           const std::string& word);

// True when `other` is a word of the commonest WordNet sense of `word`: it can stand for it where
// `word` means what it means most ("door", "doorway"; not "door", "gate").
bool InCommonestSense(const SenseIndex& index, const std::string& word, const std::string& other);

// The English twin of a learned native noun by its regular ending, accents left out ("cesión":
// "cession", "visitación": "visitation", "édition": "edition"), when WordNet has it; else empty.
std::string EnglishTwin(const SenseIndex& index, const std::string& native);

// True when the native noun has an English twin that is none of the answers and shares no sense
// with the first: data drawn through a third language that lacks the twin pairs the noun with a
// neighbour ("cesión" with "abandonment", "visitación" with "inspection").
bool MeansItsEnglishTwin(const SenseIndex& index, const std::string& native, const std::vector<std::string>& answers);

// True when the English word is the native word's twin by its letters: without accents, the two
// share a beginning of five letters or more that leaves at most two of either over ("primitiv" and
// "primitive"; not "Rat" and "rate").
bool IsCognate(const std::string& native, const std::string& english);

// The answers with the words that own the native word (WordsOwning) and have a sense of the first
// answer's part of speech, three at most: its twin next to the first, before the dictionary's
// rarer words ("primitiv": crude, primitive, earthy), the others where there is room
// ("Vertrauen": confidence, faith, trust).
std::vector<std::string> WithWordsOwningIt(const SenseIndex& index, std::vector<std::string> answers,
                                           const std::string& native, const std::vector<std::string>& owning);

// True when the two words share a WordNet synset: they can stand for each other in one sense.
bool ShareASense(const SenseIndex& index, const std::string& a, const std::string& b);

}  // namespace practice
