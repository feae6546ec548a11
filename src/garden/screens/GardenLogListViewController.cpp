#include "garden/screens/GardenLogListViewController.h"

#include "garden/screens/GardenViews.h"
#include "garden/screens/LogListAdapter.h"
#include "room/panels/song/SheetViews.h"

namespace Ulvane {

GardenLogListViewController::GardenLogListViewController(std::weak_ptr<BottomPopupView> parent)
    : BaseNoneArgumentsViewController(std::make_shared<GardenLogPresenter>()), _parent(std::move(parent)) {
    SetContentView("layout_garden_log", "Garden");
}

void GardenLogListViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    auto& view = GetView();
    _listView = view.FindViewByName<ListView>("log_list_view");
    _logTips = view.FindViewByName<View>("logtips");
    _adapter =
        std::make_shared<LogListAdapter>(std::static_pointer_cast<GardenLogListViewController>(shared_from_this()));
    _listView->SetAdapter(_adapter);
    SheetViews::SetDisplayed(*_listView, false);
    SheetViews::SetDisplayed(*_logTips, false);
    _presenter->LogList.Observe(this, [](GardenLogListViewController& screen, const List<GardenLog>& list) {
        if (!list.empty()) {
            SheetViews::SetDisplayed(*screen._listView, true);
        }
        screen._adapter->DataItems = list;
        screen._listView->ReloadData(true);
    });
    GardenViews::OnTap(view, "close_button", [parent = _parent] { GardenViews::Dismiss(parent); });
    LoadMore(true);
}

void GardenLogListViewController::ShowLog(bool hasEntries) {
    SheetViews::SetDisplayed(*_listView, hasEntries);
    SheetViews::SetDisplayed(*_logTips, !hasEntries);
}

void GardenLogListViewController::LoadMore(bool isinit) {
    const std::weak_ptr<ViewController> weak = weak_from_this();
    _presenter->LoadMore(isinit, [weak](bool hasEntries) {
        if (const auto screen = std::static_pointer_cast<GardenLogListViewController>(weak.lock());
            screen && screen->IsViewLoaded()) {
            screen->ShowLog(hasEntries);
        }
    });
}

void GardenLogListViewController::CloseUI() {
    GardenViews::Dismiss(_parent);
}

}  // namespace Ulvane
