/*
 * Compresses a cairo image surface into a JPEG held in memory. The surface is flushed, then each
 * row is repacked from 32-bit pixels to RGB triples in one reused buffer and handed to libjpeg.
 * The finished bytes are copied into a vector.
 */
#include "tools/jpeg_writer.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace jpeg_writer {
namespace {

// One ARGB32 row (native-endian 0xAARRGGBB words; our pictures are opaque) as RGB bytes.
void toRgb(const unsigned char* argb, int width, std::vector<JSAMPLE>& rgb) {
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(argb);
    for (int x = 0; x < width; ++x) {
        std::uint32_t p = pixels[x];
        // The casts keep the low eight bits: 0xFF102030 gives 0x10, 0x20, 0x30, and alpha is
        // dropped.
        rgb[3 * x] = static_cast<JSAMPLE>(p >> 16);
        rgb[3 * x + 1] = static_cast<JSAMPLE>(p >> 8);
        rgb[3 * x + 2] = static_cast<JSAMPLE>(p);
    }
}

void startCompress(jpeg_compress_struct& info, int width, int height, int quality) {
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the colour space set above and would overwrite a quality chosen
    // earlier.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
}

}  // namespace

std::vector<std::uint8_t> encode(cairo_surface_t* surface, int quality) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);  // a failure ends the build step with libjpeg's message
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    startCompress(info, width, cairo_image_surface_get_height(surface), quality);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (info.next_scanline < info.image_height) {
        toRgb(data + static_cast<std::size_t>(info.next_scanline) * stride, width, row);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Finishing has set the final buffer and size; libjpeg leaves freeing that buffer to the
    // caller, so copy first.
    std::vector<std::uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

}  // namespace jpeg_writer
