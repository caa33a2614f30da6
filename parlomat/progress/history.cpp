/*
 * Keeps answers in an SQLite database and reads them back, all, by kind, or by file and kind. The
 * constructor opens the database and prepares its schema, and from then on a null connection is
 * the one sign that the history is unusable. Any failed write or read drops the connection through
 * fail(), after which record() returns false and the queries return nothing. takeNotice() then
 * hands out the message for the learner a single time.
 */
#include "parlomat/progress/history.h"

#include "platform/database.h"

namespace progress {
namespace {

// Must be the same number as the user_version that CreateSchema sets. If this one were higher, the
// schema would be run again at every opening; if lower, the file just made would be refused at the
// next.
constexpr int SchemaVersion = 2;
// Long enough for another program's single answer to finish, short enough not to hold up a test.
constexpr int BusyMilliseconds = 250;

// The three queries list their columns in the order that entryOf reads them. Ids grow with each
// insert, so ordering by id gives the answers as they were given, even if the clock was set back
// in between.
constexpr const char* SelectAll =
    "SELECT file, question, answer, kind, time, right, milliseconds FROM answers ORDER BY id";
constexpr const char* SelectOfKind =
    "SELECT file, question, answer, kind, time, right, milliseconds FROM answers WHERE kind = ? ORDER BY id";
constexpr const char* SelectOfFile = "SELECT file, question, answer, kind, time, right, milliseconds FROM answers"
                                     " WHERE file = ? AND kind = ? ORDER BY id";

// A new file, or one of version 1, whose index of every record's texts doubled the file's size:
// answers are looked up by their file and kind only.
constexpr const char* CreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS answers(id INTEGER PRIMARY KEY, file TEXT NOT NULL, question TEXT NOT NULL,"
    " answer TEXT NOT NULL, kind INTEGER NOT NULL, time INTEGER NOT NULL, right INTEGER NOT NULL,"
    " milliseconds INTEGER NOT NULL);"
    "DROP INDEX IF EXISTS answers_by_record;"
    "CREATE INDEX IF NOT EXISTS answers_by_file ON answers(file, kind);"
    "PRAGMA user_version = 2;"
    "COMMIT;";

// A database that has never had its version set answers 0, which leads to CreateSchema; -1 stands
// for one that could not be read.
int readVersion(database::Connection& connection) {
    database::Statement statement = connection.prepare("PRAGMA user_version");
    if (!statement.valid() || statement.step() != database::Step::Row) return -1;
    return static_cast<int>(statement.integer(0));
}

bool useWriteAheadLog(database::Connection& connection) {
    database::Statement statement = connection.prepare("PRAGMA journal_mode = WAL");
    return statement.valid() && statement.step() == database::Step::Row && statement.text(0) == "wal";
}

// Parameters count from 1, in the order of the column list in record(); the columns that entryOf
// reads count from 0.
bool bindEntry(database::Statement& insert, const AnswerEntry& entry) {
    return insert.bind(1, entry.File) && insert.bind(2, entry.Question) && insert.bind(3, entry.Answer) &&
           insert.bind(4, std::int64_t{entry.Kind}) && insert.bind(5, entry.Time) &&
           insert.bind(6, std::int64_t{entry.Right}) && insert.bind(7, entry.Milliseconds);
}

AnswerEntry entryOf(const database::Statement& row) {
    return {row.text(0), row.text(1), row.text(2), static_cast<int>(row.integer(3)), row.integer(4),
            row.integer(5) != 0, row.integer(6)};
}

}  // namespace

History::History(const std::filesystem::path& folder)
    : connection_(database::Connection::open(folder / HistoryFileName, BusyMilliseconds)) {
    if (connection_ && !prepareSchema()) fail();
}

History::~History() = default;

// A version newer than ours is another program's file: it is left alone like a damaged one.
bool History::prepareSchema() {
    // The log mode is set before CreateSchema begins its transaction, because SQLite cannot change
    // into or out of it inside one. Version 0 or 1 goes on to CreateSchema, 2 is ready as it is,
    // and 3 or more is refused before anything is changed.
    int version = readVersion(*connection_);
    if (version < 0 || version > SchemaVersion || !useWriteAheadLog(*connection_)) return false;
    if (!connection_->execute("PRAGMA synchronous = NORMAL")) return false;
    if (version == SchemaVersion) return true;
    if (connection_->execute(CreateSchema)) return true;
    // A statement that fails midway can leave the transaction open; rolling back undoes the part
    // already done, so the version stays as it was and the next opening tries again.
    connection_->execute("ROLLBACK");
    return false;
}

// There is no way back within this object: nothing opens the connection again.
void History::fail() { connection_.reset(); }

bool History::record(const AnswerEntry& entry) {
    if (!usable()) return false;
    // Takes the write lock at the start, so a database held by another program fails here, before
    // anything is inserted. Even that ends the keeping of answers for this History.
    if (!connection_->execute("BEGIN IMMEDIATE")) {
        fail();
        return false;
    }
    database::Statement insert = connection_->prepare(
        "INSERT INTO answers(file, question, answer, kind, time, right, milliseconds) VALUES (?, ?, ?, ?, ?, ?, ?)");
    bool written = insert.valid() && bindEntry(insert, entry) && insert.step() == database::Step::Done;
    // The answer counts as kept only once COMMIT succeeds; a failure at any step before it, or in
    // it, falls through to the rollback.
    if (written && connection_->execute("COMMIT")) return true;
    connection_->execute("ROLLBACK");
    fail();
    return false;
}

// A query that cannot be prepared or stepped is a damaged history, like a failed write.
std::vector<AnswerEntry> History::readAll(database::Statement& select) {
    std::vector<AnswerEntry> entries;
    database::Step step = select.valid() ? select.step() : database::Step::Failed;
    // Entries read before a failure are still returned, so a caller that needs to know whether the
    // list is complete must check usable() afterwards.
    for (; step == database::Step::Row; step = select.step()) entries.push_back(entryOf(select));
    if (step == database::Step::Failed) fail();
    return entries;
}

std::vector<AnswerEntry> History::answers() {
    if (!usable()) return {};
    database::Statement select = connection_->prepare(SelectAll);
    return readAll(select);
}

std::vector<AnswerEntry> History::answersOfKind(int kind) {
    if (!usable()) return {};
    database::Statement select = connection_->prepare(SelectOfKind);
    if (select.valid()) select.bind(1, std::int64_t{kind});
    return readAll(select);
}

std::vector<AnswerEntry> History::answersOfFile(const std::string& file, int kind) {
    if (!usable()) return {};
    database::Statement select = connection_->prepare(SelectOfFile);
    if (select.valid() && select.bind(1, file)) select.bind(2, std::int64_t{kind});
    return readAll(select);
}

std::string History::takeNotice() {
    // Nothing is marked as told while the history works, so a later failure is still announced.
    if (usable() || told_) return "";
    told_ = true;
    return HistoryUnreadable;
}

}  // namespace progress
