#pragma once
// The help document without drawing or speaking: its eight pages for blind users, where each
// page starts in the document and what it says, the web address a page opens, the document's
// lines, and the illustrations that alternate every ten seconds.

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace help {

constexpr int LastPage = 7;
constexpr int DocumentHeight = 3119;
constexpr int ScrollStep = 10;  // document pixels per step of the scroll bar
constexpr int IllustrationCycle = 20;  // seconds: ten of each picture set

// Up and Down: one page, not before the first or past the last.
int pageAbove(int page);
int pageBelow(int page);

// Where the page starts in the document; pages 6 and 7 show the same part.
int pageOffset(int page);
// What the page says when it is reached.
std::string pageText(int page);
// The top of the part shown: the page's in blind mode, the scroll bar's otherwise.
int documentOffset(int page, bool blindMode, int scrollPosition);

enum class Link { None, Voices, About };
// Enter on the voices page opens the voices address, on the last page the about address.
Link linkOfPage(int page);
// A page of the program folder (a relative path) as a file address; full addresses stay as they are.
std::string linkAddress(std::string_view page, std::string_view programFolder);

enum class Style { Bold, Italic };
enum class LineKind { Text, VoicesLink, AboutLink };
struct DocumentLine {
    int y;
    int x;
    Style style;
    std::string_view text;  // empty for a link: the address itself is shown
    LineKind kind = LineKind::Text;
};
std::span<const DocumentLine> documentLines();

struct Illustration {
    int picture;
    int x;
    int y;
};
// The pictures of the illustrations after `idleSeconds` in the help: one set for ten seconds,
// the other for the next ten; the editor's picture changes every second so its caret blinks.
std::array<Illustration, 5> illustrations(int idleSeconds);

}  // namespace help
