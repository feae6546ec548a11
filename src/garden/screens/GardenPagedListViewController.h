#pragma once
#include "garden/screens/GardenViews.h"
#include "garden/screens/GarednAdapterCallback.h"
#include "room/panels/song/SheetViews.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/BottomPopupView.h"
#include "ui/ListView.h"

#include <memory>
#include <string>
#include <utility>

namespace Ulvane {

// A garden sheet that lists its presenter's `Rows` page by page through `Adapter`: the list
// stays hidden until a page has rows, "close_button" and a visit dismiss the sheet. `parent`
// (the sheet) is held weakly. Main thread.
template <typename Presenter, typename Adapter>
class GardenPagedListViewController : public BaseNoneArgumentsViewController<Presenter>, public GarednAdapterCallback {
public:
    GardenPagedListViewController(std::weak_ptr<BottomPopupView> parent, const char* layout, std::string listName)
        : BaseNoneArgumentsViewController<Presenter>(std::make_shared<Presenter>()),
          _parent(std::move(parent)),
          _listName(std::move(listName)) {
        this->SetContentView(layout, "Garden");
    }

    void CloseUI() override { GardenViews::Dismiss(_parent); }

protected:
    void ViewDidLoad() override {
        BaseNoneArgumentsViewController<Presenter>::ViewDidLoad();
        auto& view = this->GetView();
        _listView = view.template FindViewByName<ListView>(_listName);
        _adapter = std::make_shared<Adapter>(
            std::static_pointer_cast<GardenPagedListViewController>(this->shared_from_this()));
        _listView->SetAdapter(_adapter);
        SheetViews::SetDisplayed(*_listView, false);
        this->_presenter->Rows.Observe(this, [](GardenPagedListViewController& screen, const auto& list) {
            if (!list.empty()) {
                SheetViews::SetDisplayed(*screen._listView, true);
            }
            screen._adapter->DataItems = list;
            screen._listView->ReloadData(true);
        });
        GardenViews::OnTap(view, "close_button", [parent = _parent] { GardenViews::Dismiss(parent); });
    }

    std::shared_ptr<ListView> _listView;

private:
    std::weak_ptr<BottomPopupView> _parent;
    std::string _listName;
    std::shared_ptr<Adapter> _adapter;
};

}  // namespace Ulvane
