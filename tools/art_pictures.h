#pragma once
// The sixteen pictures of parlomat (resources 1..16), rendered as JPEG.

#include "common/program_resources.h"

#include <cstdint>
#include <vector>

namespace pictures {

using resources::PictureCount;

struct Size {
    int width;
    int height;
};

Size pictureSize(int picture);
// The JPEG image of picture 1..16.
std::vector<std::uint8_t> renderPicture(int picture);

}  // namespace pictures
