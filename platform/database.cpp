/*
 * Wraps SQLite's handles so that failures come back as null, false or Step::Failed. A Connection
 * prepares a Statement, which is bound, stepped, and read by column while step gives Row. One that
 * did not compile holds a null handle, and bind and step on it fail.
 */
#include "platform/database.h"

#include <sqlite3.h>

namespace database {

std::unique_ptr<Connection> Connection::open(const std::filesystem::path& file, int busyMilliseconds) {
    sqlite3* handle = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use it or
    // its statements at once.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which has to be closed.
        sqlite3_close(handle);
        return nullptr;
    }
    sqlite3_busy_timeout(handle, busyMilliseconds);
    return std::unique_ptr<Connection>(new Connection(handle));
}

// A statement still open keeps the handle until it is finalized.
Connection::~Connection() { sqlite3_close_v2(handle_); }

bool Connection::execute(const char* sql) { return sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

Statement Connection::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle_, sql, -1, &statement, nullptr) != SQLITE_OK) return Statement(nullptr);
    return Statement(statement);
}

std::string Connection::lastError() const { return sqlite3_errmsg(handle_); }

Statement::~Statement() { sqlite3_finalize(handle_); }

bool Statement::bind(int index, std::int64_t value) { return sqlite3_bind_int64(handle_, index, value) == SQLITE_OK; }

bool Statement::bind(int index, std::string_view text) {
    // TRANSIENT makes SQLite copy the text, so the view need not outlive the call.
    return sqlite3_bind_text64(handle_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

Step Statement::step() {
    switch (sqlite3_step(handle_)) {
    case SQLITE_ROW: return Step::Row;
    case SQLITE_DONE: return Step::Done;
    default: return Step::Failed;
    }
}

// Columns count from 0, unlike the indexes of bind.
std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(handle_, column); }

std::string Statement::text(int column) const {
    // Null for an SQL NULL, which becomes "". The length is asked for afterwards, since this call
    // may convert the value.
    const unsigned char* bytes = sqlite3_column_text(handle_, column);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), sqlite3_column_bytes(handle_, column)) : "";
}

}  // namespace database
