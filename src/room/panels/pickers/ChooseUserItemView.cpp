/*
 * Loads the row's layout, looks up its parts by name once, and routes taps on the row to the
 * current handler.
 */
#include "room/panels/pickers/ChooseUserItemView.h"

#include "room/panels/song/SheetViews.h"

namespace Ulvane {

ChooseUserItemView::ChooseUserItemView() : View("layout_choose_user_item", "Common") {
    UserIconImageView = FindViewByName<ImageView>("user_icon_image_view");
    UserNameLabel = FindViewByName<Label>("user_name_label");
    FollowButton = FindViewByName<Button>("follow_button");
    StopChatButton = FindViewByName<Button>("stop_chat_button");
    SelectedButton = FindViewByName<Button>("selected_button");
    RemoveUserButton = FindViewByName<Button>("remove_user_button");
    SheetViews::OnTap(*this, [weak = std::weak_ptr(_onClick)] {
        // The handler is copied before the call, so it may replace or clear itself while running;
        // an empty one ignores the tap.
        const auto handler = weak.lock();
        if (const auto onClick = handler ? *handler : nullptr) {
            onClick();
        }
    });
}

}  // namespace Ulvane
