#pragma once
// The one way the programs read and replace their files. Files come from users, other programs
// and other computers, so the reader never blocks (a FIFO, a device), never takes more than its
// caller's largest sensible size, and says what was wrong as a value; the writer never leaves a
// half-written file: the old file stays whole until the new one is complete on the disk.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace file_io {

enum class ReadError {
    None,
    Missing,     // no such file (or a folder on its path is missing)
    NotRegular,  // a folder, a FIFO, a device, a socket, or a link where links are refused
    TooLarge,    // larger than the caller's limit
    Unreadable,  // the file exists but cannot be opened or read
};

struct ReadResult {
    ReadError error = ReadError::None;
    std::string bytes;  // the whole file when error is None; empty otherwise
};

enum class Links {
    Follow,  // a link to a regular file is read as that file
    Refuse,  // a link in the file's own place reads as NotRegular
};

// Reads the whole of a regular file of at most `limit` bytes.
ReadResult readFile(const std::filesystem::path& file, std::size_t limit, Links links = Links::Follow);

// "is missing", "is not a regular file", "is too large", "cannot be read"; "" for None.
const char* describe(ReadError error);

struct WriteOptions {
    mode_t mode = 0644;   // permissions of the new file
    bool durable = true;  // flush file and folder to the disk before returning
};

// The start of the temporary files' names; six letters or digits follow.
inline constexpr std::string_view TemporaryPrefix = ".pm-new-";

// Replaces `file` with `bytes` atomically: a fresh temporary file beside it (never an existing
// file or link), written, flushed, renamed over the target, the folder flushed (when not durable,
// put in place without the flushes). On any failure the temporary file is removed, the old file
// is untouched, and the result is false, with errno telling why.
bool replaceFile(const std::filesystem::path& file, std::string_view bytes, const WriteOptions& options = {});

}  // namespace file_io
