// The preview of a highlighted file and its spoken summary, read from real files.
#include "parlomat/testfiles/rules/file_preview.h"
#include "tests/support/temp_registry.h"

#include <gtest/gtest.h>

#include <fstream>

namespace testfiles {
namespace {

namespace fs = std::filesystem;
using testing_support::writeFile;
using testing_support::TempFolder;

// Builds a preview without a results date, which the summary does not speak. The counts are stored
// in 16 bits, so they must stay within 0 to 65535.
Preview preview(const char* description, int records, int mistakes, int minutes) {
    Preview p;
    p.header = {description, records};
    p.MistakenRecords = static_cast<std::uint16_t>(mistakes);
    p.DurationMinutes = static_cast<std::uint16_t>(minutes);
    return p;
}

TEST(FilePreview, SpokenSummaries) {
    // None, one and several have their own wording for questions, mistakes and minutes, and the
    // match is exact, spaces included. A preview with 0 records gives no words at all, while an
    // empty description with 2 records is still spoken.
    const struct {
        Preview preview;
        const char* spoken;
    } cases[] = {
        {preview("Animals", 10, 2, 3), "Animals. 10 questions. 2 mistakes were made. Test lasted for 3minutes. "},
        {preview("Animals", 10, 0, 0), "Animals. 10 questions.  no mistake was made. Test lasted for less than minute. "},
        {preview("One", 1, 1, 1), "One. one question.  one mistake was made. Test lasted for one minute. "},
        {preview("", 2, 12, 75), ". 2 questions. 12 mistakes were made. Test lasted for 75minutes. "},
        {preview("Nothing", 0, 0, 0), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PreviewSummary(c.preview), c.spoken);
}

TEST(FilePreview, ALongDescriptionIsKeptWhole) {
    // 255 characters of description must pass through without being cut.
    std::string summary = PreviewSummary(preview(std::string(255, 'd').c_str(), 10, 2, 3));
    EXPECT_EQ(summary, std::string(255, 'd') + ". 10 questions. 2 mistakes were made. Test lasted for 3minutes. ");
}

TEST(FilePreview, HeaderAndResultsFromDisk) {
    TempFolder folder;
    writeFile(folder.path / "Animals.END", "Animals\r\n10\r\n");
    // The lines are mistakes, minutes, year, month and day; the two after them do not show in the
    // preview.
    writeFile(folder.path / "Animals.edr", "2\r\n3\r\n2026\r\n12\r\n20\r\n1\r\n0\r\n");
    Preview read = ReadPreview(folder.path / "Animals.END", FileFormat::End);
    EXPECT_EQ(read, (Preview{{"Animals", 10}, 2, 3, {2026, 12, 20}}));
    EXPECT_EQ(PreviewSummary(read), "Animals. 10 questions. 2 mistakes were made. Test lasted for 3minutes. ");
}

TEST(FilePreview, TheFilesOwnFormatChoosesReaderAndResultsFile) {
    TempFolder folder;
    writeFile(folder.path / "w.lew", "Words\r\n4\r\n");
    writeFile(folder.path / "w.ler", "1\r\n7\r\n2026\r\n1\r\n2\r\n");
    // A decoy with other numbers: if the .lew file took its results from here, the preview would
    // show 9 and 9 instead of 1 and 7.
    writeFile(folder.path / "w.edr", "9\r\n9\r\n2026\r\n1\r\n2\r\n");
    Preview lew = ReadPreview(folder.path / "w.lew", FileFormat::Lew);
    EXPECT_EQ(lew, (Preview{{"Words", 4}, 1, 7, {2026, 1, 2}}));
    // Two-byte values, low byte first: the length 2, then the letters N and T. The braces keep the
    // zero bytes, which would end a plain literal.
    std::string ntd = {2, 0, 'N', 0, 'T', 0};
    // Zeros fill the 97 two-byte places after the two letters.
    ntd += std::string(97 * 2, '\0');
    // The second value here, 5, is the record count expected below. The length 8 is given because
    // of the zero bytes.
    ntd += std::string("\x0F\x00\x05\x00\x61\x00\x00\x00", 8);
    writeFile(folder.path / "n.ntd", ntd);
    EXPECT_EQ(ReadPreview(folder.path / "n.ntd", FileFormat::Ntd).header, (TestHeader{"NT", 5}));
}

TEST(FilePreview, WithoutResultsOrWithUnreadableFilesThePreviewStaysEmpty) {
    TempFolder folder;
    writeFile(folder.path / "plain.end", "Plain\r\n3\r\n");
    // The count is not a number, so the whole header is refused and even "Bad" does not reach the
    // preview.
    writeFile(folder.path / "bad.end", "Bad\r\nmany\r\n");
    writeFile(folder.path / "broken.end", "Broken\r\n2\r\n");
    writeFile(folder.path / "broken.edr", "x\r\n");
    EXPECT_EQ(ReadPreview(folder.path / "plain.end", FileFormat::End), (Preview{{"Plain", 3}, 0, 0, {}}));
    EXPECT_EQ(ReadPreview(folder.path / "bad.end", FileFormat::End), Preview{});
    // Damaged results cost only the results: the header that was read stays.
    EXPECT_EQ(ReadPreview(folder.path / "broken.end", FileFormat::End), (Preview{{"Broken", 2}, 0, 0, {}}));
    EXPECT_EQ(ReadPreview(folder.path / "missing.end", FileFormat::End), Preview{});
    // The file is good, but without a format there is no reader for it.
    EXPECT_EQ(ReadPreview(folder.path / "plain.end", FileFormat::None), Preview{});
}

}  // namespace
}  // namespace testfiles
