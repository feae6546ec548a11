#pragma once
#include "room/api/SongItem.h"

#include <memory>

namespace Ulvane {

class ChoosenRecommendSongAdapter;

// What a row of the room's own song list asks of its screen.
class ChoosenRecommendSongAdapterCallback {
public:
    virtual ~ChoosenRecommendSongAdapterCallback() = default;
    virtual void UpClick(ChoosenRecommendSongAdapter& adapter, int position, std::shared_ptr<SongItem> item) = 0;
    virtual void DownClick(ChoosenRecommendSongAdapter& adapter, int position, std::shared_ptr<SongItem> item) = 0;
    virtual void DeleteClick(ChoosenRecommendSongAdapter& adapter, int position, std::shared_ptr<SongItem> item) = 0;
    virtual void LoadMore(ChoosenRecommendSongAdapter& adapter) = 0;
};

}  // namespace Ulvane
