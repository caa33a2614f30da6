// Build step: synthesises the built-in music and writes it as a WAV file to the path given.

#include "tools/byte_files.h"
#include "tools/music.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_music OUTPUT\n");
        return 2;
    }
    if (!byte_files::write(argv[1], music::musicImage())) {
        std::fprintf(stderr, "make_music: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
