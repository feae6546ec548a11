#pragma once
#include "foundation/List.h"
#include "foundation/NotificationObserver.h"
#include "room/api/ChoosenSongItem.h"
#include "room/panels/song/SongSheetManagers.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/LiveData.h"

namespace Ulvane {

// The room's song queue as the song manager mirrors it, and the owner's and singer's
// operations on it. The rows change only with the queue's change notification, and only for
// a whole queue (as many entries as its total). Main thread.
class ChoosenSongPresenter : public BaseNoneArgumentsPresenter, public NotificationObserver {
public:
    explicit ChoosenSongPresenter(SongSheetManagers managers);
    ~ChoosenSongPresenter() override;

    LiveData<List<ChoosenSongItem>> ChoosenSongList;

    // Both behind the loading overlay; the queue changes with the server's next announcement.
    void SongDelete(ChoosenSongItem item);
    void SongTop(ChoosenSongItem item);

    void OnNotification(const Notification& notification) override;
    void Destroy();

    SongManager& Songs() const { return _songManager; }

private:
    SongManager& _songManager;
    int _roomId;
};

}  // namespace Ulvane
