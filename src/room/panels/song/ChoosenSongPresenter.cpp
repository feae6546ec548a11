/*
 * Passes the song manager's queue announcements on to the screen and sends deletions and toppings
 * to the server. The two paths are separate: a request that succeeds changes no rows here, and the
 * new order comes with a later notification.
 */
#include "room/panels/song/ChoosenSongPresenter.h"

#include "foundation/NotificationCenter.h"
#include "room/api/SongDeleteRequest.h"
#include "room/api/SongTopRequest.h"

namespace Ulvane {

ChoosenSongPresenter::ChoosenSongPresenter(SongSheetManagers managers)
    : _songManager(managers.songManager), _roomId(managers.roomInfoManager.RoomId()) {
    NotificationCenter::Default().AddObserver(this, SongManager::ChoosenSongListChangeNotification);
}

// Covers a presenter that goes away without Destroy having been called.
ChoosenSongPresenter::~ChoosenSongPresenter() {
    NotificationCenter::Default().RemoveObserver(this);
}

// Stops the queue updates while the presenter itself may live on, for instance for a request still
// under way.
void ChoosenSongPresenter::Destroy() {
    NotificationCenter::Default().RemoveObserver(this, SongManager::ChoosenSongListChangeNotification);
}

void ChoosenSongPresenter::OnNotification(const Notification& notification) {
    if (notification.Name != SongManager::ChoosenSongListChangeNotification) {
        return;
    }
    const auto* answer = notification.Data<ChoosenSongListRequestResonse>();
    // A list of 20 entries with a total of 30 is a partial answer and is dropped; posting it would
    // make the other 10 vanish from the screen.
    if (answer != nullptr && static_cast<int>(answer->list.size()) == answer->total) {
        ChoosenSongList.Post(List<ChoosenSongItem>(answer->list.Items()));
    }
}

// The request itself rather than the manager's: the answer may come after the room has gone.
void ChoosenSongPresenter::SongDelete(ChoosenSongItem item) {
    MainScope([this, item = std::move(item)]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            (co_await Send<EmptyModel>(SongDeleteRequest(_roomId, item.song.id, item.user.id))).Value();
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

// The song id goes with the singer's id, as one song may be queued by several people.
void ChoosenSongPresenter::SongTop(ChoosenSongItem item) {
    MainScope([this, item = std::move(item)]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            (co_await Send<EmptyModel>(SongTopRequest(_roomId, item.song.id, item.user.id))).Value();
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

}  // namespace Ulvane
