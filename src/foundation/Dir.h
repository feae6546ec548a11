#pragma once
#include <cstdint>
#include <string_view>

namespace Ulvane {

// The module's folders under the app's persistent data folder.
enum class Dir : std::int32_t {
    Model = 0,        // "model": records saved as JSON files by name
    ImageCache = 1,   // "image_cache": pictures named by the MD5 of their address
    Tmp = 2,          // "tmp": download files in progress, the microphone recording
    AudioCache = 3,   // "audio_cache": song audio
    LyricsCache = 4,  // "lyrics_cache": song lyrics
};

// The folder's name; "" (the persistent data folder itself) for a value outside the enumeration.
constexpr std::string_view FolderNameOf(Dir dir) {
    switch (dir) {
        case Dir::Model:
            return "model";
        case Dir::ImageCache:
            return "image_cache";
        case Dir::Tmp:
            return "tmp";
        case Dir::AudioCache:
            return "audio_cache";
        case Dir::LyricsCache:
            return "lyrics_cache";
    }
    return "";
}

}  // namespace Ulvane
