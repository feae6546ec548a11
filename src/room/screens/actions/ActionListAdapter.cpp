/*
 * Turns the action groups into grid cells: `MakeGridItem` builds a cell that fills its slot, and
 * `BindGridItem` fills it from the group at an index, asks the delegate whether it is selected and
 * sends its taps there. The delegate is locked for each use; once it is gone, cells bind as
 * unselected and taps do nothing.
 */
#include "room/screens/actions/ActionListAdapter.h"

namespace Ulvane {

ActionListAdapter::ActionListAdapter(std::weak_ptr<ActionListAdapterDelegate> callback, List<ActionGroupInfo> groups)
    : GridRatioAdapter(Columns,
                       GridItemSize{.Top = Platform::Length::Percent(100), .Bottom = Platform::Length::Px(TitleHeight)},
                       Footer),
      _callback(std::move(callback)) {
    SetGridItems(std::move(groups));
}

std::shared_ptr<ActionItemView> ActionListAdapter::MakeGridItem() {
    auto view = std::make_shared<ActionItemView>();
    view->Root().SetStyle({.position = Platform::Position::Absolute,
                           .left = Platform::Length::Px(0),
                           .top = Platform::Length::Px(0),
                           .width = Platform::Length::Percent(100),
                           .height = Platform::Length::Percent(100)});
    return view;
}

void ActionListAdapter::BindGridItem(ActionItemView& view, int index) {
    const auto& group = GridItems()[static_cast<std::size_t>(index)];
    if (view.IconImageView) {
        view.IconImageView->SetAssetImage("GUI_" + group.icon);
    }
    const auto callback = _callback.lock();
    view.SetIsSelected(callback && callback->IsSelected(*this, group, index));
    if (view.TitleLabel) {
        view.TitleLabel->SetText(group.name);
    }
    if (view.Container) {
        // The tap carries copies of this bind's group and index, but a bare `this`, so the adapter
        // must outlive its cells' listeners.
        view.Container->SetOnClickListener([this, weak = _callback, group, index](Button&) {
            if (const auto delegate = weak.lock()) {
                delegate->OnItemClicked(*this, group, index);
            }
        });
    }
}

}  // namespace Ulvane
