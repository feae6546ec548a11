/*
 * Loads the grid's layout, feeds it the room scene's action groups and answers as the adapter's
 * delegate. The selection lives in the presenter: a tap goes from the adapter to `OnItemClicked`,
 * which stores the index there, has the old and new cells reloaded, and ends in `PerformAndClose`.
 * A cell being bound asks `IsSelected`, which reads the same index.
 */
#include "room/screens/actions/ActionListViewController.h"

#include "room/screens/actions/ActionListBottomPopupView.h"

namespace Ulvane {

ActionListViewController::ActionListViewController(KaraokeManagers& karaokeManagers,
                                                   std::weak_ptr<ActionListBottomPopupView> parent)
    : BaseNoneArgumentsViewController(std::make_shared<ActionListPresenter>(karaokeManagers)),
      _parent(std::move(parent)) {
    SetContentView("layout_action_list_view_controller");
}

// `shared_from_this` below needs a `shared_ptr` that already owns the controller, so this must not
// run during construction.
void ActionListViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    _okButton = GetView().FindViewByName<Button>("ok_button");
    if (_okButton) {
        _okButton->Root().SetStyle({.display = Platform::Display::None});
        _okButton->SetOnClickListener([this](Button&) { PerformAndClose(); });
    }
    _actionGridView = GetView().FindViewByName<GridScrollView<ActionItemView, ActionGroupInfo>>("action_grid_view");
    const auto& groups = _presenter->GetKaraokeManagers().GetRoomInfoManager().Scene().action_groups;
    // The grid holds its delegate weakly; this controller lives as long as the grid.
    _adapter =
        std::make_shared<ActionListAdapter>(std::static_pointer_cast<ActionListAdapterDelegate>(
                                                std::static_pointer_cast<ActionListViewController>(shared_from_this())),
                                            groups.value_or(List<ActionGroupInfo>{}));
    if (_actionGridView) {
        _actionGridView->SetAdapter(_adapter);
    }
}

bool ActionListViewController::IsSelected(ActionListAdapter&, const ActionGroupInfo&, int index) {
    return index == _presenter->SelectedIndex;
}

void ActionListViewController::OnItemClicked(ActionListAdapter&, const ActionGroupInfo&, int index) {
    // Stored before the reloads, because the cells' new look and `DoAction` both depend on it.
    const int previous = std::exchange(_presenter->SelectedIndex, index);
    if (_actionGridView) {
        _actionGridView->ReloadItem(previous);
        _actionGridView->ReloadItem(index);
    }
    PerformAndClose();
}

void ActionListViewController::PerformAndClose() {
    _presenter->DoAction();
    // The lock keeps the sheet alive through `Dismiss`; with the sheet already gone, `DoAction`
    // has still run.
    if (const auto sheet = _parent.lock()) {
        sheet->Dismiss();
    }
}

}  // namespace Ulvane
