/*
 * Keeps the queue total current, starting from the song manager's total and then following its
 * change notification.
 */
#include "room/panels/song/SongListPresenter.h"

#include "foundation/NotificationCenter.h"

namespace Ulvane {

SongListPresenter::SongListPresenter(const SongSheetManagers& managers, SongListTabType tabType)
    : SelectLabel(tabType), ChoosenCount(managers.songManager.songTotal()) {
    NotificationCenter::Default().AddObserver(this, SongManager::ChoosenSongListChangeNotification);
}

SongListPresenter::~SongListPresenter() {
    NotificationCenter::Default().RemoveObserver(this);
}

// Ends the count updates when the screen is destroyed, even if the presenter itself lives on for a
// while.
void SongListPresenter::Destroy() {
    NotificationCenter::Default().RemoveObserver(this, SongManager::ChoosenSongListChangeNotification);
}

void SongListPresenter::OnNotification(const Notification& notification) {
    if (notification.Name != SongManager::ChoosenSongListChangeNotification) {
        return;
    }
    // A notification without this payload leaves the count unchanged.
    if (const auto* answer = notification.Data<ChoosenSongListRequestResonse>()) {
        ChoosenCount.Post(answer->total);
    }
}

}  // namespace Ulvane
