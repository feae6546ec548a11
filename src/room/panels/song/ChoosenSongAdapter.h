#pragma once
#include "foundation/List.h"
#include "room/api/ChoosenSongItem.h"
#include "room/panels/song/ChoosenSongAdapterCallback.h"
#include "room/panels/song/ChoosenSongItemView.h"
#include "ui/Adapter.h"

#include <memory>

namespace Ulvane {

// The queue rows; `owner` (the owner or an administrator) may delete and top every entry.
// The callback (the screen) is held weakly. Main thread.
class ChoosenSongAdapter : public Adapter<ChoosenSongItemView, ChoosenSongItem> {
public:
    ChoosenSongAdapter(std::weak_ptr<ChoosenSongAdapterCallback> callback, bool owner,
                       List<ChoosenSongItem> choosenSongItems);

    List<ChoosenSongItem> DataItems;

    std::shared_ptr<ChoosenSongItemView> MakeItem() override;
    void BindItem(ChoosenSongItemView& view, int i) override;
    void UnBindItem(ChoosenSongItemView& /*view*/, int /*i*/) override {}
    List<ChoosenSongItem> Items() override { return DataItems; }

private:
    std::weak_ptr<ChoosenSongAdapterCallback> _callback;
    bool _owner;
};

}  // namespace Ulvane
