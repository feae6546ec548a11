#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// "/song/choose": a chat line about who chose which song. The queue itself follows "/song/update".
struct SongChooseCmdData {
    std::string user_name;
    std::string user_icon;
    std::string song_name;
};
ULVANE_RECORD(SongChooseCmdData, user_name, user_icon, song_name)

}  // namespace Ulvane
