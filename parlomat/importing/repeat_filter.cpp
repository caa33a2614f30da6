/*
 * Notes question hashes in a bit array and lists those whose bits were all set already. The bits
 * are cleared only by SizeRepeatFilter, so a hash noted twice since then always reaches the list;
 * a chance overlap may add others.
 */
#include "parlomat/importing/repeat_filter.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace importing {
namespace {

constexpr std::size_t MinBits = std::size_t{1} << 16;
constexpr std::size_t MaxBits = std::size_t{1} << 24;
constexpr std::size_t BytesPerBit = 4;
constexpr int Probes = 6;
constexpr std::size_t MinCompact = 4096;

// Each step can be undone, so different inputs never give the same result.
std::uint64_t mixed(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

bool testAndSet(RepeatFilter& filter, std::size_t bit) {
    std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    std::uint64_t& word = filter.bits[bit / 64];
    bool was = (word & mask) != 0;
    word |= mask;
    return was;
}

// The remembered hashes made unique when they have grown, so that one question repeated a
// million times is kept once.
void compact(std::vector<std::uint64_t>& hashes) {
    std::sort(hashes.begin(), hashes.end());
    hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
}

}  // namespace

void SizeRepeatFilter(RepeatFilter& filter, std::size_t inputBytes) {
    // Doubling keeps the size a power of two, which NoteQuestion relies on: 1,000,000 bytes ask
    // for 250,000 bits and get 262,144.
    std::size_t bits = MinBits;
    while (bits < inputBytes / BytesPerBit && bits < MaxBits) bits *= 2;
    filter.bits.assign(bits / 64, 0);
    filter.perhaps.clear();
    filter.compactAt = MinCompact;
}

std::string QuestionKey(const PlanRecord& record, OutputKind kind) {
    if (kind != OutputKind::Ntd) return record.question;
    const auto* units = reinterpret_cast<const char*>(record.nativeQuestion.data());
    return std::string(units, record.nativeQuestion.size() * sizeof(char16_t));
}

std::uint64_t QuestionHash(std::size_t group, const PlanRecord& record, OutputKind kind) {
    std::uint64_t text = std::hash<std::string_view>{}(QuestionKey(record, kind));
    // The 1 is added because mixed(0) is 0, which would leave group 0 without a mark of its own.
    return mixed(text ^ mixed(static_cast<std::uint64_t>(group) + 1));
}

void NoteQuestion(RepeatFilter& filter, std::uint64_t hash) {
    if (filter.bits.empty()) SizeRepeatFilter(filter, 0);
    std::size_t size = filter.bits.size() * 64;
    // An odd step with a power-of-two size makes the probes hit different bits.
    std::uint64_t step = mixed(hash) | 1;
    bool seen = true;
    // testAndSet stands before && so that every bit is set even after a new one is found.
    for (int i = 0; i < Probes; ++i) seen = testAndSet(filter, static_cast<std::size_t>((hash + i * step) % size)) && seen;
    if (!seen) return;
    filter.perhaps.push_back(hash);
    if (filter.perhaps.size() < filter.compactAt) return;
    compact(filter.perhaps);
    // If 3000 hashes remain, the next sort waits for 6000, so sorting stays rare.
    filter.compactAt = std::max(filter.compactAt, 2 * filter.perhaps.size());
}

void SettleRepeats(RepeatFilter& filter) { compact(filter.perhaps); }

// The binary search needs the order that SettleRepeats makes.
bool PerhapsRepeated(const RepeatFilter& filter, std::uint64_t hash) {
    return std::binary_search(filter.perhaps.begin(), filter.perhaps.end(), hash);
}

}  // namespace importing
