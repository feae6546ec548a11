/*
 * Checks the camera picture, the video encoder and decoder, the picture scaler and the beauty
 * effect without any stored reference images. Pictures are drawn in code, sent through the part
 * under test and judged by simple statistics over their pixels: mean colour, roughness and mean
 * difference. The codec tests feed encoded packets straight into a decoder and compare the result
 * with the picture that went in. The effect tests set properties as JSON text and then apply the
 * effect to a copy of a skin-like picture.
 */
#include "platform/media/BeautyEffect.h"
#include "platform/media/VideoCamera.h"
#include "platform/media/VideoDecoder.h"
#include "platform/media/VideoEncoder.h"
#include "platform/media/VideoPictureScaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

namespace Ulvane::Platform {
namespace {

struct Mean {
    double r = 0, g = 0, b = 0;
    // The weights add up to 1, so a grey pixel keeps its value and the result stays between 0 and
    // 255.
    double Luma() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
};

// Pixels are packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte
// is ignored. The frame must not be empty, as the sums are divided by its pixel count.
Mean MeanOf(const VideoFrame& frame) {
    Mean mean;
    for (const auto p : frame.pixels) {
        mean.r += (p >> 16) & 0xFF;
        mean.g += (p >> 8) & 0xFF;
        mean.b += p & 0xFF;
    }
    const auto n = static_cast<double>(frame.pixels.size());
    return {mean.r / n, mean.g / n, mean.b / n};
}

// How much neighbouring pixels differ, on average: falls when a picture is smoothed.
double Roughness(const VideoFrame& frame) {
    double sum = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 1; x < frame.width; ++x) {
            const auto a = frame.pixels[static_cast<std::size_t>(y) * frame.width + x];
            const auto b = frame.pixels[static_cast<std::size_t>(y) * frame.width + x - 1];
            // Green alone stands for the whole pixel, and only neighbours in the same row are
            // compared. The first column adds nothing but still counts in the divisor, which does
            // not matter when pictures of one size are compared.
            sum += std::abs(static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF));
        }
    }
    return sum / static_cast<double>(frame.pixels.size());
}

// Averages over the three colour channels, so the result is in steps of 0 to 255 per channel. Both
// frames must have the same size, because the indices of a are used for b.
double MeanDifference(const VideoFrame& a, const VideoFrame& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            sum += std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                            static_cast<int>((b.pixels[i] >> shift) & 0xFF));
        }
    }
    return sum / (3.0 * static_cast<double>(a.pixels.size()));
}

// A face-coloured picture with fine grain, as skin on a camera shows it.
VideoFrame Skin(int width = 96, int height = 64) {
    VideoFrame frame;
    frame.Resize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The remainder runs from 0 to 4, which makes the grain -18, -9, 0, 9 or 18. With
            // these base colours the clamps never cut anything: the values stay between 82 and
            // 188.
            const int grain = ((x * 7 + y * 13) % 5) * 9 - 18;
            const auto r = static_cast<std::uint32_t>(std::clamp(170 + grain, 0, 255));
            const auto g = static_cast<std::uint32_t>(std::clamp(120 + grain, 0, 255));
            const auto b = static_cast<std::uint32_t>(std::clamp(100 + grain, 0, 255));
            frame.pixels[static_cast<std::size_t>(y) * width + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    return frame;
}

TEST(VideoCameraTest, WithoutAFileTheTestPictureMovesAndHasTheAskedSize) {
    for (const std::string file : {"", "/nonexistent/camera.mp4"}) {
        VideoCamera camera(file);
        VideoFrame first;
        VideoFrame later;
        camera.Capture(0.0, 580, 1280, first);
        camera.Capture(0.5, 580, 1280, later);
        EXPECT_FALSE(camera.ShowsFile());
        ASSERT_EQ(first.width, 580);
        ASSERT_EQ(first.height, 1280);
        EXPECT_EQ(first.pixels.size(), 580u * 1280u);
        // The same camera is asked for two moments half a second apart; a still picture would give
        // a difference of 0.
        EXPECT_GT(MeanDifference(first, later), 1.0) << file;
    }
}

// A key frame every 15 frames at 15 frames per second means one per second.
VideoEncoder::Settings Small() {
    return {.width = 160, .height = 352, .frameRate = 15, .bitrateKbps = 910, .keyIntervalFrames = 15};
}

TEST(VideoCodecTest, PicturesSurviveEncodingAndKeyFramesComeOnTimeAndWhenAsked) {
    VideoEncoder encoder;
    ASSERT_TRUE(encoder.Open(Small())) << encoder.Error();
    VideoDecoder decoder;
    VideoFrame picture;
    picture.Resize(160, 352);
    VideoFrame decoded;
    std::vector<int> keys;
    for (int i = 0; i < 45; ++i) {
        VideoCamera::DrawTestPicture(i / 15.0, picture);
        VideoEncoder::Packet packet;
        // Frame 20 asks for a key frame in the middle of an interval, five frames after the
        // regular one.
        ASSERT_TRUE(encoder.Encode(picture, i == 20, packet)) << encoder.Error();
        ASSERT_FALSE(packet.bytes.empty()) << "no frame may be held back, frame " << i;
        if (packet.key) {
            keys.push_back(i);
        }
        // The decoder lives through the whole loop, since frames between key frames build on
        // earlier ones. The result is compared with the picture just encoded, so a codec that
        // lagged by a frame would be measured against the wrong picture.
        ASSERT_TRUE(decoder.Decode(packet.bytes, decoded)) << decoder.Error();
        ASSERT_EQ(decoded.width, 160);
        ASSERT_EQ(decoded.height, 352);
        EXPECT_LT(MeanDifference(picture, decoded), 12.0) << "frame " << i;
    }
    // The interval counts again from an asked-for key frame.
    EXPECT_EQ(keys, (std::vector<int>{0, 15, 20, 35}));
}

TEST(VideoCodecTest, EncoderRefusesUnusableSettingsAndPicturesOfAnotherSize) {
    VideoEncoder encoder;
    // Each entry breaks one thing: a width of zero, an odd width, a frame rate of zero and a width
    // that is too large.
    for (auto settings : {VideoEncoder::Settings{.width = 0, .height = 100},
                          {.width = 161, .height = 352},
                          {.width = 160, .height = 352, .frameRate = 0},
                          {.width = 9000, .height = 352}}) {
        EXPECT_FALSE(encoder.Open(settings)) << settings.width;
    }
    // The same encoder must still open with good settings after four refusals.
    ASSERT_TRUE(encoder.Open(Small()));
    VideoFrame wrong;
    wrong.Resize(100, 100);
    VideoEncoder::Packet packet;
    EXPECT_FALSE(encoder.Encode(wrong, false, packet));
}

TEST(VideoCodecTest, CorruptPacketsFailAloneAndTheNextKeyFrameDecodes) {
    VideoEncoder encoder;
    ASSERT_TRUE(encoder.Open(Small()));
    VideoFrame picture;
    picture.Resize(160, 352);
    VideoCamera::DrawTestPicture(0, picture);
    VideoEncoder::Packet key;
    ASSERT_TRUE(encoder.Encode(picture, true, key));
    // What the sender sends next: another picture the receiver can start from.
    VideoEncoder::Packet next;
    // Forced to be a key frame too, so a decoder can start from it without having seen any earlier
    // packet.
    ASSERT_TRUE(encoder.Encode(picture, true, next));

    std::vector<std::uint8_t> garbled = key.bytes;
    // The first 8 bytes stay intact so that the packet still begins like a real one; after that
    // every third byte is changed.
    for (std::size_t i = 8; i < garbled.size(); i += 3) {
        garbled[i] ^= 0x5A;
    }
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {0x00},
        {0x00, 0x00, 0x01},
        std::vector<std::uint8_t>(5000, 0xFF),
        {key.bytes.begin(), key.bytes.begin() + static_cast<std::ptrdiff_t>(key.bytes.size() / 3)},
        garbled,
        // A sequence header claiming 65535 × 65535.
        {0x00, 0x00, 0x00, 0x01, 0x67, 0x42, 0x00, 0x1E, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    };
    for (std::size_t index = 0; index < bad.size(); ++index) {
        const auto& bytes = bad[index];
        // Each bad packet gets its own decoder, so that one case cannot hide or cause the failure
        // of another. That same decoder must then take the good key frame, which shows that the
        // bad packet left nothing behind that blocks it.
        VideoDecoder decoder;
        VideoFrame out;
        decoder.Decode(bytes, out);  // whatever it answers, it must not crash or keep garbage sizes
        EXPECT_LE(out.width, VideoDecoder::MaxSide);
        VideoFrame good;
        ASSERT_TRUE(decoder.Decode(next.bytes, good)) << decoder.Error();
        EXPECT_LT(MeanDifference(picture, good), 12.0) << "after bad packet " << index;
    }
}

int Set(BeautyEffect& effect, std::string_view key, std::string_view json) {
    return effect.SetProperty(key, json);
}

// Three upright bands, red, green and blue, each a third of the width.
VideoFrame Bands(int width, int height) {
    VideoFrame frame;
    frame.Resize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer division makes the bands: at width 300, columns 0 to 99 give 0, 100 to 199
            // give 1 and 200 to 299 give 2.
            const int band = x * 3 / width;
            frame.pixels[static_cast<std::size_t>(y * width + x)] = band == 0   ? 0xFFFF0000u
                                                                    : band == 1 ? 0xFF00FF00u
                                                                                : 0xFF0000FFu;
        }
    }
    return frame;
}

TEST(VideoPictureScalerTest, ThePictureCoversTheSizeKeepingItsShapeAndCentre) {
    VideoPictureScaler scaler;
    const auto bands = Bands(300, 100);
    struct Case {
        int width, height;
        std::vector<std::pair<int, std::uint32_t>> columns;  // on the middle row
    };
    // The larger of the two scale factors decides. For 50x100 it is 1, so columns 125 to 174 of
    // the source remain, all green. For 640x64 it is 640/300, which makes the picture about 213
    // rows high, of which 64 are kept. The checked columns lie away from the band edges, where
    // scaling may blend colours.
    const std::vector<Case> cases{
        // Narrower than the picture: only the middle band is left.
        {50, 100, {{0, 0xFF00FF00u}, {25, 0xFF00FF00u}, {49, 0xFF00FF00u}}},
        // The picture's own shape, larger: all three bands, in order.
        {600, 200, {{5, 0xFFFF0000u}, {300, 0xFF00FF00u}, {594, 0xFF0000FFu}}},
        // Wider than the picture: the bands fill the width, rows are lost instead.
        {640, 64, {{10, 0xFFFF0000u}, {320, 0xFF00FF00u}, {630, 0xFF0000FFu}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // Holds exactly width × height pixels, the least that the scaler must accept.
        std::vector<std::uint32_t> out(static_cast<std::size_t>(c.width * c.height), 0);
        ASSERT_TRUE(scaler.Cover(bands, c.width, c.height, out));
        for (const auto& [x, colour] : c.columns) {
            EXPECT_EQ(out[static_cast<std::size_t>(c.height / 2 * c.width + x)], colour) << "column " << x;
        }
    }
    // Ten pixels where 10x10 needs a hundred. The value 7 is a marker: it must still be there
    // after all three refusals.
    std::vector<std::uint32_t> small(10, 7);
    EXPECT_FALSE(scaler.Cover(bands, 10, 10, small)) << "a target too small for the size";
    // Here the target is large enough for 10x1, so only the empty source picture can be the reason
    // for the refusal.
    EXPECT_FALSE(scaler.Cover(VideoFrame{}, 10, 1, small));
    EXPECT_FALSE(scaler.Cover(bands, 0, 10, small));
    EXPECT_EQ(small.front(), 7U);
}

TEST(BeautyEffectTest, WholePictureValuesAndColourFiltersChangeThePicture) {
    const auto source = Skin();
    const auto before = MeanOf(source);
    struct Case {
        const char* what;
        const char* key;
        const char* json;
        // Tells from the finished picture whether the effect showed. The lambdas refer to source
        // and before, which outlive the list.
        std::function<bool(const VideoFrame&)> changed;
    };
    // The limits are relative to the source, whose mean is close to 170, 120 and 100 with a luma
    // near 133. Whitening must thus reach more than about 153, and rosiness must widen the gap
    // between red and green from about 50 to over 60. Smoothing and sharpness are measured by
    // roughness, because they act on the grain and not on the mean colour.
    const std::vector<Case> cases = {
        {"whitening", "htSetBeauty", R"({"type":0,"value":70})",
         [&](const VideoFrame& f) { return MeanOf(f).Luma() > before.Luma() + 20; }},
        {"smoothing", "htSetBeauty", R"({"type":1,"value":80})",
         [&](const VideoFrame& f) { return Roughness(f) < Roughness(source) * 0.5; }},
        {"rosiness", "htSetBeauty", R"({"type":2,"value":60})",
         [&](const VideoFrame& f) { return MeanOf(f).r - MeanOf(f).g > before.r - before.g + 10; }},
        {"sharpness", "htSetBeauty", R"({"type":3,"value":50})",
         [&](const VideoFrame& f) { return Roughness(f) > Roughness(source) * 1.3; }},
        {"brightness", "htSetBeauty", R"({"type":4,"value":-50})",
         [&](const VideoFrame& f) { return MeanOf(f).Luma() < before.Luma() - 20; }},
        {"mono filter", "htSetFilter", R"({"type":0,"name":"mono"})",
         [&](const VideoFrame& f) {
             const auto m = MeanOf(f);
             // Equal channel means make the picture grey on average; the margin of 1 allows for
             // rounding.
             return std::abs(m.r - m.g) < 1 && std::abs(m.g - m.b) < 1;
         }},
        {"cool filter", "htSetFilter", R"({"type":1,"name":"cool"})",
         [&](const VideoFrame& f) { return MeanOf(f).b > before.b + 15 && MeanOf(f).r < before.r - 10; }},
    };
    for (const auto& test : cases) {
        // A fresh effect for each case keeps the values from adding up. Rendering has to be
        // enabled first, as it starts switched off.
        BeautyEffect effect;
        ASSERT_EQ(Set(effect, "htSetRenderEnable", R"({"enable":true})"), BeautyEffect::Ok);
        ASSERT_EQ(Set(effect, test.key, test.json), BeautyEffect::Ok) << test.what;
        // Apply() changes the frame in place, so it gets a copy and the source stays fit for
        // comparison.
        auto frame = source;
        effect.Apply(frame);
        EXPECT_TRUE(test.changed(frame)) << test.what;
    }
}

TEST(BeautyEffectTest, LandmarkValuesAreKeptButLeaveThePictureAlone) {
    BeautyEffect effect;
    Set(effect, "htSetRenderEnable", R"({"enable":true})");
    EXPECT_EQ(Set(effect, "htSetReshape", R"({"type":21,"value":50})"), BeautyEffect::Ok);
    EXPECT_EQ(Set(effect, "htSetBeauty", R"({"type":5,"value":70})"), BeautyEffect::Ok);
    EXPECT_EQ(effect.ReshapeValue(21), 50);
    EXPECT_EQ(effect.BeautyValue(5), 70);
    const auto source = Skin();
    auto frame = source;
    effect.Apply(frame);
    // Compared pixel by pixel, not by averages: with rendering on, these two values must not alter
    // even one bit.
    EXPECT_EQ(frame.pixels, source.pixels);
}

TEST(BeautyEffectTest, OffReleasedOrRefusedChangesNothing) {
    BeautyEffect effect;
    // Setting a value works while rendering is off; it is kept, as the check for 90 further down
    // shows.
    Set(effect, "htSetBeauty", R"({"type":0,"value":90})");
    const auto source = Skin();
    auto frame = source;
    effect.Apply(frame);
    EXPECT_EQ(frame.pixels, source.pixels) << "rendering is off until enabled";

    Set(effect, "htSetRenderEnable", R"({"enable":true})");
    Set(effect, "htSetFilter", R"({"type":0,"name":"warm"})");
    // The refusals cover text that is not JSON, a type given as a string, a missing value, an
    // unknown filter, a name that is not a string, a number in place of a boolean, an unknown key
    // and an array in place of an object.
    for (const auto& [key, json] : std::vector<std::pair<std::string, std::string>>{
             {"htSetBeauty", "not json"},
             {"htSetBeauty", R"({"type":"0","value":1})"},
             {"htSetBeauty", R"({"type":0})"},
             {"htSetFilter", R"({"type":0,"name":"no such filter"})"},
             {"htSetFilter", R"({"type":0,"name":7})"},
             {"htSetRenderEnable", R"({"enable":1})"},
             {"htUnknown", R"({})"},
             {"htSetBeauty", R"([1,2])"},
         }) {
        EXPECT_EQ(Set(effect, key, json), BeautyEffect::Refused) << key << " " << json;
    }
    // The values set before the refused calls are still in force, so a refusal changes no setting
    // even where the key itself is known.
    EXPECT_EQ(effect.FilterName(), "warm");
    EXPECT_EQ(effect.BeautyValue(0), 90);

    EXPECT_EQ(Set(effect, "htReleaseBufferRenderer", R"({"enbale":false})"), BeautyEffect::Ok);
    // Releasing switches rendering off and also clears the filter name, unlike a refused call.
    EXPECT_FALSE(effect.RenderEnabled());
    EXPECT_EQ(effect.FilterName(), "");
    frame = source;
    effect.Apply(frame);
    EXPECT_EQ(frame.pixels, source.pixels);
}

}  // namespace
}  // namespace Ulvane::Platform
