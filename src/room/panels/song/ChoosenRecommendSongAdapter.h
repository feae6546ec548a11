#pragma once
#include "foundation/List.h"
#include "room/panels/song/ChoosenRecommendSongAdapterCallback.h"
#include "room/panels/song/ChoosenRecommendSongItemView.h"
#include "ui/Adapter.h"

#include <memory>

namespace Ulvane {

// The rows of the room's own song list; binding the last of 11 rows or more asks for more.
// The callback (the screen) is held weakly. Main thread.
class ChoosenRecommendSongAdapter : public Adapter<ChoosenRecommendSongItemView, std::shared_ptr<SongItem>> {
public:
    static constexpr int PagingRows = 11;

    ChoosenRecommendSongAdapter(std::weak_ptr<ChoosenRecommendSongAdapterCallback> callback,
                                List<std::shared_ptr<SongItem>> userItems);

    List<std::shared_ptr<SongItem>> DataItems;

    std::shared_ptr<ChoosenRecommendSongItemView> MakeItem() override;
    void BindItem(ChoosenRecommendSongItemView& view, int i) override;
    void UnBindItem(ChoosenRecommendSongItemView& /*view*/, int /*i*/) override {}
    List<std::shared_ptr<SongItem>> Items() override { return DataItems; }

private:
    std::weak_ptr<ChoosenRecommendSongAdapterCallback> _callback;
};

}  // namespace Ulvane
