#pragma once
// Which questions may have come before, in a fixed amount of memory: a Bloom filter over the
// hash of every question, and the hashes at which it answered "perhaps seen". Only questions of
// those hashes are compared exactly, once the files are written, so that identical questions
// anywhere in a large list are merged without keeping every question.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "parlomat/importing/import_plan.h"

namespace importing {

struct RepeatFilter {
    std::vector<std::uint64_t> bits;
    std::vector<std::uint64_t> perhaps;  // the hashes perhaps seen twice; sorted and unique once settled
    std::size_t compactAt = 4096;        // made unique when it grows to this
};

// A filter for an input of about `inputBytes`: a bit for every 4 bytes, from 64 kilobits to 16
// megabits (2 MB). A filter too small for its list only lets more questions through to be compared.
void SizeRepeatFilter(RepeatFilter& filter, std::size_t inputBytes);

// The question's hash within its group: the question is what identical entries share.
std::uint64_t QuestionHash(std::size_t group, const PlanRecord& record, OutputKind kind);

// The question's bytes: the 8-bit text, or the 16-bit units of a native question.
std::string QuestionKey(const PlanRecord& record, OutputKind kind);

// Adds the hash; one perhaps seen before is remembered.
void NoteQuestion(RepeatFilter& filter, std::uint64_t hash);

// Sorts the remembered hashes; then PerhapsRepeated answers.
void SettleRepeats(RepeatFilter& filter);
bool PerhapsRepeated(const RepeatFilter& filter, std::uint64_t hash);

}  // namespace importing
