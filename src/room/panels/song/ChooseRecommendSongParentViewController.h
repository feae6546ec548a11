/*
 * Declares the content of the recommended-song editor, which owns two child screens by shared
 * pointer and shows one of them at a time under a pair of tab labels. The hosting sheet is
 * referred to weakly, so content and sheet cannot keep each other alive.
 */
#pragma once
#include "foundation/NotificationObserver.h"
#include "room/panels/song/ChooseRecommendSongParentPresenter.h"
#include "room/panels/song/ChooseRecommendSongViewController.h"
#include "room/panels/song/ChoosenRecommendSongViewController.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/BottomPopupView.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Ulvane {

// The recommended-song editor's content: the catalogue tab and the room's own list, each
// reloading when shown after the other one changed the list. Main thread.
class ChooseRecommendSongParentViewController
    : public BaseNoneArgumentsViewController<ChooseRecommendSongParentPresenter>,
      public NotificationObserver {
public:
    static constexpr std::string_view RefreshChooseNotification = "RefreshChooseNotification";
    // Must keep the same text as the constant of this name in the catalogue presenter, which posts
    // it after a song is added. The two are separate definitions, so a change to one has to be
    // made in the other.
    static constexpr std::string_view RefreshChoosenNotification = "RefreshChoosenNotification";

    // `parent`, the hosting sheet, is held weakly.
    ChooseRecommendSongParentViewController(const SongSheetManagers& managers, std::weak_ptr<BottomPopupView> parent);
    ~ChooseRecommendSongParentViewController() override;

    void UpdateChangeTab(SongListTabType tabType);
    void OnNotification(const Notification& notification) override;
    void Destroy() override;

    // Dereferences the pointer unchecked, so the child screen must exist before this is called.
    ChooseRecommendSongViewController& ChooseScreen() { return *_ChooseRecommendSongViewController; }
    ChoosenRecommendSongViewController& ChoosenScreen() { return *_ChoosenRecommendSongViewController; }

protected:
    void ViewDidLoad() override;

private:
    std::shared_ptr<View> _closeContainer;
    std::shared_ptr<Label> _chooseSongLabel;
    std::shared_ptr<Label> _choosenSongLabel;
    std::shared_ptr<View> _contentContainer;
    std::shared_ptr<ChooseRecommendSongViewController> _ChooseRecommendSongViewController;    // NOLINT
    std::shared_ptr<ChoosenRecommendSongViewController> _ChoosenRecommendSongViewController;  // NOLINT
    // Has to be locked before each use, and the lock fails once the sheet is gone.
    std::weak_ptr<BottomPopupView> _parent;
};

}  // namespace Ulvane
