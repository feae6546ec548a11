#pragma once
#include "room/panels/song/ChooseSongViewController.h"
#include "room/panels/song/ChoosenSongViewController.h"
#include "room/panels/song/SongListPresenter.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/Label.h"

#include <memory>
#include <optional>
#include <string>

namespace Ulvane {

// The song sheet's content: the choosing tab and the queue tab, both loaded (and fetching)
// as the sheet opens, whichever is shown first. Main thread.
class SongListViewController : public BaseNoneArgumentsViewController<SongListPresenter> {
public:
    SongListViewController(SongSheetManagers managers, SongListTabType tabType);

    void UpdateChangeTab(SongListTabType tabType);
    void Destroy() override;

    ChooseSongViewController& ChooseScreen() { return *_chooseSongViewController; }

protected:
    // The same sheet in another room's layout `layout` of package word `assetBase`, with the
    // same element names.
    SongListViewController(SongSheetManagers managers, SongListTabType tabType, std::string layout,
                           std::optional<std::string> assetBase);
    void ViewDidLoad() override;

private:
    std::shared_ptr<View> _contentContainer;
    View* _chooseView = nullptr;
    View* _choosenView = nullptr;
    std::shared_ptr<Label> _selectSongLabel;
    std::shared_ptr<Label> _selectedSongLabel;
    std::shared_ptr<ChooseSongViewController> _chooseSongViewController;
    std::shared_ptr<ChoosenSongViewController> _choosenSongViewController;
};

}  // namespace Ulvane
