/*
 * Fills the shared row view for picking one receiver: the buttons are hidden and the whole row
 * becomes the choice. The sheet is reached through a weak pointer, so a tap after it has gone does
 * nothing.
 */
#include "room/panels/pickers/ReceiveUserAdapter.h"

#include "room/panels/song/SheetViews.h"
#include "ui/StringExtension.h"

namespace Ulvane {

ReceiveUserAdapter::ReceiveUserAdapter(List<RoomUserItem> userItems,
                                       std::weak_ptr<BChooseReceiverViewCallback> callback)
    : DataItems(std::move(userItems)), _callback(std::move(callback)) {}

std::shared_ptr<ChooseUserItemView> ReceiveUserAdapter::MakeItem() {
    return std::make_shared<ChooseUserItemView>();
}

void ReceiveUserAdapter::BindItem(ChooseUserItemView& view, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= DataItems.size()) {
        return;
    }
    // A copy, so the row's data does not depend on `DataItems` staying unchanged.
    const auto user = DataItems[static_cast<std::size_t>(i)];
    SheetViews::ShowPicture(*view.UserIconImageView, user.icon);
    view.UserNameLabel->SetText(StringExtension::EmojiString(user.name, NameLimit));
    for (const auto& button : {view.FollowButton, view.StopChatButton, view.SelectedButton, view.RemoveUserButton}) {
        SheetViews::SetDisplayed(*button, false);
    }
    // Captures the name as the list holds it, not the label's text, which is limited to
    // `NameLimit`.
    view.SetOnClickListener([weak = _callback, name = user.name] {
        if (const auto callback = weak.lock()) {
            callback->ClosePopupView(name);
        }
    });
}

}  // namespace Ulvane
