#pragma once
// JPEG encoding of a cairo ARGB32 surface with libjpeg.

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace jpeg_writer {

std::vector<std::uint8_t> encode(cairo_surface_t* surface, int quality);

}  // namespace jpeg_writer
