#pragma once
#include "foundation/EnumNames.h"

#include <cstdint>

namespace Ulvane {

// The scene a start-up opens, as the settings name it.
enum class UlvaneScene : std::int32_t {
    Face = 0,
    Karaoke = 1,
    Garden = 2,
    Livebroadcast = 3,
    Chat = 4,
    MakeKaraokeVideo = 5
};
BOOST_DESCRIBE_ENUM(UlvaneScene, Face, Karaoke, Garden, Livebroadcast, Chat, MakeKaraokeVideo)

}  // namespace Ulvane
