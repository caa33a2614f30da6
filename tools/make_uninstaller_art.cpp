// Build step: renders the uninstaller's pictures and sounds into the folder given:
// "side.jpg", "un_1.jpg", "un_2.jpg", "cl_1.jpg", "cl_2.jpg", "farewell.wav", "halfway.wav",
// "click.wav".

#include "tools/byte_files.h"
#include "tools/uninstaller_art.h"
#include "tools/uninstaller_sounds.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// Builds a table of file names and finished bytes, then writes its entries in order to the folder
// given. Wrong usage returns 2, a failed write 1 and success 0.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_uninstaller_art FOLDER\n");
        return 2;
    }
    using uninstaller_art::Button;
    // The whole table is rendered before the first write, so the loop below only does file output.
    const std::pair<const char*, std::vector<std::uint8_t>> files[] = {
        {"side.jpg", uninstaller_art::sidePicture()},
        {"un_1.jpg", uninstaller_art::buttonPicture(Button::Uninstall, false)},
        {"un_2.jpg", uninstaller_art::buttonPicture(Button::Uninstall, true)},
        {"cl_1.jpg", uninstaller_art::buttonPicture(Button::Cancel, false)},
        {"cl_2.jpg", uninstaller_art::buttonPicture(Button::Cancel, true)},
        {"farewell.wav", uninstaller_sounds::farewellTune()},
        {"halfway.wav", uninstaller_sounds::halfwayChime()},
        {"click.wav", uninstaller_sounds::click()},
    };
    for (const auto& [name, bytes] : files) {
        std::string file = std::string(argv[1]) + "/" + name;
        // The first failure ends the run; files already written stay, and the folder must exist
        // because nothing here creates it.
        if (!byte_files::write(file, bytes)) {
            std::fprintf(stderr, "make_uninstaller_art: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
