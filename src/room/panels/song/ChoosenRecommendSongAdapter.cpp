/*
 * Fills the rows of the room's own song list and turns button presses into calls on the screen.
 * The list view asks for a row view, then binds it to an index; binding sets the cover and texts,
 * shows the moves that are possible and hooks up the buttons. Nothing is changed here: the screen
 * answers a press, and new rows arrive through DataItems.
 */
#include "room/panels/song/ChoosenRecommendSongAdapter.h"

#include "room/panels/song/ChooseSongAdapter.h"
#include "room/panels/song/SheetViews.h"

namespace Ulvane {

ChoosenRecommendSongAdapter::ChoosenRecommendSongAdapter(std::weak_ptr<ChoosenRecommendSongAdapterCallback> callback,
                                                         List<std::shared_ptr<SongItem>> userItems)
    : DataItems(std::move(userItems)), _callback(std::move(callback)) {}

std::shared_ptr<ChoosenRecommendSongItemView> ChoosenRecommendSongAdapter::MakeItem() {
    return std::make_shared<ChoosenRecommendSongItemView>();
}

void ChoosenRecommendSongAdapter::BindItem(ChoosenRecommendSongItemView& view, int i) {
    const auto rows = static_cast<int>(DataItems.size());
    if (i < 0 || i >= rows || !DataItems[static_cast<std::size_t>(i)]) {
        return;
    }
    const auto song = DataItems[static_cast<std::size_t>(i)];
    // Both branches set an image, since a view bound earlier would otherwise keep its former
    // cover.
    if (!song->icon.empty()) {
        view.IconImageView->SetImage(song->icon);
    } else {
        view.IconImageView->SetAssetImage(
            View::GetAssetAddress(ChooseSongAdapter::DefaultIcon, View::DefaultAssetCollector));
    }
    view.SongNameLabel->SetText(song->name);
    view.ArtistLabel->SetText(song->artist);
    // With three rows, row 0 can go down, row 1 both ways and row 2 up; a single row shows neither
    // button.
    SheetViews::SetDisplayed(*view.UpButton, i != 0);
    SheetViews::SetDisplayed(*view.DownButton, i != rows - 1);

    using Click =
        void (ChoosenRecommendSongAdapterCallback::*)(ChoosenRecommendSongAdapter&, int, std::shared_ptr<SongItem>);
    // The song is captured beside the index because the index can be out of date by the time of
    // the press.
    const auto wire = [this, i, song](Button& button, Click click) {
        button.SetOnClickListener([this, i, song, click](Button&) {
            if (const auto callback = _callback.lock()) {
                ((*callback).*click)(*this, i, song);
            }
        });
    };
    wire(*view.UpButton, &ChoosenRecommendSongAdapterCallback::UpClick);
    wire(*view.DownButton, &ChoosenRecommendSongAdapterCallback::DownClick);
    wire(*view.DeleteButton, &ChoosenRecommendSongAdapterCallback::DeleteClick);

    if (rows >= PagingRows && i == rows - 1) {
        if (const auto callback = _callback.lock()) {
            callback->LoadMore(*this);
        }
    }
}

}  // namespace Ulvane
