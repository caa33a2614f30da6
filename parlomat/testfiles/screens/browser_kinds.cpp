/*
 * Holds one table row for each of the four test kinds and finds a row by the screen mode. A row
 * joins a file format with the loader, results extension and spoken texts that go with it, so
 * format and loader must be changed together.
 */
#include "parlomat/testfiles/screens/browser_kinds.h"

#include "parlomat/ui/screens.h"

#include <array>

namespace testfiles {
namespace {

// The help texts end in a blank because sayHelp joins further sentences straight onto them.
constexpr std::string_view EnglishEnglishHelp =
    "Open a test english english file. Use arrows up and down to select a file and press enter to start the test. "
    "Press function eight to remove the selected file. ";
constexpr std::string_view NativeEnglishHelp =
    "Open a test native language and english file. Use arrows up and down to select a file and press enter to "
    "start the test. Press function eight to remove the selected file. ";
constexpr std::string_view ListeningHelp =
    "Open a test listening english file. Use arrows up and down to select a file and press enter to start the "
    "test. Press function eight to remove the selected file. ";
constexpr std::string_view EnglishNativeHelp =
    "Open a test native language english file. Use arrows up and down to select a file and press enter to start "
    "the test. Press function eight to remove the selected file. ";

// The two Ntd rows share format, loader and results extension, so both kinds list the same files.
constexpr std::array<BrowserKind, 4> Kinds = {{
    {ui::ModeEnglishEnglish, FileFormat::End, EndResultsExtension, LoadEndFile, EnglishEnglishHelp,
     "Main menu, English English ", false, true},
    {ui::ModeNativeEnglish, FileFormat::Ntd, NtdResultsExtension, LoadNtdFile, NativeEnglishHelp,
     "Main menu, Native language English ", true, true},
    {ui::ModeListening, FileFormat::Lew, ListeningResultsExtension, LoadLewFile, ListeningHelp,
     "Main menu, Listening to english words ", true, true},
    {ui::ModeEnglishNative, FileFormat::Ntd, NtdResultsExtension, LoadNtdFile, EnglishNativeHelp,
     "Main menu, English native language ", true, false},
}};

}  // namespace

const BrowserKind& browserKind(int mode) {
    for (const BrowserKind& kind : Kinds)
        if (kind.mode == mode) return kind;
    // An unknown mode gets the English English row, so callers need no null check; that row must
    // stay first.
    return Kinds[0];
}

}  // namespace testfiles
