// The help document without a screen: its pages, their offsets and texts, the links and the
// alternating illustrations.
#include "common/speech_channel.h"
#include "parlomat/help/rules/help_pages.h"

#include <gtest/gtest.h>

namespace help {
namespace {

// Only the beginning and the end of each text are compared, so wording in the middle of a page can
// change without touching this table. The offsets do not grow to the end: pages 6 and 7 both stand
// at 2350.
TEST(HelpPages, EachPageHasItsOffsetAndText) {
    const struct {
        int page, offset;
        const char* begins;
        const char* ends;
    } pages[] = {
        {0, 0, "Parlomat, made by the Parlomat developers. Press F1 anywhere you'd like for detailed help. ",
         "Select type of test press enter. Cursor arrow down carry on. "},
        {1, 450, "In mode for blinds when the wrong answer was given, ",
         "Press function three or four to read or spell entering text. "},
        {2, 950, "Creating a new file. ", "Each record consists of one question and three possible answers.  "},
        {3, 1100, "While a new file is created, Parlomat switches keyboard layout. ",
         "such as question mark, dot and comma are omitted. "},
        {4, 1700, "Setting up options. ", "reads all texts, plays all sound effects. "},
        {5, 2100, "Getting more voices. ", "about how to easily install more voices. "},
        {6, 2350, "Summary. Parlomat has been tested under Debian 12 Linux ",
         "Polish, Russian, German, French, Italian, Belgian, Czech, Dutch.  "},
        {7, 2350, "About Parlomat. ", "Press Enter to read more about the program and its authors. "},
    };
    for (const auto& p : pages) {
        EXPECT_EQ(pageOffset(p.page), p.offset) << p.page;
        std::string text = pageText(p.page);
        EXPECT_TRUE(text.starts_with(p.begins)) << p.page << ": " << text;
        EXPECT_TRUE(text.ends_with(p.ends)) << p.page << ": " << text;
        // Position 17 would give offset 170 if the scroll bar were used, which is no page's
        // offset, so a mix-up would show on each page, page 0 included.
        EXPECT_EQ(documentOffset(p.page, true, 17), p.offset) << "blind mode ignores the scroll bar";
        EXPECT_LE(text.size(), static_cast<std::size_t>(channel::MaxText)) << "one request holds the page " << p.page;
    }
}

TEST(HelpPages, ArrowsStopAtTheFirstAndLastPage) {
    // Both ends stay where they are instead of wrapping round: above 0 is 0 and below 7 is 7,
    // while 5 goes to 4 and 6 to 7.
    EXPECT_EQ(pageAbove(0), 0);
    EXPECT_EQ(pageAbove(5), 4);
    EXPECT_EQ(pageBelow(6), 7);
    EXPECT_EQ(pageBelow(7), 7);
}

TEST(HelpPages, WithBlindModeOffTheScrollBarPlacesTheDocument) {
    // Page 3 has offset 1100, which is neither of the expected values, so the page given here must
    // have no effect. One step of the bar is 10 in the document: 235 gives 2350.
    EXPECT_EQ(documentOffset(3, false, 0), 0);
    EXPECT_EQ(documentOffset(3, false, 235), 2350);  // the bar's end shows what pages 6 and 7 show
    EXPECT_EQ(documentOffset(3, false, 235), pageOffset(6));
}

TEST(HelpLinks, OnlyTheVoicesPageAndTheLastPageOpenAnAddress) {
    for (int page = 0; page <= LastPage; ++page) {
        // Pages other than 5 and 7 are expected to have no link, so a page added up to LastPage
        // must be entered here if it gets one.
        Link expected = page == 5 ? Link::Voices : page == 7 ? Link::About : Link::None;
        EXPECT_EQ(linkOfPage(page), expected) << page;
    }
}

TEST(HelpLinks, AddressesOfTheProgramFolderAreFileAddresses) {
    // A relative path gets the program folder in front. In the next case the space becomes %20 and
    // the percent sign %25. An absolute path ignores the folder, and an address with its own
    // scheme comes back unchanged.
    EXPECT_EQ(linkAddress("docs/getvoices.html", "/opt/parlomat/"), "file:///opt/parlomat/docs/getvoices.html");
    EXPECT_EQ(linkAddress("docs/about.html", "/home/a b/%x/"), "file:///home/a%20b/%25x/docs/about.html");
    EXPECT_EQ(linkAddress("/srv/voices.html", "/opt/parlomat/"), "file:///srv/voices.html");
    EXPECT_EQ(linkAddress("https://example.org/getvoices.html", "/opt/"), "https://example.org/getvoices.html");
}

TEST(HelpDocument, LinesRunDownTheDocumentWithTheTwoLinksInPlace) {
    auto lines = documentLines();
    ASSERT_EQ(lines.size(), 50u);
    // The comparison is strict, so two lines at the same height fail as well as two in the wrong
    // order.
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_LT(lines[i - 1].y, lines[i].y) << i;
    EXPECT_LT(lines.back().y, DocumentHeight);
    // A link that is not found leaves 0 here and fails the comparison below.
    int voices = 0, about = 0;
    for (const auto& line : lines) {
        if (line.kind == LineKind::VoicesLink) voices = line.y;
        if (line.kind == LineKind::AboutLink) about = line.y;
    }
    EXPECT_EQ(voices, 2260);
    EXPECT_EQ(about, 3030);
    EXPECT_EQ(lines[0].text, "Press F1 anywhere you would like for detailed help at each topic");
}

TEST(HelpDocument, IllustrationsAlternateEveryTenSecondsAndTheCaretEverySecond) {
    // The first picture is 3 up to second 9 and 4 from second 10. The editor picture changes each
    // second: 12 at 0 and 10, 13 at 1, 9 and 19.
    const struct {
        int seconds;
        int first, editor;
    } cases[] = {{0, 3, 12}, {1, 3, 13}, {9, 3, 13}, {10, 4, 12}, {19, 4, 13}};
    for (const auto& c : cases) {
        auto pictures = illustrations(c.seconds);
        EXPECT_EQ(pictures[0].picture, c.first) << c.seconds;
        // This picture changes together with the first one: 14 goes with 3, and 15 with 4.
        EXPECT_EQ(pictures[3].picture, c.first == 3 ? 14 : 15) << c.seconds;
        EXPECT_EQ(pictures[4].picture, c.editor) << c.seconds;
        EXPECT_EQ(pictures[4].y, 1280);
    }
}

}  // namespace
}  // namespace help
