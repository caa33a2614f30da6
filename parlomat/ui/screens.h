#pragma once
// The two integers that select the screen. While the main menu is shown, ScreenMode is its
// highlighted entry.

namespace ui {

enum ScreenModeValue : int {
    ModeHelp = 0,
    ModeEnglishEnglish = 1,
    ModeNativeEnglish = 2,
    ModeListening = 3,
    ModeEnglishNative = 4,
    // 5 is not used: the main menu steps over it.
    ModeCreateFile = 6,
    ModeOptions = 7,
    ModeExit = 8,
    ModeBlindQuestion = 10,
    ModeLanguageChoice = 11,
    ModeLanguageIntro = 112,
};

enum ScreenStageValue : int {
    StageMenu = 0,
    StageOpen = 1,
    StageRun = 2,
    StageEdit = 3,
    StageCorrect = 21,
    StageMistake = 22,
    StageProgress = 30,  // a browser's drawn progress page
    StageLoadError = 100,
    StageFinished = 200,
};

constexpr bool isTestKind(int mode) {
    return mode >= ModeEnglishEnglish && mode <= ModeEnglishNative;
}

}  // namespace ui
