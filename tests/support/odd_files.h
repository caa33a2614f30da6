#pragma once
// The odd things users, other programs and other computers leave where a program expects its
// file, and a way to run a reader against each: in a child process that must answer within a
// limit (a reader that blocks is killed, not waited for), so a hang fails the row instead of the
// whole suite.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace testing_support {

enum class OddFile { Missing, Empty, Folder, Fifo, LinkToDevZero, TooLarge, Unreadable };

inline constexpr OddFile AllOddFiles[] = {OddFile::Missing, OddFile::Empty,    OddFile::Folder,    OddFile::Fifo,
                                          OddFile::LinkToDevZero, OddFile::TooLarge, OddFile::Unreadable};

std::string oddFileName(OddFile kind);  // "Fifo", for test names

// Makes the odd file at `file`; TooLarge is a regular file of `largeSize` bytes, Unreadable a
// regular file with no permissions at all.
void makeOddFile(const std::filesystem::path& file, OddFile kind, std::size_t largeSize);

// What stands at `file`: its type, size, permissions and link target, to show nothing changed.
std::string entryState(const std::filesystem::path& file);

// Runs `check` in a child process and reports whether it returned true within `limit`. With
// `asOtherUser` the child first gives up root, so that permissions hold for it (tests run as
// root here); the folders above the file must then let others pass through.
bool answersWithin(std::chrono::milliseconds limit, const std::function<bool()>& check, bool asOtherUser = false);

}  // namespace testing_support
