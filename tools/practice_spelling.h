#pragma once
// A language's spelling dictionary (Debian's hunspell-xx): the source data of some dictionaries
// has misspelt native words ("complekso", "cigarillo"), which a learner must not be taught.

#include <memory>
#include <string>

namespace practice {

struct Spelling;

struct SpellingDeleter {
    void operator()(Spelling* spelling) const;
};
using SpellingHandle = std::unique_ptr<Spelling, SpellingDeleter>;

// The dictionary of `folder`/`name`.aff and .dic (UTF-8 ones only); null when it is not installed.
SpellingHandle LoadSpelling(const std::string& folder, const std::string& name);

// True when every word of the UTF-8 text is spelt right.
bool IsSpeltRight(const Spelling& spelling, const std::string& text);

}  // namespace practice
