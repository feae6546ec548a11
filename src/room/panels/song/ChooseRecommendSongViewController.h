#pragma once
#include "room/panels/song/ChooseRecommendSongPresenter.h"
#include "room/panels/song/ChooseSongAdapter.h"
#include "room/panels/song/ChooseSongAdapterCallback.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ListView.h"

#include <memory>
#include <vector>

namespace Ulvane {

// The editor's catalogue tab: a search field over the song rows in their adding mode. A tap
// on the clear button empties the keyword and brings the catalogue back. Main thread.
class ChooseRecommendSongViewController : public BaseNoneArgumentsViewController<ChooseRecommendSongPresenter>,
                                          public ChooseSongAdapterCallback {
public:
    static constexpr int KeywordLimit = 12;

    explicit ChooseRecommendSongViewController(const SongSheetManagers& managers);

    void Refresh() { _presenter->Reload(); }
    void ShowKeyboard();
    ChooseRecommendSongPresenter& Presenter() { return *_presenter; }

    void SongChoose(ChooseSongAdapter& adapter, int pos, std::shared_ptr<SongItem> item) override;
    void SongCollect(ChooseSongAdapter& adapter, int pos, std::shared_ptr<SongItem> item) override;
    void SongCollectCancel(ChooseSongAdapter& adapter, int pos, std::shared_ptr<SongItem> item) override;
    void LoadMore(ChooseSongAdapter& adapter) override;

protected:
    void ViewDidLoad() override;

private:
    std::shared_ptr<View> _searchContainer;
    std::shared_ptr<Label> _searchNameLabel;
    std::shared_ptr<View> _clearView;
    std::shared_ptr<ListView> _listView;
    std::shared_ptr<View> _emptyView;
    std::shared_ptr<ChooseSongAdapter> _adapter;
};

}  // namespace Ulvane
