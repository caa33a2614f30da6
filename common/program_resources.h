#pragma once
// The resources that the main program carries, by identifier: the pictures 1..PictureCount and
// the music. The build-time generators and the program read the same numbers.

namespace resources {

constexpr int PictureCount = 16;
constexpr int MusicResource = 20;

}  // namespace resources
