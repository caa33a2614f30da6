/*
 * Checks the built-in resources by decoding them, not by comparing bytes. Numbers 1 to 16 must be
 * pictures that libjpeg can read to the last row, and number 20 a WAV file that wav_file can
 * parse. Other numbers give an empty span.
 */
#include "platform/resources.h"
#include "platform/wav_file.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <optional>
#include <span>

#include <jpeglib.h>

namespace {

struct Size {
    int width;
    int height;
};

// libjpeg reports a broken image through longjmp instead of ending the test program.
struct JpegErrors {
    // Must stay the first member: failJpeg casts libjpeg's pointer to it back to the whole struct.
    jpeg_error_mgr manager{};
    std::jmp_buf escape;
};

// An error_exit handler must not return to libjpeg, so it jumps back into decodeJpeg.
void failJpeg(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1);
}

// Decodes the whole image; nullopt when it is no valid JPEG.
std::optional<Size> decodeJpeg(std::span<const std::uint8_t> bytes) {
    jpeg_decompress_struct info{};
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = failJpeg;
    // Set before the first decoding call, so that an error in any of them lands here. Destroying
    // the decompressor also frees the row buffer, which comes from its own pool.
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    // Allocated by libjpeg, so that a longjmp out of it skips no destructor.
    JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * static_cast<unsigned>(info.output_components), 1);
    while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, rows, 1);
    Size size{static_cast<int>(info.output_width), static_cast<int>(info.output_height)};
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return size;
}

TEST(Resources, PicturesAreJpegsOfTheirScreenSizes) {
    const Size sizes[16] = {{305, 992}, {620, 310}, {512, 350}, {512, 350}, {128, 131}, {512, 350},
                            {512, 350}, {512, 350}, {512, 350}, {512, 350}, {512, 350}, {512, 350},
                            {512, 350}, {512, 350}, {512, 350}, {115, 30}};
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        auto size = decodeJpeg(resources::find(n));
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, sizes[n - 1].width);
        EXPECT_EQ(size->height, sizes[n - 1].height);
    }
}

TEST(Resources, MusicIsElevenKilohertzMonoSixteenBit) {
    auto music = resources::find(20);
    ASSERT_EQ(music.size(), 424074u);
    auto format = wav_file::parse(music.data(), music.size());
    ASSERT_TRUE(format);
    EXPECT_EQ(format->sampleRate, 11025);
    EXPECT_EQ(format->channels, 1);
    EXPECT_EQ(format->bitsPerSample, 16);
    // The samples must run to the very end, with no chunk after them.
    EXPECT_EQ(format->dataOffset + format->dataSize, music.size());
    // At two bytes a sample, 19.2 seconds come to 19.2 * 11025 * 2 = 423360 bytes, just under the
    // file's size.
    EXPECT_NEAR(format->dataSize / 2.0 / 11025, 19.2, 0.05);
}

TEST(Resources, OtherIdentifiersAreEmpty) {
    for (int id : {-1, 0, 17, 19, 21, 1000}) EXPECT_TRUE(resources::find(id).empty()) << id;
    EXPECT_FALSE(decodeJpeg(resources::find(20)));  // the decoder does reject what is no JPEG
}

}  // namespace
