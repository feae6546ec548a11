#pragma once
#include "foundation/List.h"
#include "room/api/SongItem.h"
#include "room/panels/song/ChooseSongAdapterCallback.h"
#include "room/panels/song/ChooseSongItemView.h"
#include "ui/Adapter.h"

#include <memory>

namespace Ulvane {

// The song rows of the choosing tab and, with `isCustom`, of the recommended-song editor,
// where the button adds to the room's own list. Binding one of the last four rows asks the
// callback for more. The callback (the screen) is held weakly. Main thread.
class ChooseSongAdapter : public Adapter<ChooseSongItemView, std::shared_ptr<SongItem>> {
public:
    // Pictures of the rows, in the default package.
    static constexpr const char* DefaultIcon = "karaoke_default_audio";
    static constexpr const char* CollectedIcon = "karaoke_song_collected";
    static constexpr const char* UncollectIcon = "karaoke_song_uncollect";

    ChooseSongAdapter(std::weak_ptr<ChooseSongAdapterCallback> callback, List<std::shared_ptr<SongItem>> songItems,
                      bool isCustom);

    List<std::shared_ptr<SongItem>> DataItems;

    std::shared_ptr<ChooseSongItemView> MakeItem() override;
    void BindItem(ChooseSongItemView& view, int i) override;
    void UnBindItem(ChooseSongItemView& view, int i) override;
    List<std::shared_ptr<SongItem>> Items() override { return DataItems; }

private:
    std::weak_ptr<ChooseSongAdapterCallback> _callback;
    bool _isCustom;
};

}  // namespace Ulvane
