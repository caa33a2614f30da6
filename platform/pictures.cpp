#include "platform/pictures.h"

#include "platform/canvas_internal.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace pictures {
namespace {

// libjpeg reports errors by calling error_exit, which must not return; it jumps back here.
// Warnings (premature end of data, corrupt segments) count as failures too: a damaged picture
// is refused rather than shown half grey.
struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void jumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->back, 1);
}

void refuseWarnings(j_common_ptr info, int level) {
    if (level < 0) jumpBack(info);
}

// Decodes into pixels (BGRA bytes, that is cairo's ARGB32 on little-endian machines). Only plain
// data lives in this frame, so the jump back skips no destructor.
bool decodeRows(jpeg_decompress_struct& info, const std::uint8_t* data, std::size_t size,
                std::vector<std::uint32_t>& pixels, int& width, int& height) {
    ErrorTrap trap;
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = jumpBack;
    trap.manager.emit_message = refuseWarnings;
    if (setjmp(trap.back)) return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    pixels.resize(static_cast<std::size_t>(width) * height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(&pixels[info.output_scanline * static_cast<std::size_t>(width)]);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

void copyInto(canvas::Bitmap& picture, const std::vector<std::uint32_t>& pixels, int width, int height) {
    canvas::resize(picture, width, height);
    cairo_surface_t* image = canvas::imageOf(picture);
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < height; ++y)
        std::copy_n(&pixels[static_cast<std::size_t>(y) * width], width,
                    reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride));
    cairo_surface_mark_dirty(image);
    canvas::noteRawChange(canvas::surfaceOf(picture));
}

}  // namespace

bool decodeJpeg(const std::uint8_t* data, std::size_t size, canvas::Bitmap& picture) {
    if (!data || size == 0) return false;
    jpeg_decompress_struct info{};
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    bool decoded = decodeRows(info, data, size, pixels, width, height);
    jpeg_destroy_decompress(&info);
    if (decoded) copyInto(picture, pixels, width, height);
    return decoded;
}

}  // namespace pictures
