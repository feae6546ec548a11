/*
 * Joins the list view, its adapter and the presenter for the room's own songs. The screen is the
 * adapter's callback, so row presses and the request for another page arrive here and go on to the
 * presenter.
 */
#pragma once
#include "room/panels/song/ChoosenRecommendSongAdapter.h"
#include "room/panels/song/ChoosenRecommendSongPresenter.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/ListView.h"

#include <memory>

namespace Ulvane {

// The editor's tab of the room's own song list. Main thread.
class ChoosenRecommendSongViewController : public BaseNoneArgumentsViewController<ChoosenRecommendSongPresenter>,
                                           public ChoosenRecommendSongAdapterCallback {
public:
    explicit ChoosenRecommendSongViewController(const SongSheetManagers& managers);

    // Starts again from the first page: on success the loaded list replaces the pages gathered so
    // far.
    void Refresh() { _presenter->GetChoosenList(); }
    ChoosenRecommendSongPresenter& Presenter() { return *_presenter; }

    void UpClick(ChoosenRecommendSongAdapter& adapter, int position, std::shared_ptr<SongItem> item) override;
    void DownClick(ChoosenRecommendSongAdapter& adapter, int position, std::shared_ptr<SongItem> item) override;
    void DeleteClick(ChoosenRecommendSongAdapter& adapter, int position, std::shared_ptr<SongItem> item) override;
    void LoadMore(ChoosenRecommendSongAdapter& adapter) override;

protected:
    void ViewDidLoad() override;

private:
    std::shared_ptr<ListView> _ListView;               // NOLINT(readability-identifier-naming)
    // Owned here, while the adapter's link back is weak, so the two do not keep each other alive.
    // Null until ViewDidLoad.
    std::shared_ptr<ChoosenRecommendSongAdapter> adp;  // NOLINT(readability-identifier-naming)
    std::shared_ptr<View> _emptyView;                  // the note of a room without its own songs
};

}  // namespace Ulvane
