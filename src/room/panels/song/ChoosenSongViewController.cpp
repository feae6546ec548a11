/*
 * Shows the room's song queue and keeps it current while the screen is open. It first shows what
 * the song manager already holds, then asks for a refresh, whose result comes back through the
 * presenter's list. Deletions and toppings go to the presenter, while a chorus invitation is
 * posted as a notification for others to handle.
 */
#include "room/panels/song/ChoosenSongViewController.h"

#include "foundation/NotificationCenter.h"
#include "room/panels/song/SheetViews.h"

namespace Ulvane {

ChoosenSongViewController::ChoosenSongViewController(SongSheetManagers managers)
    : BaseNoneArgumentsViewController(std::make_shared<ChoosenSongPresenter>(std::move(managers))) {
    SetContentView("layout_choosen_song_view_controller", "Common");
}

void ChoosenSongViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    _listView = GetView().FindViewByName<ListView>("list_view");
    _emptyView = GetView().FindViewByName<View>("empty_view");
    auto& songs = _presenter->Songs();
    // Read once: a later owner change does not change which buttons rows show.
    _adapter =
        std::make_shared<ChoosenSongAdapter>(std::static_pointer_cast<ChoosenSongViewController>(shared_from_this()),
                                             songs.IsOwner(), List<ChoosenSongItem>());
    _listView->SetAdapter(_adapter);
    _presenter->ChoosenSongList.Observe(this, [](ChoosenSongViewController& screen, const List<ChoosenSongItem>& list) {
        screen._adapter->DataItems = list;
        screen._listView->ReloadData();
        SheetViews::SetDisplayed(*screen._emptyView, list.empty());
    });
    SheetViews::SetDisplayed(*_emptyView, true);
    // Gives the rows something to show before the refresh is answered; an empty queue keeps the
    // note visible.
    _presenter->ChoosenSongList.Post(List<ChoosenSongItem>(songs.ChoosenSongList().Items()));
    // Set before the refresh so that it is already in force when the request is made; Destroy
    // takes it back.
    songs.needAll = true;
    songs.RefreshChoosenSongList(0);
}

void ChoosenSongViewController::Destroy() {
    // Runs the cleanup once: a repeated call would clear needAll again, even if another screen had
    // set it in the meantime.
    if (!std::exchange(_destroyed, true)) {
        _presenter->Songs().needAll = false;
        _presenter->Destroy();
    }
    BaseNoneArgumentsViewController::Destroy();
}

void ChoosenSongViewController::SongDelete(ChoosenSongAdapter&, const ChoosenSongItem& item) {
    _presenter->SongDelete(item);
}
void ChoosenSongViewController::SongTop(ChoosenSongAdapter&, const ChoosenSongItem& item) {
    _presenter->SongTop(item);
}
void ChoosenSongViewController::InviteChorus(ChoosenSongAdapter&, const ChoosenSongItem& item) {
    // The whole entry travels with the notification, so a receiver needs no access to this screen
    // or its list.
    NotificationCenter::Default().Post(std::string(ChorusInviteNotification), item);
}

}  // namespace Ulvane
