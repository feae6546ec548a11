#pragma once
#include "room/panels/song/ChoosenSongAdapter.h"
#include "room/panels/song/ChoosenSongPresenter.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"

#include <string_view>

namespace Ulvane {

// The queue tab of the song sheet. While it lives the song manager fetches the whole queue
// and reports every change of its entries. Main thread.
class ChoosenSongViewController : public BaseNoneArgumentsViewController<ChoosenSongPresenter>,
                                  public ChoosenSongAdapterCallback {
public:
    // Posted with the entry; the seat bars open the user picker for a chorus partner.
    static constexpr std::string_view ChorusInviteNotification = "ChorusInviteNotification";

    explicit ChoosenSongViewController(SongSheetManagers managers);

    void SongDelete(ChoosenSongAdapter& adapter, const ChoosenSongItem& item) override;
    void SongTop(ChoosenSongAdapter& adapter, const ChoosenSongItem& item) override;
    void InviteChorus(ChoosenSongAdapter& adapter, const ChoosenSongItem& item) override;
    void Destroy() override;

protected:
    void ViewDidLoad() override;

private:
    std::shared_ptr<ListView> _listView;
    std::shared_ptr<View> _emptyView;
    std::shared_ptr<ChoosenSongAdapter> _adapter;
    bool _destroyed = false;
};

}  // namespace Ulvane
