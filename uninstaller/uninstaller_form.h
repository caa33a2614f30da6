#pragma once
// The uninstaller's one form: what it shows, the pictures and sounds it carries, and how it ends.

#include "platform/canvas.h"
#include "platform/window.h"
#include "uninstaller/input_rules.h"

#include <cstdint>
#include <span>
#include <string>

namespace uninstaller {

constexpr const char* Caption = "Parlomat - Uninstaller";
constexpr int FormWidth = 600, FormHeight = 440;
constexpr int Timer1Interval = 50;  // the window is redrawn this often

// Exit codes: removed (0), cancelled with nothing changed (1), removed but the program file
// itself is left for the user to delete (2).
constexpr int ExitRemoved = 0, ExitCancelled = 1, ExitProgramLeft = 2;

struct Form {
    window::Window* window = nullptr;
    FormStage Stage = FormStage::Confirm;
    bool HoverUninstall = false;
    bool HoverCancel = false;
    std::string InstallFolder;  // the folder the uninstaller runs from, shown as it is
    std::string RemovalFolder;  // the same with a '/' at its end
    std::string StatusText;
    int Progress = 0;
    // The self-removal script could not be written or started: the window says so, and any key
    // or click ends the program.
    bool SelfRemovalFailed = false;
    std::string ProgramPath;  // the running program's file, found at start-up
    int ExitCode = ExitCancelled;

    canvas::Bitmap OffScreen;
    canvas::Bitmap SidePicture;
    canvas::Bitmap UninstallButton, UninstallHover, CancelButton, CancelHover;
    // The WAV images stay in the program's resources, valid until the process ends.
    std::span<const std::uint8_t> FarewellSound, HalfwaySound, ClickSound;
};

}  // namespace uninstaller
