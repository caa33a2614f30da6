#pragma once
// KVTML 2, the XML vocabulary format of the desktop's flash-card trainers: identifiers (the
// languages, each with a locale) and entries holding one translation per identifier.

#include <string>
#include <string_view>
#include <vector>

#include "parlomat/importing/source_entry.h"

namespace importing {

struct KvtmlIdentifier {
    std::string id;
    std::string name;
    std::string locale;
};

struct KvtmlEntry {
    std::string where;                                       // "entry 3 (line 40)"
    std::vector<std::pair<std::string, std::string>> texts;  // identifier id, translation text
};

struct KvtmlDocument {
    bool ok = true;
    std::string problem;  // names the line or the element
    std::string title;
    std::vector<KvtmlIdentifier> identifiers;
    std::vector<KvtmlEntry> entries;
};

// Parses the XML; malformed XML or a document that is not KVTML is a problem naming its line.
KvtmlDocument ParseKvtml(std::string_view bytes);

// True for "en", "en_GB", "en-US" in any letter case.
bool IsEnglishLocale(std::string_view locale);

// Which identifiers give the question and the answers, and the test file kind that follows.
struct KvtmlColumns {
    bool ok = true;
    std::string problem;
    OutputKind kind = OutputKind::End;
    std::string questionId;
    std::string answerId;      // empty for a word list
    std::string nativeLocale;  // the question's locale in a ".ntd"
};

// One identifier: a word list. An English and another: a ".ntd" from the other; two English: a
// ".end" with the first as the question. With `nativeNamed` (a language given by the user) the
// first identifier that is not the answers' is the native question.
KvtmlColumns ChooseKvtmlColumns(const KvtmlDocument& document, bool nativeNamed);

// The chosen translations of every entry.
SourceData KvtmlEntries(const KvtmlDocument& document, const KvtmlColumns& columns);

}  // namespace importing
