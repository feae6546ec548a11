#pragma once
#include "room/core/ActionGroupInfo.h"
#include "room/screens/actions/ActionItemView.h"
#include "room/screens/actions/ActionListAdapter.h"
#include "room/screens/actions/ActionListAdapterDelegate.h"
#include "room/screens/actions/ActionListPresenter.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/Button.h"
#include "ui/GridScrollView.h"

#include <memory>

namespace Ulvane {

class ActionListBottomPopupView;

// The grid of the room scene's action groups; a tap marks the cell, plays its action and
// closes the sheet. Made by its sheet, which it holds weakly.
class ActionListViewController : public BaseNoneArgumentsViewController<ActionListPresenter>,
                                 public ActionListAdapterDelegate {
public:
    ActionListViewController(KaraokeManagers& karaokeManagers, std::weak_ptr<ActionListBottomPopupView> parent);

    bool IsSelected(ActionListAdapter& adapter, const ActionGroupInfo& item, int index) override;
    void OnItemClicked(ActionListAdapter& adapter, const ActionGroupInfo& item, int index) override;

    ActionListPresenter& Presenter() const { return *_presenter; }
    const std::shared_ptr<GridScrollView<ActionItemView, ActionGroupInfo>>& Grid() const { return _actionGridView; }

protected:
    void ViewDidLoad() override;

private:
    void PerformAndClose();

    std::shared_ptr<Button> _okButton;
    std::weak_ptr<ActionListBottomPopupView> _parent;
    std::shared_ptr<GridScrollView<ActionItemView, ActionGroupInfo>> _actionGridView;
    std::shared_ptr<ActionListAdapter> _adapter;
};

}  // namespace Ulvane
