#pragma once
#include "room/panels/song/ChooseSongAdapter.h"
#include "room/panels/song/ChooseSongAdapterCallback.h"
#include "room/panels/song/ChooseSongPresenter.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ListView.h"

#include <memory>
#include <vector>

namespace Ulvane {

// The choosing tab of the song sheet: five tab buttons over the song list, a keyword search
// and, while searching, a link to the song wish form. Main thread.
class ChooseSongViewController : public BaseNoneArgumentsViewController<ChooseSongPresenter>,
                                 public ChooseSongAdapterCallback {
public:
    // The longest keyword, in characters.
    static constexpr int KeywordLimit = 12;
    // Posted by the wish link; the song stage opens the wish form.
    static constexpr std::string_view SongFeedbackNotification = "SongFeedbackNotification";

    explicit ChooseSongViewController(SongSheetManagers managers);

    void ShowKeyboard();
    void ShowTab(ChooseSongListTabType tab);
    void Destroy() override;

    void SongChoose(ChooseSongAdapter& adapter, int pos, std::shared_ptr<SongItem> item) override;
    void SongCollect(ChooseSongAdapter& adapter, int pos, std::shared_ptr<SongItem> item) override;
    void SongCollectCancel(ChooseSongAdapter& adapter, int pos, std::shared_ptr<SongItem> item) override;
    void LoadMore(ChooseSongAdapter& adapter) override;

    ChooseSongPresenter& Presenter() { return *_presenter; }

protected:
    void ViewDidLoad() override;

private:
    void ShowList();
    void ShowKeyword(const std::string& keyword);

    std::shared_ptr<ListView> _listView;
    std::shared_ptr<View> _searchContainer;
    std::shared_ptr<Label> _searchNameLabel;
    std::shared_ptr<View> _clearView;
    std::shared_ptr<View> _emptyView;
    std::shared_ptr<View> _tabBar;
    std::shared_ptr<Button> _recommendButton, _historyButton, _collectionButton, _musicButton, _chorusButton;
    std::shared_ptr<View> _indicator;
    std::shared_ptr<View> _feedbackView;
    std::shared_ptr<Label> _feedbackLabel;
    std::shared_ptr<ChooseSongAdapter> _adapter;
};

}  // namespace Ulvane
