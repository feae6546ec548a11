/*
 * Decodes small pictures built in memory and checks the sizes, pixels and error texts that Image
 * reports. Good input starts as straight RGBA bytes, passes through an encoder and comes back
 * through Decode as premultiplied words. Bad input sits in a table that pairs the bytes with a
 * fragment the error must contain. The decoding tests assert the image first, and print the error
 * if it is absent, before they read any pixel.
 */
#include "PictureFiles.h"
#include "platform/render/Image.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace Ulvane::Platform {
namespace {

using Testing::EncodeJpeg;
using Testing::EncodePng;

// Two by two: opaque red, half-transparent white, opaque blue, fully transparent.
std::vector<std::uint8_t> Sample() {
    return {255, 0, 0, 255, 255, 255, 255, 128, 0, 0, 255, 255, 0, 0, 0, 0};
}

TEST(ImageTest, DecodesPngToPremultipliedPixels) {
    const auto decoded = Image::Decode(EncodePng(2, 2, Sample()));
    ASSERT_TRUE(decoded.image) << decoded.error;
    EXPECT_EQ(decoded.image->Width(), 2);
    EXPECT_EQ(decoded.image->Height(), 2);
    const auto pixels = decoded.image->Pixels();
    ASSERT_EQ(pixels.size(), 4U);
    // Pixels are 32-bit words with alpha in the top byte, then red, green and blue.
    EXPECT_EQ(pixels[0], 0xFFFF0000U);
    EXPECT_EQ(pixels[1], 0x80808080U);  // white at half alpha, premultiplied
    EXPECT_EQ(pixels[2], 0xFF0000FFU);
    EXPECT_EQ(pixels[3], 0U);
}

TEST(ImageTest, DecodesJpeg) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 16 * 16; ++i) {
        rgba.insert(rgba.end(), {0, 200, 0, 255});
    }
    const auto decoded = Image::Decode(EncodeJpeg(16, 16, rgba));
    ASSERT_TRUE(decoded.image) << decoded.error;
    EXPECT_EQ(decoded.image->Width(), 16);
    // Row 8, column 8 of a 16-wide picture is index 136. JPEG is lossy, so the colours get a
    // tolerance; it stores no alpha, so the decoder must supply full opacity.
    const std::uint32_t middle = decoded.image->Pixels()[8 * 16 + 8];
    EXPECT_EQ(middle >> 24, 0xFFU);
    EXPECT_NEAR(static_cast<int>(middle >> 8 & 0xFF), 200, 4);
    EXPECT_LT(static_cast<int>(middle >> 16 & 0xFF), 8);
}

TEST(ImageTest, RefusesWhatDoesNotDecodeOrClaimsTooMuch) {
    const auto png = EncodePng(2, 2, Sample());
    const std::string gif = "GIF89a\x01\x00\x01\x00\x00\x00\x00;";
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    // The cut at 45 bytes keeps the signature (8), the whole header chunk (25), the data chunk's
    // length and type (8) and 4 bytes of its data, so the size is readable but the pixels are not.
    const std::vector<Case> cases{
        {"empty", {}, "empty"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "not a PNG or JPEG"},
        {"other format", {gif.begin(), gif.end()}, "not a PNG or JPEG"},
        {"cut file", {png.begin(), png.begin() + 45}, "does not decode"},
        {"small size, no data", Testing::PngHeader(4, 4), "does not decode"},
        {"huge PNG", Testing::PngHeader(100000, 100000), "exceeds"},
        {"wide PNG", Testing::PngHeader(8193, 1), "exceeds"},
        {"huge JPEG", Testing::JpegHeader(60000, 60000), "exceeds"},
    };
    for (const auto& test : cases) {
        const auto decoded = Image::Decode(test.bytes);
        EXPECT_FALSE(decoded.image) << test.name;
        EXPECT_NE(decoded.error.find(test.error), std::string::npos) << test.name << ": " << decoded.error;
    }
}

TEST(ImageTest, DecodesFilesAndNamesTheMissingOne) {
    Testing::ScratchFolder folder;
    const auto missing = Image::DecodeFile(folder.Path() / "missing.png");
    EXPECT_FALSE(missing.image);
    EXPECT_NE(missing.error.find("missing.png"), std::string::npos);
}

}  // namespace
}  // namespace Ulvane::Platform
