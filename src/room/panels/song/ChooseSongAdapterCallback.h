#pragma once
#include "room/api/SongItem.h"

#include <memory>

namespace Ulvane {

class ChooseSongAdapter;

// What a song row asks of its screen; `pos` is the row's index.
class ChooseSongAdapterCallback {
public:
    virtual ~ChooseSongAdapterCallback() = default;
    virtual void SongChoose(ChooseSongAdapter& adapter, int pos, std::shared_ptr<SongItem> item) = 0;
    virtual void SongCollect(ChooseSongAdapter& adapter, int pos, std::shared_ptr<SongItem> item) = 0;
    virtual void SongCollectCancel(ChooseSongAdapter& adapter, int pos, std::shared_ptr<SongItem> item) = 0;
    virtual void LoadMore(ChooseSongAdapter& adapter) = 0;
};

}  // namespace Ulvane
