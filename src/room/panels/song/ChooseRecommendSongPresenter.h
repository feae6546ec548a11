#pragma once
#include "foundation/List.h"
#include "room/api/SongItem.h"
#include "room/panels/song/PageState.h"
#include "room/panels/song/SongSheetManagers.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/DataEvent.h"
#include "ui/LiveData.h"

#include <memory>
#include <string>

namespace Ulvane {

// The editor's catalogue tab: the recommended catalogue, or a keyword's results, in pages;
// rows are added to the room's own list and collected. An answer for a keyword that is no
// longer shown changes no rows and no paging state. Main thread; operations run as tasks.
class ChooseRecommendSongPresenter : public BaseNoneArgumentsPresenter {
public:
    using Songs = List<std::shared_ptr<SongItem>>;

    explicit ChooseRecommendSongPresenter(const SongSheetManagers& managers);

    LiveData<Songs> SongList;
    LiveData<std::string> SearchName;
    DataEvent<int> RefreshPosition{-1};
    int pageNum = 1;  // NOLINT(readability-identifier-naming)

    void Reload();
    void LoadMore();
    void SongAdd(int position, std::shared_ptr<SongItem> song);
    void SongCollect(int position, std::shared_ptr<SongItem> song);
    void SongCollectCancel(int position, std::shared_ptr<SongItem> song);

    const PageState& Paging() const { return _paging; }

private:
    Task<Songs> FetchPage(std::string keyword, int page);

    int _roomId;
    PageState _paging;
};

}  // namespace Ulvane
