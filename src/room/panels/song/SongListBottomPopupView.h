#pragma once
#include "room/panels/song/SongListViewController.h"
#include "ui/BottomPopupView.h"

#include <memory>

namespace Ulvane {

// The song sheet, 65 % of the screen high, opened on `tabType`. Dismissing destroys it with
// its screens. Made with `std::make_shared`; its opener holds it. Main thread.
class SongListBottomPopupView : public BottomPopupView {
public:
    SongListBottomPopupView(SongSheetManagers managers, SongListTabType tabType);
    void Destroy() override;

    SongListViewController& Controller() { return *_songListViewController; }

private:
    std::shared_ptr<SongListViewController> _songListViewController;
};

}  // namespace Ulvane
