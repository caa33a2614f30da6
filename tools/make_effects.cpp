// Build step: synthesises the fifteen sound effects and writes them as "efc.dat" to the path given.

#include "tools/byte_files.h"
#include "tools/effect_archive.h"
#include "tools/effect_sounds.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_effects OUTPUT\n");
        return 2;
    }
    std::vector<std::uint8_t> archive = effect_archive::encode(effect_sounds::allEffectImages());
    if (archive.size() != sound::EffectArchiveSize || !byte_files::write(argv[1], archive)) {
        std::fprintf(stderr, "make_effects: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
