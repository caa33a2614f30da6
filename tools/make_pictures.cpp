// Build step: renders the sixteen pictures as "picture1.jpg" .. "picture16.jpg" into the folder given.

#include "tools/byte_files.h"
#include "tools/art_pictures.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures FOLDER\n");
        return 2;
    }
    for (int n = 1; n <= pictures::PictureCount; ++n) {
        std::string file = std::string(argv[1]) + "/picture" + std::to_string(n) + ".jpg";
        if (!byte_files::write(file, pictures::renderPicture(n))) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
