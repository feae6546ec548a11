/*
 * Shows one ranked friend per row and wires the row's visit button. Unlike a handler set in
 * `MakeItem`, the one here is set at binding and carries the friend's id itself.
 */
#include "garden/screens/MyfriendsListAdapter.h"

#include "garden/GardenSceneManager.h"
#include "garden/screens/GardenViews.h"
#include "ui/StringExtension.h"

namespace Ulvane {

std::shared_ptr<GardenMyfriendsItemView> MyfriendsListAdapter::MakeItem() {
    return std::make_shared<GardenMyfriendsItemView>();
}

void MyfriendsListAdapter::BindItem(GardenMyfriendsItemView& view, int i) {
    const auto rows = static_cast<int>(DataItems.size());
    if (i < 0 || i >= rows) {
        return;
    }
    const auto friendInfo = DataItems[static_cast<std::size_t>(i)];
    view.IconImageView->SetImage(friendInfo.user_image);
    view.TitleLabel->SetText(StringExtension::EmojiString(friendInfo.user_name, 6));
    // Only the number is coloured: a `steal_number` of "12" reads 已偷取12朵 with the 12 in red.
    view.StealLabel->SetText("已偷取<color=#FF5543>" + friendInfo.steal_number + "</color>朵");
    view.SetRank(friendInfo.ranking);
    // The id is captured by value, so the handler does not depend on `DataItems` staying
    // unchanged.
    view.GoBtn->SetOnClickListener([callback = _callback, id = friendInfo.id](Button&) { Visit(callback, id); });
    view.StealBtn->SetOnClickListener([](Button&) {});
    AskForMoreAt(i);
}

void MyfriendsListAdapter::UnBindItem(GardenMyfriendsItemView& view, int /*i*/) {
    view.IconImageView->SetImage(nullptr);
}

}  // namespace Ulvane
