/*
 * Fills reusable log rows from `DataItems` and turns a tap on a row's picture into a visit. The
 * tap handler is set once per row, and the row's tag carries the user id from binding to the tap.
 */
#include "garden/screens/LogListAdapter.h"

#include "garden/GardenSceneManager.h"
#include "garden/screens/GardenViews.h"
#include "room/panels/song/SheetViews.h"

namespace Ulvane {

std::shared_ptr<GardenLogItemView> LogListAdapter::MakeItem() {
    auto view = std::make_shared<GardenLogItemView>();
    // The row's entry changes as rows are reused: the tap reads the one bound last.
    SheetViews::OnTap(*view->IconImageView, [callback = _callback, weak = std::weak_ptr<GardenLogItemView>(view)] {
        // The weak pointer avoids a cycle between the row and its own handler. An unbound row has
        // no tag, so its tap does nothing.
        if (const auto row = weak.lock(); row && row->Tag().has_value()) {
            Visit(callback, std::any_cast<int>(row->Tag()));
        }
    });
    return view;
}

void LogListAdapter::BindItem(GardenLogItemView& view, int i) {
    const auto rows = static_cast<int>(DataItems.size());
    if (i < 0 || i >= rows) {
        return;
    }
    const auto& entry = DataItems[static_cast<std::size_t>(i)];
    view.IconImageView->SetImage(entry.userInfo.user_image);
    view.TitleLabel->SetText(entry.message);
    view.TimeLabel->SetText(entry.create_time);
    // Must be stored as an int, because the tap reads it back with `any_cast<int>`, which throws
    // on another type.
    view.Tag() = entry.userInfo.user_id;
    AskForMoreAt(i);
}

void LogListAdapter::UnBindItem(GardenLogItemView& view, int /*i*/) {
    view.IconImageView->SetImage(nullptr);
    view.Tag().reset();
}

}  // namespace Ulvane
