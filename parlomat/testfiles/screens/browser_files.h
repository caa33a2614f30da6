#pragma once
// The browser's list as its screens use it: the kind being browsed, the position of the list
// window, the highlighted file and its path in the work folder.

#include "parlomat/testfiles/rules/list_moves.h"
#include "parlomat/testruns/screens/kinds.h"
#include "parlomat/ui/form.h"

#include <filesystem>
#include <string_view>

namespace testfiles {

inline const testruns::TestKind& browsedKind(const ui::TForm1& form) {
    return testruns::testKind(form.ScreenMode);
}

inline BrowsePosition listPosition(const ui::TForm1& form) {
    return {form.browser.ListTop, form.browser.ListCursor};
}

inline void placeList(ui::TForm1& form, BrowsePosition position) {
    form.browser.ListTop = position.ListTop;
    form.browser.ListCursor = position.ListCursor;
}

inline int lastFileIndex(const ui::TForm1& form) {
    return LastFileIndex(form.browser.FileList);
}

// The highlighted entry's name; empty when nothing is highlighted.
inline std::string_view highlightedName(const ui::TForm1& form) {
    return ListEntry(form.browser.FileList, HighlightedIndex(listPosition(form)));
}

inline std::filesystem::path pathInWorkFolder(const ui::TForm1& form, std::string_view name) {
    return std::filesystem::path(form.WorkFolder) / std::string(name);
}

}  // namespace testfiles
