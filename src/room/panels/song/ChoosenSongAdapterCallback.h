#pragma once
#include "room/api/ChoosenSongItem.h"

namespace Ulvane {

class ChoosenSongAdapter;

// What a queue row asks of its screen.
class ChoosenSongAdapterCallback {
public:
    virtual ~ChoosenSongAdapterCallback() = default;
    virtual void SongDelete(ChoosenSongAdapter& adapter, const ChoosenSongItem& item) = 0;
    virtual void SongTop(ChoosenSongAdapter& adapter, const ChoosenSongItem& item) = 0;
    virtual void InviteChorus(ChoosenSongAdapter& adapter, const ChoosenSongItem& item) = 0;
};

}  // namespace Ulvane
