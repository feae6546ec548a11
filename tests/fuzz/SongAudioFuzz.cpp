// Feeds arbitrary bytes to the song decoder as a downloaded accompaniment file: opens it for
// one and two channels, reads it through, seeks back into it and reads on. The decoder takes a
// path, so the bytes go to an in-memory file that it opens by its descriptor's name.
//   build/dev/tests/fuzz/fuzz_song_audio -max_total_time=60
#include "platform/media/AudioFileDecoder.h"

extern "C" {
#include <libavutil/log.h>
}

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using Ulvane::Platform::AudioFileDecoder;

namespace {

// One file for the whole run, rewritten for every input.
int SongFile() {
    static const int file = memfd_create("song", 0);
    if (file < 0) {
        std::abort();
    }
    return file;
}

bool Rewrite(int file, const std::uint8_t* data, std::size_t size) {
    if (ftruncate(file, 0) != 0 || lseek(file, 0, SEEK_SET) != 0) {
        return false;
    }
    for (std::size_t written = 0; written < size;) {
        const auto result = write(file, data + written, size - written);
        if (result <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(result);
    }
    return true;
}

void ReadThrough(AudioFileDecoder& decoder) {
    static std::array<float, 1024 * 2> samples{};
    // Bounded: a few seconds of sound are plenty to reach every code path, and a tiny file
    // that claims hours must not stall the run.
    for (int block = 0; block < 256 && decoder.Read(samples.data(), 1024) > 0; ++block) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The codecs' complaints about broken input would slow the run tenfold.
    static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)quiet;
    const int file = SongFile();
    if (!Rewrite(file, data, size)) {
        std::abort();
    }
    const std::string path = "/proc/self/fd/" + std::to_string(file);
    for (const int channels : {2, 1}) {
        AudioFileDecoder decoder;
        if (!decoder.Open(path, channels)) {
            continue;
        }
        (void)decoder.DurationMs();
        (void)decoder.SourceChannels();
        ReadThrough(decoder);
        if (decoder.Seek(decoder.DurationMs() / 2)) {
            ReadThrough(decoder);
        }
        (void)decoder.Seek(0);
        ReadThrough(decoder);
    }
    return 0;
}
