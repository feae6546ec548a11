#include "platform/media/AudioFileDecoder.h"
#include "platform/media/SineGenerator.h"
#include "platform/media/WavWriter.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace Ulvane::Platform {
namespace {

// A damaged header that claims gigahertz would make the resampler build a filter of gigabytes
// and take minutes for a second of sound: the song is refused instead.
TEST(AudioFileDecoderTest, AnImpossibleSampleRateIsRefusedWithItsValue) {
    Testing::ScratchFolder folder;
    const auto path = (folder.Path() / "song.wav").string();
    const auto tone = SineGenerator::Tone(440, 0.1);
    ASSERT_TRUE(WavWriter::WriteFile(path, tone.data(), static_cast<int>(tone.size()), 1));
    AudioFileDecoder decoder;
    ASSERT_TRUE(decoder.Open(path, 2)) << decoder.Error();
    decoder.Close();

    const std::uint32_t rate = 1'140'872'928;
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(24);  // the rate in the format chunk
    for (int shift = 0; shift < 32; shift += 8) {
        file.put(static_cast<char>(rate >> shift & 0xFF));
    }
    file.close();
    EXPECT_FALSE(decoder.Open(path, 2));
    EXPECT_EQ(decoder.LastFailure(), AudioFileDecoder::Failure::Unsupported);
    EXPECT_EQ(decoder.Error(), "sample rate 1140872928 Hz is not supported");
}

}  // namespace
}  // namespace Ulvane::Platform
