/*
 * Runs the log screen: loading the view asks for the first page, and each answer switches between
 * the list and the empty-log note.
 */
#include "garden/screens/GardenLogListViewController.h"

namespace Ulvane {

GardenLogListViewController::GardenLogListViewController(std::weak_ptr<BottomPopupView> parent)
    : GardenPagedListViewController(std::move(parent), "layout_garden_log", "log_list_view") {}

void GardenLogListViewController::ViewDidLoad() {
    GardenPagedListViewController::ViewDidLoad();
    _logTips = GetView().FindViewByName<View>("logtips");
    // Until the first answer it is unknown whether there are events, so the note starts hidden
    // like the list.
    SheetViews::SetDisplayed(*_logTips, false);
    LoadMore(true);
}

void GardenLogListViewController::ShowLog(bool hasEntries) {
    SheetViews::SetDisplayed(*_listView, hasEntries);
    SheetViews::SetDisplayed(*_logTips, !hasEntries);
}

void GardenLogListViewController::LoadMore(bool isinit) {
    const std::weak_ptr<ViewController> weak = weak_from_this();
    _presenter->LoadMore(isinit, [weak](bool hasEntries) {
        // The answer can arrive after the sheet has closed, so it is dropped then.
        if (const auto screen = std::static_pointer_cast<GardenLogListViewController>(weak.lock());
            screen && screen->IsViewLoaded()) {
            screen->ShowLog(hasEntries);
        }
    });
}

}  // namespace Ulvane
