/*
 * Shows the room's own song list and passes the rows' requests to the presenter. The presenter
 * posts a list, the observer hands it to the adapter and reloads the list view, and a press on a
 * row travels back through the adapter's callback to the presenter. The screen changes no rows
 * itself.
 */
#include "room/panels/song/ChoosenRecommendSongViewController.h"

#include "room/panels/song/SheetViews.h"

namespace Ulvane {

ChoosenRecommendSongViewController::ChoosenRecommendSongViewController(const SongSheetManagers& managers)
    : BaseNoneArgumentsViewController(std::make_shared<ChoosenRecommendSongPresenter>(managers)) {
    SetContentView("layout_choosen_recommend_song_view_controller");
}

void ChoosenRecommendSongViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    _ListView = GetView().FindViewByName<ListView>("list_view");
    _emptyView = GetView().FindViewByName<View>("empty_view");
    // Made here and not in the constructor because shared_from_this() needs a shared_ptr that
    // already owns the screen.
    adp = std::make_shared<ChoosenRecommendSongAdapter>(
        std::static_pointer_cast<ChoosenRecommendSongViewController>(shared_from_this()),
        ChoosenRecommendSongPresenter::Songs());
    _ListView->SetAdapter(adp);
    _presenter->_ChoosenList.Observe(
        this, [](ChoosenRecommendSongViewController& screen, const ChoosenRecommendSongPresenter::Songs& songs) {
            // The adapter must have the new songs before the reload, which binds rows from
            // DataItems.
            screen.adp->DataItems = songs;
            screen._ListView->ReloadData(true);
            // Only loaded lists are posted, so an empty one is a room without its own songs.
            if (screen._emptyView) {
                SheetViews::SetDisplayed(*screen._emptyView, songs.empty());
            }
        });
    // Asked for last, when the views, the adapter and the observer are ready for the answer.
    _presenter->GetChoosenList();
}

// The position is merely passed along; the presenter finds the row by the song object.
void ChoosenRecommendSongViewController::UpClick(ChoosenRecommendSongAdapter&, int position,
                                                 std::shared_ptr<SongItem> item) {
    _presenter->SongSort(position, std::move(item), "asc");
}
void ChoosenRecommendSongViewController::DownClick(ChoosenRecommendSongAdapter&, int position,
                                                   std::shared_ptr<SongItem> item) {
    _presenter->SongSort(position, std::move(item), "desc");
}
void ChoosenRecommendSongViewController::DeleteClick(ChoosenRecommendSongAdapter&, int position,
                                                     std::shared_ptr<SongItem> item) {
    _presenter->SongDelete(position, std::move(item));
}
void ChoosenRecommendSongViewController::LoadMore(ChoosenRecommendSongAdapter&) {
    _presenter->LoadMore();
}

}  // namespace Ulvane
