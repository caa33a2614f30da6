#pragma once
// Our layer over SQLite: one database file, statements with bound values only (no value ever
// becomes part of the SQL text), and every failure as a value. Waits for another holder of the
// file are bounded, so a locked database is reported, never waited on without end.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace database {

class Statement;

class Connection {
public:
    // Opens or creates `file`. A file that is not a database opens too: the first statement fails.
    static std::unique_ptr<Connection> open(const std::filesystem::path& file, int busyMilliseconds);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs statements that take no values and give no rows.
    bool execute(const char* sql);
    Statement prepare(const char* sql);
    std::string lastError() const;

private:
    explicit Connection(sqlite3* handle) : handle_(handle) {}
    sqlite3* handle_;
};

enum class Step { Row, Done, Failed };

class Statement {
public:
    explicit Statement(sqlite3_stmt* handle) : handle_(handle) {}
    ~Statement();
    Statement(Statement&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool valid() const { return handle_ != nullptr; }
    // Values are numbered from 1 in the order of the statement's "?".
    bool bind(int index, std::int64_t value);
    bool bind(int index, std::string_view text);
    Step step();
    std::int64_t integer(int column) const;
    std::string text(int column) const;

private:
    sqlite3_stmt* handle_;
};

}  // namespace database
