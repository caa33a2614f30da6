#pragma once
// The learner's history: every judged first answer, kept in "progress.sqlite" in the program
// folder. Each answer is its own transaction in a write-ahead log, so a killed program loses
// nothing that was answered. A database that cannot be read or written is left exactly as it
// is: progress is then not kept for the rest of this run, and the learner is told once.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace database {
class Connection;
class Statement;
}

namespace progress {

inline constexpr const char* HistoryFileName = "progress.sqlite";
inline constexpr const char* HistoryUnreadable =
    "Your progress could not be read. Tests still work; progress is not kept this time. ";

// A record is known by its question and first answer, wherever it stands in its file.
struct AnswerEntry {
    std::string File;
    std::string Question;
    std::string Answer;
    int Kind = 0;
    std::int64_t Time = 0;  // seconds since 1970
    bool Right = false;
    std::int64_t Milliseconds = 0;
};

class History {
public:
    explicit History(const std::filesystem::path& folder);
    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    bool usable() const { return connection_ != nullptr; }
    bool record(const AnswerEntry& entry);
    // Every answer in the order given; none when the history is not usable.
    std::vector<AnswerEntry> answers();
    // The answers of one kind, of every file or of one, in the order given.
    std::vector<AnswerEntry> answersOfKind(int kind);
    std::vector<AnswerEntry> answersOfFile(const std::string& file, int kind);
    // HistoryUnreadable the first time it is asked after the history failed; "" otherwise.
    std::string takeNotice();

private:
    bool prepareSchema();
    void fail();
    std::vector<AnswerEntry> readAll(database::Statement& select);

    std::unique_ptr<database::Connection> connection_;
    bool told_ = false;
};

}  // namespace progress
