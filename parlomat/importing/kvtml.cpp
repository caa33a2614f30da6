/*
 * Turns the bytes of a KVTML document into plain structs with pugixml. ParseKvtml refuses
 * malformed XML, another root element or a list without identifiers, and otherwise gathers title,
 * identifiers, entries and lessons. Entries keep their line for later messages, and TranslationOf
 * finds an entry's text by identifier.
 */
#include "parlomat/importing/kvtml.h"

#include <pugixml.hpp>

#include "parlomat/importing/text_clean.h"

#include <algorithm>

namespace importing {
namespace {

// Line numbers of byte offsets, for messages that name a line.
struct LineIndex {
    std::vector<std::size_t> starts{0};
    explicit LineIndex(std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n') starts.push_back(i + 1);
    }
    int lineOf(std::ptrdiff_t offset) const {
        auto after = std::upper_bound(starts.begin(), starts.end(),
                                      static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)));
        return static_cast<int>(after - starts.begin());
    }
};

// A missing child gives an empty string, as pugixml's null nodes can be asked like any other.
std::string childText(const pugi::xml_node& node, const char* name) { return node.child(name).text().as_string(); }

std::vector<KvtmlIdentifier> readIdentifiers(const pugi::xml_node& root) {
    std::vector<KvtmlIdentifier> identifiers;
    for (pugi::xml_node node : root.child("identifiers").children("identifier"))
        identifiers.push_back({node.attribute("id").as_string(), OneLine(childText(node, "name")),
                               OneLine(childText(node, "locale"))});
    return identifiers;
}

KvtmlEntry readEntry(const pugi::xml_node& node, const LineIndex& lines) {
    KvtmlEntry entry{node.attribute("id").as_string(), lines.lineOf(node.offset_debug()), {}};
    for (pugi::xml_node translation : node.children("translation"))
        entry.texts.emplace_back(translation.attribute("id").as_string(),
                                 OneLine(childText(translation, "text")));
    return entry;
}

// Each container of <lessons>, nested ones after their parent, with the entries it holds itself.
void readLessons(const pugi::xml_node& parent, std::vector<KvtmlLesson>& lessons, int depth = 0) {
    // Bounds the recursion: containers are read down to 17 levels. Entries listed only deeper
    // belong to no lesson.
    if (depth > 16) return;
    for (pugi::xml_node container : parent.children("container")) {
        KvtmlLesson lesson{OneLine(childText(container, "name")), {}};
        for (pugi::xml_node entry : container.children("entry")) lesson.entryIds.push_back(entry.attribute("id").as_string());
        // Added before its nested containers, so an entry listed in both parent and child is
        // grouped with the parent.
        lessons.push_back(std::move(lesson));
        readLessons(container, lessons, depth + 1);
    }
}

KvtmlDocument refused(std::string problem) { return {false, std::move(problem), {}, {}, {}, {}}; }

}  // namespace

KvtmlDocument ParseKvtml(std::string_view bytes) {
    LineIndex lines(bytes);
    pugi::xml_document xml;
    // load_buffer parses a copy, so the caller's bytes stay unchanged.
    pugi::xml_parse_result parsed = xml.load_buffer(bytes.data(), bytes.size());
    if (!parsed) return refused("line " + std::to_string(lines.lineOf(parsed.offset)) + ": " + parsed.description());
    pugi::xml_node root = xml.document_element();
    if (std::string_view(root.name()) != "kvtml")
        return refused("line " + std::to_string(lines.lineOf(root.offset_debug())) + ": the root element is <" +
                       root.name() + ">, not <kvtml>");
    KvtmlDocument document;
    document.title = OneLine(root.child("information").child("title").text().as_string());
    document.identifiers = readIdentifiers(root);
    // Callers count on at least one identifier when they choose question and answer.
    if (document.identifiers.empty()) return refused("no <identifier> in <identifiers>");
    for (pugi::xml_node node : root.child("entries").children("entry"))
        document.entries.push_back(readEntry(node, lines));
    readLessons(root.child("lessons"), document.lessons);
    return document;
}

// The first text with the identifier wins; a missing translation and an empty one both give an
// empty string.
std::string TranslationOf(const KvtmlEntry& entry, const std::string& id) {
    for (const auto& [textId, text] : entry.texts)
        if (textId == id) return text;
    return {};
}

}  // namespace importing
