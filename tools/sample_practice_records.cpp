// Prints the random sample of a language's native practice records that a reviewer judges, as
// the lines of a judged sample without their verdicts: file, question, answers, tab-separated.
//
//   sample_practice_records PROGRAM_FOLDER PREFIX      (PREFIX: "pl" for the files pl_*.ntd)

#include <cstdio>

#include "tools/practice_sample.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sample_practice_records PROGRAM_FOLDER PREFIX\n");
        return 2;
    }
    for (const auto& record : practice::DrawSample(argv[1], argv[2]))
        std::printf("%s\t%s\t%s\n", record.file.c_str(), record.question.c_str(), record.answers.c_str());
    return 0;
}
