/*
 * Checks that given answers are kept in a SQLite file and come back complete and in order, and
 * that a file which cannot be used stops the keeping but not the program. A History is opened on a
 * temporary folder and fed through record. Most tests then read the file with a second History or
 * a plain database connection, so that what is compared has reached the disk. Failure looks the
 * same throughout: record gives false, and takeNotice gives HistoryUnreadable once and an empty
 * text after that. The last test kills a writing child process at different moments.
 */
#include "parlomat/progress/history.h"

#include "platform/database.h"
#include "tests/support/temp_registry.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace progress {
namespace {

using testing_support::fileContents;
using testing_support::TempFolder;

// The entries differ in their time, and in the milliseconds made from it: answerAt(5) took 1505
// ms. The tests tell entries apart by that time.
AnswerEntry answerAt(std::int64_t time, bool right = true) {
    return {"lesson 1.end", "dog", "Hund", 2, time, right, 1500 + time};
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The order of the entries is kept, so comparing the result with a list checks their order and
// number as well.
std::vector<std::int64_t> timesOf(const std::vector<AnswerEntry>& entries) {
    std::vector<std::int64_t> times;
    for (const AnswerEntry& entry : entries) times.push_back(entry.Time);
    return times;
}

TEST(History, AnswersComeBackInTheirOrderAfterReopening) {
    TempFolder folder;
    {
        History history(folder.path);
        ASSERT_TRUE(history.usable());
        // Quotes and a piece of SQL in the question would break a statement put together from
        // strings. Getting them back unchanged shows that the text was stored as data.
        EXPECT_TRUE(history.record({"a.end", "it's \"x\"; DROP TABLE answers", "y'", 1, 100, false, 2500}));
        EXPECT_TRUE(history.record(answerAt(200)));
        EXPECT_EQ(history.takeNotice(), "");
    }
    // The first History is gone at the end of the block above, so these answers come from the file
    // and not from its memory.
    History again(folder.path);
    std::vector<AnswerEntry> entries = again.answers();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Question, "it's \"x\"; DROP TABLE answers");
    EXPECT_EQ(entries[0].Answer, "y'");
    EXPECT_EQ(entries[0].File, "a.end");
    EXPECT_FALSE(entries[0].Right);
    EXPECT_EQ(entries[0].Milliseconds, 2500);
    EXPECT_EQ(entries[1].Kind, 2);
    EXPECT_TRUE(entries[1].Right);
}

TEST(History, AnswersAreReadByKindAndByFile) {
    TempFolder folder;
    History history(folder.path);
    for (AnswerEntry entry : {AnswerEntry{"a", "q", "x", 1, 10, true, 0}, AnswerEntry{"b", "q", "x", 1, 20, true, 0},
                              AnswerEntry{"a", "q", "x", 2, 30, true, 0}, AnswerEntry{"a", "r", "y", 1, 40, false, 0}})
        ASSERT_TRUE(history.record(entry));
    // Kind 1 leaves out the entry of time 30. For file "a" the entry of time 20 goes too, as it
    // belongs to "b".
    EXPECT_EQ(timesOf(history.answersOfKind(1)), (std::vector<std::int64_t>{10, 20, 40}));
    EXPECT_EQ(timesOf(history.answersOfFile("a", 1)), (std::vector<std::int64_t>{10, 40}));
    // This name would end a quoted SQL string. It must simply match no file, and the history must
    // stay usable afterwards.
    EXPECT_EQ(timesOf(history.answersOfFile("a'; --", 1)), std::vector<std::int64_t>{});
    EXPECT_TRUE(history.usable());
}

// The one value a statement of the history's file gives.
std::string valueOf(const std::filesystem::path& folder, const char* sql) {
    auto connection = database::Connection::open(folder / HistoryFileName, 100);
    // Gives the first column of the first row. A statement that cannot be prepared and one without
    // a row both give "(none)", which then shows up in the failed comparison.
    database::Statement statement = connection->prepare(sql);
    return statement.valid() && statement.step() == database::Step::Row ? statement.text(0) : "(none)";
}

TEST(History, TheFileKeepsAWriteAheadLogAndASchemaVersion) {
    TempFolder folder;
    { History(folder.path).record(answerAt(1)); }
    // Both values are stored in the database file itself, so a fresh connection can read what
    // History set.
    EXPECT_EQ(valueOf(folder.path, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(valueOf(folder.path, "PRAGMA user_version"), "2");
}

TEST(History, AFileOfTheFirstVersionKeepsItsAnswersAndLosesItsLargeIndex) {
    TempFolder folder;
    {
        // The old file is built with plain SQL, including the index that has to go. The connection
        // closes with the block, before History opens the file.
        auto connection = database::Connection::open(folder.path / HistoryFileName, 100);
        ASSERT_TRUE(connection->execute(
            "CREATE TABLE answers(id INTEGER PRIMARY KEY, file TEXT NOT NULL, question TEXT NOT NULL,"
            " answer TEXT NOT NULL, kind INTEGER NOT NULL, time INTEGER NOT NULL, right INTEGER NOT NULL,"
            " milliseconds INTEGER NOT NULL);"
            "CREATE INDEX answers_by_record ON answers(file, question, answer);"
            "INSERT INTO answers VALUES (1, 'lesson 1.end', 'dog', 'Hund', 2, 5, 1, 900);"
            "PRAGMA user_version = 1;"));
    }
    {
        History history(folder.path);
        EXPECT_EQ(timesOf(history.answersOfFile("lesson 1.end", 2)), std::vector<std::int64_t>{5});
        EXPECT_TRUE(history.record(answerAt(6)));
    }
    // All index names are joined into one text, so the old answers_by_record would show up beside
    // the new one. The integer primary key makes no index of its own.
    EXPECT_EQ(valueOf(folder.path, "SELECT group_concat(name) FROM sqlite_master WHERE type = 'index'"), "answers_by_file");
    EXPECT_EQ(valueOf(folder.path, "PRAGMA user_version"), "2");
}

// Each kind of file we cannot use is left byte for byte as it was, and said once.
TEST(History, ADamagedOrForeignDatabaseIsToldOnceAndLeftAlone) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The zero byte belongs to the 16 bytes that open a SQLite file. It is added separately
    // because a string made from the literal ends before its closing zero.
    std::string header = std::string("SQLite format 3") + '\0';
    // The first case has no SQLite header at all, the second has one followed by noise, and the
    // third ends after 36 bytes, inside the 100 bytes of the database header.
    std::vector<Case> cases = {
        {"text", "these are not the answers you are looking for\n"},
        {"header then noise", header + std::string(4000, '\x5a')},
        {"cut short", header + std::string(20, '\x01')},
    };
    {
        // A sound database, but with version 7, above the 2 that History writes. It must be
        // refused like the damaged ones.
        TempFolder newer;
        auto connection = database::Connection::open(newer.path / "db", 100);
        ASSERT_TRUE(connection->execute("CREATE TABLE t(x); PRAGMA user_version = 7;"));
        // The connection is closed first, so that the bytes read in the next line are the finished
        // file.
        connection.reset();
        cases.push_back({"a newer schema", fileContents(newer.path / "db")});
    }
    for (const Case& c : cases) {
        TempFolder folder;
        writeBytes(folder.path / HistoryFileName, c.bytes);
        History history(folder.path);
        EXPECT_FALSE(history.usable()) << c.name;
        EXPECT_FALSE(history.record(answerAt(5))) << c.name;
        EXPECT_TRUE(history.answers().empty()) << c.name;
        EXPECT_EQ(history.takeNotice(), HistoryUnreadable) << c.name;
        EXPECT_EQ(history.takeNotice(), "") << c.name;
        EXPECT_EQ(fileContents(folder.path / HistoryFileName), c.bytes) << c.name;
    }
}

TEST(History, AFolderThatCannotHoldTheFileIsToldOnce) {
    TempFolder folder;
    // Two folders are missing on the way, and SQLite creates files but no folders.
    History history(folder.path / "missing" / "folder");
    EXPECT_FALSE(history.record(answerAt(5)));
    EXPECT_EQ(history.takeNotice(), HistoryUnreadable);
    EXPECT_EQ(history.takeNotice(), "");
}

TEST(History, AWriterHoldingTheDatabaseStopsKeepingButNotTheTest) {
    TempFolder folder;
    History history(folder.path);
    ASSERT_TRUE(history.record(answerAt(1)));
    auto other = database::Connection::open(folder.path / HistoryFileName, 0);
    // The open transaction holds the write lock, so the next record cannot be written. Once that
    // has failed, the one after it must fail too, but without a second notice.
    ASSERT_TRUE(other->execute("BEGIN EXCLUSIVE"));
    EXPECT_FALSE(history.record(answerAt(2)));
    EXPECT_EQ(history.takeNotice(), HistoryUnreadable);
    EXPECT_FALSE(history.record(answerAt(3)));
    EXPECT_EQ(history.takeNotice(), "");
    ASSERT_TRUE(other->execute("COMMIT"));
    other.reset();
    // Just the first answer is there: the two refused ones were not held back and written later.
    EXPECT_EQ(timesOf(History(folder.path).answers()), std::vector<std::int64_t>{1});
}

TEST(History, ADatabaseHeldWhenOpenedIsToldOnce) {
    TempFolder folder;
    { History(folder.path).record(answerAt(1)); }
    auto other = database::Connection::open(folder.path / HistoryFileName, 0);
    // With a write-ahead log, BEGIN EXCLUSIVE alone would still let others read. The exclusive
    // locking mode keeps them out as well, so History meets a held file from its opening on.
    ASSERT_TRUE(other->execute("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO answers"
                               "(file, question, answer, kind, time, right, milliseconds) VALUES ('f','q','a',1,9,1,1);"));
    History history(folder.path);
    EXPECT_FALSE(history.record(answerAt(2)));
    EXPECT_EQ(history.takeNotice(), HistoryUnreadable);
    ASSERT_TRUE(other->execute("ROLLBACK"));
    // In exclusive locking mode the rollback does not give up the lock; closing the connection
    // does. The row of time 9 went with the rollback.
    other.reset();
    EXPECT_EQ(timesOf(History(folder.path).answers()), std::vector<std::int64_t>{1});
}

// A child records answers 0, 1, 2, ... and reports each one once it is kept; it is killed at a
// moment of its own. Every reported answer is there, at most the one after it too, none twice.
TEST(History, AKillDuringAnAnswerLosesAndDoublesNothing) {
    // Each round stops the child at another moment: after 20, 37 and so on up to 105 reports, and
    // then 0 to 865 microseconds later.
    for (int round = 0; round < 6; ++round) {
        TempFolder folder;
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            History history(folder.path);
            for (std::int64_t i = 0;; ++i) {
                // The child leaves with _exit, so that it does not run the test program's own
                // ending. Codes 3 and 4 tell a failed record from a failed report.
                if (!history.record(answerAt(i))) _exit(3);
                // The report is sent after record has returned, so a number in the pipe stands for
                // a kept answer. Writes of this size go through a pipe whole, so the parent does
                // not read half a number.
                if (write(reports[1], &i, sizeof i) != sizeof i) _exit(4);
            }
        }
        // Without this the parent would hold a writing end itself, and its reading after the kill
        // would wait for ever instead of finding the end.
        close(reports[1]);
        std::int64_t reported = -1, next = 0;
        for (int seen = 0; seen < 20 + round * 17; ++seen) ASSERT_EQ(read(reports[0], &reported, sizeof reported), 8);
        usleep(static_cast<useconds_t>(round * 173));
        // Reports may still lie in the pipe after the kill. They are read to the end, so that
        // reported is the last answer the child knew to be kept.
        kill(child, SIGKILL);
        while (read(reports[0], &next, sizeof next) == sizeof next) reported = next;
        close(reports[0]);
        int status = 0;
        // Waits until the child is really gone before the database is opened again.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
        std::vector<std::int64_t> times = timesOf(History(folder.path).answers());
        // Counting starts at 0, so a last report of 19 means at least 20 answers. There may be 21,
        // if the child was killed between keeping an answer and reporting it.
        ASSERT_GE(static_cast<std::int64_t>(times.size()), reported + 1) << "round " << round;
        ASSERT_LE(static_cast<std::int64_t>(times.size()), reported + 2) << "round " << round;
        // With time i at place i, no answer is lost in the middle and none is there twice.
        for (std::size_t i = 0; i < times.size(); ++i) EXPECT_EQ(times[i], static_cast<std::int64_t>(i)) << "round " << round;
    }
}

}  // namespace
}  // namespace progress
