#pragma once
// Pictures carried by the programs: JPEG images decoded into bitmaps.

#include "platform/canvas.h"

#include <cstddef>
#include <cstdint>

namespace pictures {

// Decodes a whole JPEG image into picture (resized to the image). False, with picture left
// as it was, for data that is not a complete JPEG image libjpeg can read: nothing crashes.
bool decodeJpeg(const std::uint8_t* data, std::size_t size, canvas::Bitmap& picture);

}  // namespace pictures
