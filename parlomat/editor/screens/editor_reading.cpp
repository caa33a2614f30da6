/*
 * Speaks the current record and replaces the edited file by an imported one. The reading functions
 * work on an ItemTexts that the caller fills, so they need not know which editor is open.
 * importTestFile changes the form itself: it finds the name, loads the file, and resets the cursor
 * only after a successful load.
 */
#include "parlomat/editor/screens/editor_reading.h"

#include "parlomat/editor/screens/editor_common.h"
#include "parlomat/testfiles/rules/import_name.h"
#include "parlomat/testfiles/rules/file_access.h"
#include "platform/keymap.h"

namespace editor {
namespace {

using namespace keymap;

std::string_view currentItem(const ItemTexts& items) {
    if (items.record == 0) return items.description;
    if (items.field == 0) return items.question;
    // Fields 1 to 3 map to indexes 0 to 2, so field must not exceed 3 here.
    return items.answers[static_cast<std::size_t>(items.field - 1)];
}

testfiles::FileOutcome loadImport(ui::TForm1& form, const testfiles::Path& path) {
    // Loaded into a local first, so that a load failing halfway cannot damage the file being
    // edited.
    testfiles::TestFile imported;
    auto outcome = form.wizard.NewFileKind == 2 ? testfiles::LoadNtdFile(path, imported)
                                                : testfiles::LoadEndFile(path, imported);
    if (outcome.ok()) form.TestFile = imported;
    return outcome;
}

}  // namespace

std::string_view fieldPrompt(int field) {
    constexpr std::string_view Prompts[] = {"enter question.  ", "enter first answer.  ", "enter second answer. ",
                                            "enter third answer.  "};
    // A number outside 0 to 3 falls back to the question's prompt instead of reading past the
    // array.
    return Prompts[field >= 0 && field <= 3 ? field : 0];
}

void readAnswers(ui::TForm1& form, const ItemTexts& items) {
    constexpr std::string_view Labels[] = {"first answer  ", "second answer ", "third answer "};
    for (std::size_t i = 0; i < items.answers.size(); ++i)
        if (!items.answers[i].empty()) ui::sayToEnd(form, Voice::English2,
                std::string(Labels[i]) + std::string(items.answers[i]));
}

void readItem(ui::TForm1& form, int key, const ItemTexts& items) {
    std::string description = "Description " + std::string(items.description);
    if (key == VK_F2 && items.record == 0) ui::sayToEnd(form, Voice::English2, description);
    if (key == VK_F2 && items.record > 0) {
        ui::sayToEnd(form, Voice::English2, "record " + std::to_string(items.record));
        std::string label = items.wordOnly ? "" : "Question ";
        if (!items.question.empty()) ui::sayToEnd(form, Voice::English2, label + std::string(items.question));
        readAnswers(form, items);
    }
    // F3 puts the word "Description" before the text on record 0, while F4 spells the bare text.
    if (key == VK_F3) ui::say(form, Voice::English2, items.record == 0 ? description : std::string(currentItem(items)));
    if (key == VK_F4) ui::say(form, Voice::English2, speech::spell(currentItem(items)));
}

void importTestFile(ui::TForm1& form) {
    auto named = testfiles::ReadImportName(form.WorkFolder);
    if (named.outcome.status == testfiles::FileStatus::Missing) return;
    // When the name itself could not be read, its outcome takes the place of the load's, so both
    // failures are reported below.
    auto outcome = named.outcome.ok() ? loadImport(form, testfiles::Path(form.WorkFolder) / named.name) : named.outcome;
    if (!outcome.ok()) {
        ui::play(form, sound::SfxWrong, sound::PlaySync);
        ui::say(form, Voice::English2, "Import failed. " + outcome.message);
        return;
    }
    auto& cursor = form.editorCursor;
    cursor.CurrentField = 0;
    cursor.CurrentRecord = 0;
    // The next key rewrites the description from EntryBuffer, so old text left there would
    // overwrite the imported one.
    cursor.EntryBuffer = form.TestFile.Description;
}

}  // namespace editor
