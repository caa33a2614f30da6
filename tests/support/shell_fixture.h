#pragma once
// The main program's form in this process, on a headless window, started for real: its own
// copy of the program folder as the current folder, its own registry root, the real voxhost.

#include "parlomat/ui/form.h"
#include "tests/support/temp_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

struct ShellRun {
    TempFolder folder;
    std::filesystem::path previousFolder;
    std::unique_ptr<window::Window> window;
    std::unique_ptr<ui::TForm1> form;
    window::Handlers handlers;
    std::size_t heard = 0;  // journal lines that newSpeech has already handed out

    // settings: the contents of pm.ini; empty for a first run.
    // withSpeechServer false: the program folder lacks voxhost.
    // onDisplay: a real window on the X display of $DISPLAY instead of a headless one.
    explicit ShellRun(const std::string& settings, int width = 1280, int height = 1024,
                      bool withSpeechServer = true, bool onDisplay = false);
    ~ShellRun();
    std::vector<std::string> journal() const;  // "131 0 Help " lines
    std::string lastSpoken() const;            // the text of the last request
    // The journal's lines since the last look, as "voice text".
    std::vector<std::string> newSpeech();
    // The lines that the key, pressed on the window, made the program say.
    std::vector<std::string> speechAfter(int key);
    const canvas::Bitmap& screen() const;
    // A key pressed and released on the window, and handled as the program handles it.
    void press(int key, window::ShiftState shift = {});
    // Marks the window's picture, so a test can tell whether it was painted again.
    void markScreen();
    bool repainted() const;
    // How many pixels of the window's picture differ from a whole repaint of the same screen,
    // which the window then shows: none when every repaint of parts alone showed all it changed.
    int differingFromWholeRepaint();
};

// Blind mode on, voices 0 1 2, Polish, its first layout, the first font, character-set row 15;
// the second with the quick speech profile, for suites that speak a great deal.
inline constexpr char BlindSettings[] = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
inline constexpr char QuickBlindSettings[] = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n1\r\n";

// The text that the key made the program say; "(nothing)" when it said nothing.
std::string spokenAfterKey(ShellRun& run, int key);

// A suite whose tests share one form, started once with these settings: starting the program
// costs far more than most of its tests.
template <const char* Settings = BlindSettings>
class SharedShellSuite : public ::testing::Test {
protected:
    static inline ShellRun* run = nullptr;
    static void SetUpTestSuite() { run = new ShellRun(Settings); }
    static void TearDownTestSuite() {
        delete run;
        run = nullptr;
    }
    ui::TForm1& form = *run->form;
    std::string spokenAfter(int key) { return spokenAfterKey(*run, key); }
};

}  // namespace testing_support
