#pragma once
#include "foundation/List.h"
#include "room/api/SongItem.h"
#include "room/panels/song/PageState.h"
#include "room/panels/song/SongSheetManagers.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/LiveData.h"

#include <memory>
#include <string>

namespace Ulvane {

// The room's own recommended songs, in pages, reordered one place at a time and deleted; the
// back end keeps the order and the tab mirrors each change without reloading. Main thread;
// operations run as tasks.
class ChoosenRecommendSongPresenter : public BaseNoneArgumentsPresenter {
public:
    using Songs = List<std::shared_ptr<SongItem>>;

    explicit ChoosenRecommendSongPresenter(const SongSheetManagers& managers);

    LiveData<Songs> _ChoosenList;  // NOLINT(readability-identifier-naming)

    void GetChoosenList();
    void LoadMore();
    void SongDelete(int position, std::shared_ptr<SongItem> song);
    // "asc" one place up, "desc" one place down.
    void SongSort(int position, std::shared_ptr<SongItem> song, std::string sort);

    int Page() const { return _page; }
    const PageState& Paging() const { return _paging; }

private:
    int _roomId;
    int _page = 1;
    PageState _paging;
};

}  // namespace Ulvane
