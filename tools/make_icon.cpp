// Build step: renders the program's icon as FOLDER/SIZExSIZE/parlomat.png for each size given,
// the layout of the desktop's icon theme.

#include "tools/app_icon.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Handles the sizes one after another, creating the folder, rendering and writing the PNG, and
// stops with status 1 at the first failure, leaving earlier icons in place.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icon FOLDER SIZE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::path folder = std::filesystem::path(argv[1]) / dimensions;
        std::error_code error;
        // The error is not checked, since a missing folder makes the PNG write fail.
        std::filesystem::create_directories(folder, error);
        cairo_surface_t* icon = app_icon::render(size);
        // atoi gives 0 for text that is not a number, which counts as failure here.
        bool written = size > 0 && cairo_surface_write_to_png(icon, (folder / "parlomat.png").c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(icon);
        if (!written) {
            std::fprintf(stderr, "make_icon: cannot write the %s icon into %s\n", dimensions.c_str(), argv[1]);
            return 1;
        }
    }
    return 0;
}
