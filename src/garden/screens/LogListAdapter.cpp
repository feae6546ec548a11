#include "garden/screens/LogListAdapter.h"

#include "garden/GardenSceneManager.h"
#include "garden/screens/GardenViews.h"
#include "room/panels/song/SheetViews.h"

namespace Ulvane {

std::shared_ptr<GardenLogItemView> LogListAdapter::MakeItem() {
    auto view = std::make_shared<GardenLogItemView>();
    // The row's entry changes as rows are reused: the tap reads the one bound last.
    SheetViews::OnTap(*view->IconImageView, [callback = _callback, weak = std::weak_ptr<GardenLogItemView>(view)] {
        const auto row = weak.lock();
        auto* scene = GardenViews::Scene();
        if (!row || scene == nullptr || !row->Tag().has_value()) {
            return;
        }
        const auto userId = std::any_cast<int>(row->Tag());
        if (userId == scene->GardenInfo().user_id) {
            return;
        }
        scene->SwitchGarden(userId);
        if (const auto screen = callback.lock()) {
            screen->CloseUI();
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
    view.Tag() = entry.userInfo.user_id;
    if (i > rows - PagingTail) {
        if (const auto screen = _callback.lock()) {
            screen->LoadMore(false);
        }
    }
}

void LogListAdapter::UnBindItem(GardenLogItemView& view, int /*i*/) {
    view.IconImageView->SetImage(nullptr);
    view.Tag().reset();
}

}  // namespace Ulvane
