// The program's own aliases on a system whose fontconfig has none: the configuration here lists
// the installed fonts and nothing else.

#include "platform/canvas.h"
#include "platform/fonts.h"
#include "tests/support/temp_registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using testing_support::writeFile;

// The family is asked for through a 1x1 bitmap because resolvedFamily reads the name from a canvas
// font; nothing is drawn.
std::string familyOf(const char* name) {
    canvas::Bitmap bitmap = canvas::makeBitmap(1, 1);
    bitmap.canvas.font.name = name;
    return canvas::resolvedFamily(bitmap);
}

TEST(FontAliases, OurFileMapsTheWindowsFamiliesOnASystemWithoutAliases) {
    testing_support::TempFolder folder;
    writeFile(folder.path / "bare.conf",
              "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
              "<fontconfig><dir>/usr/share/fonts</dir><cachedir>" + (folder.path / "cache").string() +
                  "</cachedir></fontconfig>\n");
    // Only this test runs in this program, so fontconfig starts with the bare configuration.
    setenv("FONTCONFIG_FILE", (folder.path / "bare.conf").c_str(), 1);
    // The families are listed before an alias is loaded. The next two assertions are
    // preconditions: Liberation Serif must be installed and "times new roman" must not lead to it
    // yet, or the later checks would pass without loadAliases doing its part.
    std::vector<std::string> families = fonts::installedFamilies();
    ASSERT_NE(std::find(families.begin(), families.end(), "Liberation Serif"), families.end());
    ASSERT_NE(familyOf("times new roman"), "Liberation Serif") << "the bare configuration has aliases after all";

    // Unclosed XML and a file that does not exist must both give false. They come before the good
    // file, so its success also shows that a failed load does not block a later one.
    writeFile(folder.path / "broken.conf", "<fontconfig><alias>");
    EXPECT_FALSE(fonts::loadAliases((folder.path / "broken.conf").string()));
    EXPECT_FALSE(fonts::loadAliases((folder.path / "missing.conf").string()));

    ASSERT_TRUE(fonts::loadAliases(PARLOMAT_DIST "/parlomat-fonts.conf"));
    EXPECT_EQ(familyOf("times new roman"), "Liberation Serif");
    EXPECT_EQ(familyOf("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(familyOf("Arial"), "Liberation Sans");
    EXPECT_EQ(familyOf("Courier New"), "Liberation Mono");
    // Comic Neue is not required on the system, so its alias is checked just where the font is
    // installed.
    if (std::find(families.begin(), families.end(), "Comic Neue") != families.end()) {
        EXPECT_EQ(familyOf("Comic Sans MS"), "Comic Neue");
    }
    EXPECT_EQ(familyOf("DejaVu Sans"), "DejaVu Sans") << "installed families stay themselves";
}

}  // namespace
