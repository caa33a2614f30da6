/*
 * Builds small two-colour JPEGs in memory and checks what pictures::decodeJpeg makes of them. The
 * encoder's bytes go straight to the decoder, and single pixels are then compared with a
 * tolerance, since JPEG is lossy. Damaged input must return false and leave the caller's bitmap at
 * its old size.
 */
#include "platform/pictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace {

// A baseline JPEG, left half red and right half blue, made with libjpeg itself.
std::vector<std::uint8_t> encodeTwoColourJpeg(int width, int height, bool grey = false) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates this buffer with malloc and may move it as it grows, so pointer and size
    // are final only after jpeg_finish_compress. The bytes are copied out then, and the buffer is
    // freed here.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One row serves every scanline because the picture only changes from left to right. It starts
    // zeroed, so green stays 0.
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * info.input_components);
    for (int x = 0; x < width; ++x) {
        bool left = x < width / 2;
        if (grey) {
            row[x] = left ? 40 : 220;
        } else {
            row[3 * x] = left ? 255 : 0;
            row[3 * x + 2] = left ? 0 : 255;
        }
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> image(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return image;
}

// Each channel may be off by 12: 0xFA0503 is 250, 5, 3 and still passes as 255, 0, 0.
bool near(canvas::Color colour, int red, int green, int blue) {
    auto close = [](int a, int b) { return std::abs(a - b) <= 12; };
    return close(colour >> 16 & 0xFF, red) && close(colour >> 8 & 0xFF, green) && close(colour & 0xFF, blue);
}

// The sampled points lie well away from the seam at x = 32, where compression blends red into
// blue.
TEST(Jpeg, DecodesSizeAndColours) {
    std::vector<std::uint8_t> jpeg = encodeTwoColourJpeg(64, 48);
    canvas::Bitmap picture = canvas::makeBitmap(1, 1);
    ASSERT_TRUE(pictures::decodeJpeg(jpeg.data(), jpeg.size(), picture));
    EXPECT_EQ(canvas::width(picture), 64);
    EXPECT_EQ(canvas::height(picture), 48);
    EXPECT_TRUE(near(canvas::pixel(picture, 5, 5), 255, 0, 0)) << std::hex << canvas::pixel(picture, 5, 5);
    EXPECT_TRUE(near(canvas::pixel(picture, 60, 40), 0, 0, 255)) << std::hex << canvas::pixel(picture, 60, 40);
}

TEST(Jpeg, DecodesGreyscale) {
    std::vector<std::uint8_t> jpeg = encodeTwoColourJpeg(32, 16, true);
    canvas::Bitmap picture = canvas::makeBitmap(1, 1);
    ASSERT_TRUE(pictures::decodeJpeg(jpeg.data(), jpeg.size(), picture));
    EXPECT_TRUE(near(canvas::pixel(picture, 2, 2), 40, 40, 40));
    EXPECT_TRUE(near(canvas::pixel(picture, 30, 14), 220, 220, 220));
}

TEST(Jpeg, DamagedDataIsRefusedAndLeavesThePictureAlone) {
    std::vector<std::uint8_t> jpeg = encodeTwoColourJpeg(64, 48);
    std::vector<std::uint8_t> garbage(500, 0x5A);
    struct Case {
        const char* what;
        const std::uint8_t* data;
        std::size_t size;
    };
    // The last two bytes are the end marker. Plain libjpeg only warns when it is missing, but
    // decodeJpeg must refuse such data.
    const Case cases[] = {
        {"empty", jpeg.data(), 0},
        {"no data", nullptr, 10},
        {"start marker only", jpeg.data(), 2},
        {"header cut", jpeg.data(), 100},
        {"half the image", jpeg.data(), jpeg.size() / 2},
        {"end marker missing", jpeg.data(), jpeg.size() - 2},
        {"not a JPEG", garbage.data(), garbage.size()},
    };
    for (const Case& c : cases) {
        // 3 by 4 differs from the encoded 64 by 48, so a resize before the failure would show.
        canvas::Bitmap picture = canvas::makeBitmap(3, 4);
        EXPECT_FALSE(pictures::decodeJpeg(c.data, c.size, picture)) << c.what;
        EXPECT_EQ(canvas::width(picture), 3) << c.what;
        EXPECT_EQ(canvas::height(picture), 4) << c.what;
    }
}

}  // namespace
