#pragma once
#include "foundation/List.h"
#include "foundation/NotificationObserver.h"
#include "room/api/SongItem.h"
#include "room/panels/song/ChooseSongListTabType.h"
#include "room/panels/song/PageState.h"
#include "room/panels/song/SongSheetManagers.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/DataEvent.h"
#include "ui/LiveData.h"

#include <memory>
#include <optional>
#include <string>

namespace Ulvane {

// The song lists of the choosing tab: five tabs whose first pages the scene keeps, a keyword
// search, paging, choosing into the queue and collecting. Every queue change reloads what is
// shown, silently. An answer for a tab or keyword that is no longer shown changes no rows and
// no paging state. Main thread; operations return at once and run as tasks.
class ChooseSongPresenter : public BaseNoneArgumentsPresenter, public NotificationObserver {
public:
    using Songs = List<std::shared_ptr<SongItem>>;

    // Registers for the queue's change notification until `Destroy`.
    explicit ChooseSongPresenter(SongSheetManagers managers);
    ~ChooseSongPresenter() override;

    LiveData<Songs> SongList;
    LiveData<std::string> SearchName;  // "" shows the current tab
    DataEvent<int> RefreshPosition{-1};
    LiveData<ChooseSongListTabType> Tab{ChooseSongListTabType::Recommend};

    void ShowRecommend() { Tab.Post(ChooseSongListTabType::Recommend); }
    void ShowMusic() { Tab.Post(ChooseSongListTabType::Music); }
    void ShowChorus() { Tab.Post(ChooseSongListTabType::Chorus); }
    void ShowHistory() { Tab.Post(ChooseSongListTabType::History); }
    void ShowCollection() { Tab.Post(ChooseSongListTabType::Collection); }

    // The keyword's first page, or the tab's (from the scene's cache when it has one).
    void Reload(bool showLoadingView);
    // The next page of what is shown; nothing while one is in flight or after the last.
    void LoadMore();
    void ChooseSong(int position, std::shared_ptr<SongItem> song);
    void SongCollect(int position, std::shared_ptr<SongItem> song);
    void SongCollectCancel(int position, std::shared_ptr<SongItem> song);

    void OnNotification(const Notification& notification) override;
    void Destroy();

    const std::optional<std::string>& Seq() const { return _seq; }
    const PageState& Paging() const { return _paging; }

private:
    struct Query {
        ChooseSongListTabType tab;
        std::string keyword;
        bool operator==(const Query&) const = default;
    };
    Query Current() const { return {Tab.Value(), SearchName.Value()}; }
    void SaveSongList(ChooseSongListTabType tab, Songs list) const;

    int _roomId;
    std::weak_ptr<RoomScene> _scene;
    std::optional<std::string> _seq;  // the collection's cursor
    PageState _paging;
};

}  // namespace Ulvane
