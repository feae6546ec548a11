/*
 * Stacks the choosing page and the queue page in one container and displays one of them. A tap on
 * a tab label only posts to the presenter's SelectLabel; its observer, UpdateChangeTab, recolours
 * the labels and swaps the pages. The queue total reaches the second label through its own event.
 */
#include "room/panels/song/SongListViewController.h"

#include "platform/base/Log.h"
#include "room/panels/song/SheetViews.h"
#include "ui/ColorUtils.h"
#include "ui/Image.h"

#include <fmt/format.h>

namespace Ulvane {
namespace {

constexpr auto Dark = ColorUtils::Create(0x333333);
constexpr auto Grey = ColorUtils::Create(0x999999);

}  // namespace

SongListViewController::SongListViewController(SongSheetManagers managers, SongListTabType tabType)
    : SongListViewController(std::move(managers), tabType, "layout_song_list_view_controller", std::nullopt) {}

// The managers are passed on without a move because the presenter and both child controllers take
// them in turn.
SongListViewController::SongListViewController(SongSheetManagers managers, SongListTabType tabType, std::string layout,
                                               std::optional<std::string> assetBase)
    : BaseNoneArgumentsViewController(std::make_shared<SongListPresenter>(managers, tabType)),
      _chooseSongViewController(std::make_shared<ChooseSongViewController>(managers)),
      _choosenSongViewController(std::make_shared<ChoosenSongViewController>(managers)) {
    SetContentView(std::move(layout), std::move(assetBase));
}

void SongListViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    _contentContainer = GetView().FindViewByName<View>("content_container");
    _selectSongLabel = GetView().FindViewByName<Label>("select_song_label");
    _selectedSongLabel = GetView().FindViewByName<Label>("selected_song_label");

    // Borrowed from the child controller, which this object holds as a member.
    _chooseView = &_chooseSongViewController->GetView();
    SheetViews::AddTabPage(*_contentContainer, *_chooseView);
    AddChildViewController(_chooseSongViewController);
    _choosenView = &_choosenSongViewController->GetView();
    SheetViews::AddTabPage(*_contentContainer, *_choosenView);
    AddChildViewController(_choosenSongViewController);

    _presenter->SelectLabel.Observe(this, &SongListViewController::UpdateChangeTab);
    // Shared by the starting value and later events; a total of 12 reads "已点 (12)".
    const auto showCount = [](SongListViewController& screen, const int& count) {
        screen._selectedSongLabel->SetText(fmt::format("已点 ({})", count));
    };
    showCount(*this, _presenter->ChoosenCount.Value());
    _presenter->ChoosenCount.Observe(this, showCount);
    SheetViews::OnTap(*_selectSongLabel, [this] { _presenter->SelectLabel.Post(SongListTabType::Select); });
    SheetViews::OnTap(*_selectedSongLabel, [this] { _presenter->SelectLabel.Post(SongListTabType::Selected); });
    // AddTabPage left both pages hidden, so the opening tab must be announced once without a tap,
    // after its observer is registered.
    _presenter->SelectLabel.ForceNotifyAsync();
}

void SongListViewController::UpdateChangeTab(SongListTabType tabType) {
    // Anything other than Select counts as the queue tab, so each call displays exactly one page.
    const bool selected = tabType != SongListTabType::Select;
    SheetViews::SetTextColor(*_selectedSongLabel, selected ? Dark : Grey);
    SheetViews::SetTextColor(*_selectSongLabel, selected ? Grey : Dark);
    SheetViews::SetDisplayed(*_chooseView, !selected);
    SheetViews::SetDisplayed(*_choosenView, selected);
}

void SongListViewController::Destroy() {
    // Drops the queue notification first, so no new count is posted while the screen is torn down.
    _presenter->Destroy();
    BaseNoneArgumentsViewController::Destroy();
    Platform::Log::Info("SongListViewController Destroy");
    Image::ClearImageCache();
}

}  // namespace Ulvane
