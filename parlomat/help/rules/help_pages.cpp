/*
 * Holds the help text twice, as eight spoken pages and as lines placed in one long document, and
 * answers questions about both without touching the form. The page functions turn a page number
 * into an offset, a text or a link, and nearly all of them clamp the number first. The screen code
 * keeps the current page and the scroll position and passes them in; the painter subtracts
 * documentOffset from the y of each line and picture. Nothing here changes after start-up, so the
 * calls may come in any order.
 */
#include "parlomat/help/rules/help_pages.h"

#include <algorithm>

namespace help {
namespace {

// Starts with a comma because pageText sets it directly after the program's name and adds the full
// stop itself.
constexpr std::string_view AuthorCredit = ", made by the Parlomat developers";
constexpr std::string_view Greeting =
    "Press F1 anywhere you'd like for detailed help. Use arrows to move, enter for conformation, escape to go back. "
    "Select type of test press enter. Cursor arrow down carry on. ";

struct Page {
    int offset;
    std::string_view spoken;
};

// The index is the page number, and the size is tied to LastPage, so a new page needs that
// constant raised as well. Each offset is a y in the document and has to follow the lines below
// when they move: the voices page starts at 2100, just above its heading at 2140.
constexpr std::array<Page, LastPage + 1> Pages = {{
    {0, ""},  // the greeting, put together below
    {450,
     "In mode for blinds when the wrong answer was given, cursor arrows can be used for spelling every single letter "
     "of either correct and mistaken answer. Press function three or four to read or spell entering text. "},
    {950,
     "Creating a new file. You can write your own files containing favorite words and phrases. There are up to 99 "
     "records in a file. Each record consists of one question and three possible answers.  "},
    {1100,
     "While a new file is created, Parlomat switches keyboard layout. Comparision whether the answer is correct or "
     "not is not the case sensitive also the last characters such as question mark, dot and comma are omitted. "},
    {1700,
     "Setting up options. The first item on the Options Menu is blind accessibility. When Parlomat works in blind "
     "accessible mode it turns the mouse off, assigns all voices, reads all texts, plays all sound effects. "},
    {2100,
     "Getting more voices. Free English voices and trial commercial non English voices. Press Enter to visit web "
     "site for further information about how to easily install more voices. "},
    {2350,
     "Summary. Parlomat has been tested under Debian 12 Linux with the following languages: Polish, Russian, "
     "German, French, Italian, Belgian, Czech, Dutch.  "},
    {2350,
     "About Parlomat. Parlomat is a free vocabulary trainer that teaches English by ear and keyboard, made for blind "
     "learners first. Press Enter to read more about the program and its authors. "},
}};

using enum Style;

// The fields are y, x, style and text, with y first. The two link lines have no text, because the
// painter puts the address from the help state there; their y values, 2260 and 3030, belong with
// the click bands in helpLinkAt and have to move together with them.
constexpr DocumentLine Lines[] = {
    {240, 270, Bold, "Press F1 anywhere you would like for detailed help at each topic"},
    {300, 30, Bold, "1) Getting started."},
    {380, 630, Bold, "Use arrows to move, enter for conformation"},
    {410, 630, Bold, "ESC to go back."},
    {450, 630, Bold, "Select type of test and press enter, "},
    {480, 630, Bold, "then choose a file"},
    {520, 630, Bold, "Read, listen to questions and give answers."},
    {560, 630, Bold, "In mode for the blinds when the wrong answer"},
    {590, 630, Bold, "was given cursor arrows can be used "},
    {620, 630, Bold, "for spelling every single letter of either: "},
    {650, 630, Bold, "correct and mistaken answer. "},
    {690, 630, Bold, "Press F3 or F4 to spell the entering text "},
    {1200, 30, Bold, "2) Creating a new file. "},
    {1240, 50, Bold, "You can write your own test files containing favourite words, phrases - you would like to learn. "},
    {1280, 630, Bold, "There are up to 99 records in a file.  "},
    {1310, 630, Bold, "Each record consists of one question"},
    {1340, 630, Bold, "and three possible answers. "},
    {1400, 630, Italic, "(While a new native english file is created "},
    {1430, 630, Italic, "Parlomat switches keyboard layout"},
    {1460, 630, Italic, "(under some OS it works slowly in general) "},
    {1520, 630, Bold, "Comparision whether the answer is correct or not "},
    {1550, 630, Bold, "is not case sensitive also the last characters"},
    {1580, 630, Bold, "such as: ? ! , .  - are omitted."},
    {1610, 730, Italic, "(in English)"},
    {1710, 30, Bold, "3) Setting up options. "},
    {1750, 30, Bold, "The first item on the Options Menu is blind accessibility. "},
    {1780, 30, Bold, "When Parlomat works in blind accessible mode  "},
    {1810, 30, Bold, "it turns the mouse off, assigns all voices, "},
    {1840, 30, Bold, "reads all texts, plays all sound effects. "},
    {1880, 30, Italic, "(Native language, keyboard layout, character set "},
    {1910, 30, Italic, "are read from regional settings during the installation. )"},
    {1950, 30, Italic, "(if there are any problems with displaying characters"},
    {1980, 30, Italic, "also the last charset - UNICODE can be used)"},
    {2140, 30, Bold, "4) Getting more voices: Free English voices and trial commercial non-English voices. "},
    {2200, 30, Bold, "Click on the following link for further information about: How to easily install voices."},
    {2260, 30, Bold, "", LineKind::VoicesLink},
    {2370, 30, Bold, "6) Summary, contact: "},
    {2400, 30, Bold, "Parlomat has been tested under Debian 12 Linux for the following languages:"},
    {2450, 30, Bold, "Polish, German, Italian, Belgian, Czech, Dutch "},
    {2500, 30, Bold, "French - some of french accents can't be typed using QUERTY keyboard. "},
    {2530, 30, Bold, "Although some characters can't be typed they can by read. "},
    {2570, 30, Bold, "For example when a new French-English file is created such characters can be pasted "},
    {2600, 30, Bold, "by pressing Ctrl+V "},
    {2650, 30, Bold, "Chinese, Japanese - characters are shown but speech doesn't work... "},
    {2680, 30, Bold, "(it seems they are correct, anyway, it can be used by non-disabled people who don't have to hear)"},
    {2730, 30, Bold, "Although Parlomat has been designed for learning English "},
    {2760, 30, Bold, "it can be eventually used for learning other languages by English speaking people. "},
    {2790, 30, Bold, "(however some program's features don't work as well as in English... )"},
    {3000, 30, Bold, "Parlomat - English vocabulary by ear and keyboard. More about the program and its authors:"},
    {3030, 30, Bold, "", LineKind::AboutLink},
};

// The slash is let through as well, so that encodePath keeps the folders of a path apart.
bool isUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

// A path as it may stand in a file address: every other byte percent-encoded.
std::string encodePath(std::string_view path) {
    constexpr std::string_view Hex = "0123456789ABCDEF";
    std::string encoded;
    // The bytes are taken as unsigned so that those above 127 give an index of 0 to 15 into Hex; a
    // negative value would index outside it. A space, 0x20, becomes "%20", and a letter of two
    // UTF-8 bytes becomes two such groups.
    for (unsigned char c : path) {
        if (isUnreserved(c)) encoded += static_cast<char>(c);
        else encoded += {'%', Hex[c >> 4], Hex[c & 15]};
    }
    return encoded;
}

// Lets callers step past either end without a check: -1 becomes 0 and 8 becomes 7.
int clampPage(int page) {
    return std::clamp(page, 0, LastPage);
}

}  // namespace

// On page 0 this gives 0 again, so in blind mode Up on the first page says that page once more.
int pageAbove(int page) {
    return clampPage(page - 1);
}

int pageBelow(int page) {
    return clampPage(page + 1);
}

int pageOffset(int page) {
    // The clamp keeps the index inside the table whatever number comes in.
    return Pages[static_cast<std::size_t>(clampPage(page))].offset;
}

std::string pageText(int page) {
    // The first page is put together here, since its entry in the table is empty; a number below 0
    // also ends up here.
    if (clampPage(page) == 0) return "Parlomat" + std::string(AuthorCredit) + ". " + std::string(Greeting);
    return std::string(Pages[static_cast<std::size_t>(clampPage(page))].spoken);
}

int documentOffset(int page, bool blindMode, int scrollPosition) {
    // Both branches give document pixels. In blind mode the scroll bar has no say; otherwise
    // position 45 shows the document from y 450.
    return blindMode ? pageOffset(page) : scrollPosition * ScrollStep;
}

Link linkOfPage(int page) {
    // The number 5 is the index of the voices page in Pages and must change if a page is put in
    // before it. The page is not clamped here, so a number outside the table opens nothing.
    if (page == 5) return Link::Voices;
    if (page == LastPage) return Link::About;
    return Link::None;
}

std::string linkAddress(std::string_view page, std::string_view programFolder) {
    // An address with a scheme is returned untouched, without percent-encoding, which would turn
    // its colon into "%3A".
    if (page.find("://") != std::string_view::npos) return std::string(page);
    std::string path = page.starts_with('/') ? std::string(page) : std::string(programFolder) + std::string(page);
    return "file://" + encodePath(path);
}

std::span<const DocumentLine> documentLines() {
    return Lines;
}

std::array<Illustration, 5> illustrations(int idleSeconds) {
    // Seconds 0 to 9 show the first set and 10 onwards the second; the painter starts the count
    // again at the end of the cycle.
    bool second = idleSeconds >= IllustrationCycle / 2;
    return {{
        {second ? 4 : 3, 50, 350},
        {second ? 7 : 6, 30, 750},
        {second ? 9 : 8, 480, 800},
        {second ? 15 : 14, 470, 1720},
        {idleSeconds % 2 == 0 ? 12 : 13, 50, 1280},
    }};
}

}  // namespace help
