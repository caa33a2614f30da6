#include "parlomat/shell/screen_table.h"

#include "parlomat/editor/screens/new_file_screens.h"
#include "parlomat/help/screens/help_screen.h"
#include "parlomat/options/screens/options_screen.h"
#include "parlomat/shell/first_run.h"
#include "parlomat/shell/main_menu.h"
#include "parlomat/testfiles/screens/kind_screens.h"

#include <vector>

namespace shell {
namespace {

// The menu's row comes first: it matches every mode, so while the menu is shown no later row sees
// a key, and a handler that returns to the menu and lets its key pass (Escape, any key on a load
// error) ends in the router's final repaint, which shows the menu. The test kinds' rows keep each
// kind's own order (its record says why).
std::vector<ScreenRow> joined() {
    std::vector<ScreenRow> rows;
    for (std::span<const ScreenRow> part :
         {std::span<const ScreenRow>(MenuRows), std::span<const ScreenRow>(help::HelpRows), testfiles::TestKindRows(),
          std::span<const ScreenRow>(editor::EditorRows), std::span<const ScreenRow>(options::OptionsRows),
          std::span<const ScreenRow>(FirstRunRows)})
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

}  // namespace

std::span<const ScreenRow> ScreenTable() {
    static const std::vector<ScreenRow> rows = joined();
    return rows;
}

const ScreenRow* screenRow(int mode, int stage) {
    for (const ScreenRow& row : ScreenTable())
        if (matches(row, mode, stage)) return &row;
    return nullptr;
}

}  // namespace shell
