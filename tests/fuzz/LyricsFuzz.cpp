// Feeds arbitrary bytes to the lyrics readers: a line of each kind, and a whole file of each
// kind, where byte-order marks and foreign encodings are recognised.
//   build/dev/tests/fuzz/fuzz_lyrics -max_total_time=60
#include "platform/base/Log.h"

#include "room/api/LyricsType.h"

#include "room/music/KrcLyricsParser.h"
#include "room/music/LrcLyricsParser.h"
#include "room/music/LyricsParser.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

using namespace Ulvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Platform::Log::SetConsoleLevel(Platform::LogLevel::Error), true);
    (void)quiet;
    static const auto file =
        std::filesystem::temp_directory_path() / ("fuzz-lyrics-" + std::to_string(getpid()) + ".txt");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto parse : {&KrcLyricsParser::ParseLine, &LrcLyricsParser::ParseLine}) {
        try {
            (void)parse(text);
        } catch (const std::exception&) {
            // A line that is not one of its kind is refused by throwing.
        }
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(size));
    (void)LyricsParser::Parse(LyricsType::Krc, file, 30);
    (void)LyricsParser::Parse(LyricsType::Lrc, file, 30);
    return 0;
}
