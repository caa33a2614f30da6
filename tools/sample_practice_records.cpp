// Prints the random sample of a language's native practice records that a reviewer judges, as
// the lines of a judged sample without their verdicts: file, question, answers, tab-separated.
//
//   sample_practice_records PROGRAM_FOLDER PREFIX [SEED [COUNT]]   (PREFIX: "pl" for pl_*.ntd)

#include <cstdio>
#include <cstdlib>

#include "tools/practice_sample.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: sample_practice_records PROGRAM_FOLDER PREFIX [SEED [COUNT]]\n");
        return 2;
    }
    unsigned seed = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : practice::SampleSeed;
    std::size_t count = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : practice::SampleSize;
    for (const auto& record : practice::DrawSample(argv[1], argv[2], count, seed))
        std::printf("%s\t%s\t%s\n", record.file.c_str(), record.question.c_str(), record.answers.c_str());
    return 0;
}
