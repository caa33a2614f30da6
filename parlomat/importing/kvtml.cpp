#include "parlomat/importing/kvtml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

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

std::string childText(const pugi::xml_node& node, const char* name) { return node.child(name).text().as_string(); }

std::string collapsedSpaces(std::string_view text) {
    std::string out;
    for (char c : text) {
        bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::vector<KvtmlIdentifier> readIdentifiers(const pugi::xml_node& root) {
    std::vector<KvtmlIdentifier> identifiers;
    for (pugi::xml_node node : root.child("identifiers").children("identifier"))
        identifiers.push_back({node.attribute("id").as_string(), collapsedSpaces(childText(node, "name")),
                               collapsedSpaces(childText(node, "locale"))});
    return identifiers;
}

KvtmlEntry readEntry(const pugi::xml_node& node, const LineIndex& lines) {
    KvtmlEntry entry;
    entry.where = std::string("entry ") + node.attribute("id").as_string() + " (line " +
                  std::to_string(lines.lineOf(node.offset_debug())) + ")";
    for (pugi::xml_node translation : node.children("translation"))
        entry.texts.emplace_back(translation.attribute("id").as_string(),
                                 collapsedSpaces(childText(translation, "text")));
    return entry;
}

std::string textOf(const KvtmlEntry& entry, const std::string& id) {
    for (const auto& [textId, text] : entry.texts)
        if (textId == id) return text;
    return {};
}

KvtmlDocument refused(std::string problem) { return {false, std::move(problem), {}, {}, {}}; }

}  // namespace

KvtmlDocument ParseKvtml(std::string_view bytes) {
    LineIndex lines(bytes);
    pugi::xml_document xml;
    pugi::xml_parse_result parsed = xml.load_buffer(bytes.data(), bytes.size());
    if (!parsed) return refused("line " + std::to_string(lines.lineOf(parsed.offset)) + ": " + parsed.description());
    pugi::xml_node root = xml.document_element();
    if (std::string_view(root.name()) != "kvtml")
        return refused("line " + std::to_string(lines.lineOf(root.offset_debug())) + ": the root element is <" +
                       root.name() + ">, not <kvtml>");
    KvtmlDocument document;
    document.title = collapsedSpaces(root.child("information").child("title").text().as_string());
    document.identifiers = readIdentifiers(root);
    if (document.identifiers.empty()) return refused("no <identifier> in <identifiers>");
    for (pugi::xml_node node : root.child("entries").children("entry"))
        document.entries.push_back(readEntry(node, lines));
    return document;
}

bool IsEnglishLocale(std::string_view locale) {
    if (locale.size() < 2) return false;
    bool en = std::tolower(static_cast<unsigned char>(locale[0])) == 'e' &&
              std::tolower(static_cast<unsigned char>(locale[1])) == 'n';
    return en && (locale.size() == 2 || locale[2] == '_' || locale[2] == '-');
}

KvtmlColumns ChooseKvtmlColumns(const KvtmlDocument& document, bool nativeNamed) {
    const auto& ids = document.identifiers;
    if (ids.size() == 1) return {true, {}, OutputKind::Lew, ids[0].id, {}, {}};
    auto english =
        std::find_if(ids.begin(), ids.end(), [](const KvtmlIdentifier& i) { return IsEnglishLocale(i.locale); });
    if (english == ids.end())
        return {false, "no <identifier> has an English <locale> for the answers", OutputKind::End, {}, {}, {}};
    auto other = std::find_if(ids.begin(), ids.end(), [&](const KvtmlIdentifier& i) {
        return &i != &*english && (nativeNamed || !IsEnglishLocale(i.locale));
    });
    if (other != ids.end()) return {true, {}, OutputKind::Ntd, other->id, english->id, other->locale};
    auto second =
        std::find_if(english + 1, ids.end(), [](const KvtmlIdentifier& i) { return IsEnglishLocale(i.locale); });
    return {true, {}, OutputKind::End, english->id, second->id, {}};
}

SourceData KvtmlEntries(const KvtmlDocument& document, const KvtmlColumns& columns) {
    SourceData data;
    data.title = document.title;
    data.wordList = columns.kind == OutputKind::Lew;
    for (const KvtmlEntry& entry : document.entries) {
        SourceEntry source{entry.where, textOf(entry, columns.questionId), {}};
        if (!data.wordList) source.answers.push_back(textOf(entry, columns.answerId));
        data.entries.push_back(std::move(source));
    }
    return data;
}

}  // namespace importing
