/*
 * Hosts two song lists in one container and displays one at a time. A tap on a tab label posts the
 * tab to the presenter, and the observer `UpdateChangeTab` recolours the labels, swaps the pages
 * and reloads the shown list if it was marked. Notifications only set those marks, so the reload
 * waits for the next tab update.
 */
#include "room/panels/song/ChooseRecommendSongParentViewController.h"

#include "foundation/NotificationCenter.h"
#include "room/panels/song/SheetViews.h"
#include "ui/ColorUtils.h"

namespace Ulvane {
namespace {

constexpr auto Dark = ColorUtils::Create(0x333333);
constexpr auto Grey = ColorUtils::Create(0x999999);

}  // namespace

// Both list controllers are created up front from the same managers, so switching tabs only
// changes which view is displayed.
ChooseRecommendSongParentViewController::ChooseRecommendSongParentViewController(const SongSheetManagers& managers,
                                                                                 std::weak_ptr<BottomPopupView> parent)
    : BaseNoneArgumentsViewController(std::make_shared<ChooseRecommendSongParentPresenter>(managers)),
      _ChooseRecommendSongViewController(std::make_shared<ChooseRecommendSongViewController>(managers)),
      _ChoosenRecommendSongViewController(std::make_shared<ChoosenRecommendSongViewController>(managers)),
      _parent(std::move(parent)) {
    SetContentView("layout_choose_recommend_song_parent_view_controller");
}

ChooseRecommendSongParentViewController::~ChooseRecommendSongParentViewController() {
    // Repeats the removal done in `Destroy`, covering a controller that is released without that
    // call.
    NotificationCenter::Default().RemoveObserver(this);
}

void ChooseRecommendSongParentViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    auto& view = GetView();
    _closeContainer = view.FindViewByName<View>("close_container");
    _chooseSongLabel = view.FindViewByName<Label>("choose_song_label");
    _choosenSongLabel = view.FindViewByName<Label>("choosen_song_label");
    _contentContainer = view.FindViewByName<View>("content_container");
    // Both pages go into the same container; which one is visible is decided later by
    // `UpdateChangeTab`.
    SheetViews::AddTabPage(*_contentContainer, _ChooseRecommendSongViewController->GetView());
    AddChildViewController(_ChooseRecommendSongViewController);
    SheetViews::AddTabPage(*_contentContainer, _ChoosenRecommendSongViewController->GetView());
    AddChildViewController(_ChoosenRecommendSongViewController);

    SheetViews::OnTap(*_closeContainer, [this] {
        // If the sheet is already gone, the lock yields null and the tap does nothing.
        if (const auto sheet = _parent.lock()) {
            sheet->Dismiss();
        }
    });
    _presenter->SelectLabel.Observe(this, &ChooseRecommendSongParentViewController::UpdateChangeTab);
    SheetViews::OnTap(*_chooseSongLabel, [this] { _presenter->SelectLabel.Post(SongListTabType::Select); });
    SheetViews::OnTap(*_choosenSongLabel, [this] { _presenter->SelectLabel.Post(SongListTabType::Selected); });
    // Must follow the `Observe` call: it runs the first tab, `Select`, through the same update as
    // a tap.
    _presenter->SelectLabel.ForceNotifyAsync();
    NotificationCenter::Default().AddObserver(this, RefreshChooseNotification);
    NotificationCenter::Default().AddObserver(this, RefreshChoosenNotification);
}

void ChooseRecommendSongParentViewController::UpdateChangeTab(SongListTabType tabType) {
    // For `Selected` this is true: the chosen-songs label turns dark, the other grey, and the
    // chosen-songs page is displayed.
    const bool selected = tabType != SongListTabType::Select;
    SheetViews::SetTextColor(*_choosenSongLabel, selected ? Dark : Grey);
    SheetViews::SetTextColor(*_chooseSongLabel, selected ? Grey : Dark);
    SheetViews::SetDisplayed(_ChooseRecommendSongViewController->GetView(), !selected);
    SheetViews::SetDisplayed(_ChoosenRecommendSongViewController->GetView(), selected);
    // The exchange reads and clears the mark in one step, so several notifications lead to a
    // single reload. The tab test comes first on purpose: for the hidden list the exchange is not
    // evaluated and its mark survives until that tab is shown. A mark set for the chosen list
    // while `Select` is open is thus used up on the switch to `Selected`, and switching back and
    // forth afterwards reloads nothing.
    if (selected && std::exchange(_presenter->NeedRefreshChoosenList, false)) {
        _ChoosenRecommendSongViewController->Refresh();
    }
    if (!selected && std::exchange(_presenter->NeedRefreshChooseList, false)) {
        _ChooseRecommendSongViewController->Refresh();
    }
}

void ChooseRecommendSongParentViewController::OnNotification(const Notification& notification) {
    // Neither branch touches the lists, so a notification that arrives while its own list is
    // displayed also waits for the next tab update.
    if (notification.Name == RefreshChooseNotification) {
        _presenter->NeedRefreshChooseList = true;
    } else if (notification.Name == RefreshChoosenNotification) {
        _presenter->NeedRefreshChoosenList = true;
    }
}

void ChooseRecommendSongParentViewController::Destroy() {
    BaseNoneArgumentsViewController::Destroy();
    // Ends the notifications at destruction of the screen, even if something still holds the
    // controller.
    NotificationCenter::Default().RemoveObserver(this);
}

}  // namespace Ulvane
