/*
 * Tells how the learner is doing with the highlighted file: it loads the file, gathers its answers
 * from the history, works out the figures, and then both draws and speaks them. A step that fails
 * ends the call with a spoken sentence, before the progress page is set.
 */
#include "parlomat/testfiles/screens/browser_progress.h"

#include "parlomat/progress/clock.h"
#include "parlomat/progress/file_records.h"
#include "parlomat/testfiles/screens/browser_files.h"
#include "parlomat/testfiles/screens/browser_speech.h"
#include "parlomat/testfiles/screens/progress_page.h"
#include "parlomat/testfiles/rules/file_names.h"
#include "parlomat/testruns/screens/run_engine.h"

#include <memory>

namespace testfiles {
namespace {

constexpr std::string_view NoFileHighlighted = "No file is highlighted. ";
constexpr std::string_view FileUnreadable = "The test file could not be read. ";

std::int64_t today() { return progress::LocalDay(progress::NowSeconds()); }

}  // namespace

void SayFileProgress(ui::TForm1& form) {
    std::string_view name = highlightedName(form);
    const BrowserKind& kind = browsedKind(form).browser;
    // Stops a name of another format before the kind's loader sees it.
    if (FormatOfName(name) != kind.format) return ui::say(form, ui::Voice::English1, NoFileHighlighted);
    auto file = std::make_unique<TestFile>();
    if (!kind.load(pathInWorkFolder(form, name), *file).ok()) return ui::say(form, ui::Voice::English1, FileUnreadable);
    std::string title(BaseName(name));
    auto answers = progress::AnswersOfFile(form.progress, title, form.ScreenMode);
    // Asked after the lookup and before the answers are used, so that trouble with the history is
    // not told as no progress.
    std::string_view trouble = progress::HistoryTrouble(form.progress);
    if (!trouble.empty()) return ui::say(form, ui::Voice::English1, trouble);
    auto keys = progress::RecordKeysOf(*file, testruns::asksNativeQuestion(form.ScreenMode));
    // Taken once, so that the figures, the daily counts and the page agree even if midnight passes
    // meanwhile.
    std::int64_t day = today();
    auto figures = progress::FiguresOf(keys, answers, day);
    form.progress.Page = {std::string(name), figures, progress::DailyCountsOf(answers, day), day};
    ShowProgressPage(form);
    // The name goes as name bytes, the figures after it (": N records, ...").
    sayWithFileName(form, "", SpeakableName(title), progress::FiguresSpoken("", figures));
}

}  // namespace testfiles
