#pragma once
// KVTML 2, the XML vocabulary format of the desktop's flash-card trainers: identifiers (the
// languages, each with a locale that may be a code, a language's name or a column's title),
// entries holding one translation per identifier, and lessons that hold entries.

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
    std::string id;
    int line = 0;
    std::vector<std::pair<std::string, std::string>> texts;  // identifier id, translation text
};

struct KvtmlLesson {
    std::string name;
    std::vector<std::string> entryIds;
};

struct KvtmlDocument {
    bool ok = true;
    std::string problem;  // names the line or the element
    std::string title;
    std::vector<KvtmlIdentifier> identifiers;
    std::vector<KvtmlEntry> entries;
    std::vector<KvtmlLesson> lessons;  // nested lessons each on their own, in document order
};

// Parses the XML; malformed XML or a document that is not KVTML is a problem naming its line.
KvtmlDocument ParseKvtml(std::string_view bytes);

// The text of the entry's translation of the identifier; empty when it has none.
std::string TranslationOf(const KvtmlEntry& entry, const std::string& id);

}  // namespace importing
