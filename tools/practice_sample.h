#pragma once
// The random sample of a language's native practice records that a reviewer judges record by
// record: drawn with a recorded seed from the language's files in name order, so that anyone can
// draw the same records again and see whether the files still hold what was judged. A new
// judgement takes a new seed, so that it is not of the records the rules were mended by.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace practice {

constexpr unsigned SampleSeed = 24;  // the first judgement's
constexpr std::size_t SampleSize = 30;

struct SampledRecord {
    std::string file;       // its name
    std::string question;   // UTF-8
    std::string answers;    // the accepted English answers, " / " between them
};

// `count` distinct records of the ".ntd" files in the program folder's practice/<prefix>/ whose
// names begin with `prefix` + "_",
// drawn by std::mt19937 seeded with `seed` (each draw an index modulo the number of records, a
// repeat drawn again), in the order drawn. Fewer when the files hold fewer.
std::vector<SampledRecord> DrawSample(const std::filesystem::path& programFolder, const std::string& prefix,
                                      std::size_t count = SampleSize, unsigned seed = SampleSeed);

}  // namespace practice
