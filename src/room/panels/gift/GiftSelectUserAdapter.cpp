/*
 * Fills the receiver rows from DataItems and asks the screen, through a weak callback, whether
 * each row's user is the chosen one. The adapter keeps no selection itself, so a changed choice
 * shows only once the rows are bound again.
 */
#include "room/panels/gift/GiftSelectUserAdapter.h"

#include "room/panels/song/SheetViews.h"
#include "ui/StringExtension.h"

namespace Ulvane {

GiftSelectUserAdapter::GiftSelectUserAdapter(int roomtype, List<RoomUserItem> userItems, int ownerId,
                                             std::weak_ptr<GiftSelectUserAdapterCallback> callback)
    : DataItems(std::move(userItems)), _OwnerId(ownerId), _callback(std::move(callback)), _roomType(roomtype) {}

std::shared_ptr<GiftSelectUserItemView> GiftSelectUserAdapter::MakeItem() {
    return std::make_shared<GiftSelectUserItemView>();
}

void GiftSelectUserAdapter::BindItem(GiftSelectUserItemView& view, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= DataItems.size()) {
        return;
    }
    const auto user = DataItems[static_cast<std::size_t>(i)];
    SheetViews::ShowPicture(*view.UserIconImageView, user.icon);
    view.UserNameLabel->SetText(StringExtension::EmojiString(user.name, 100));
    SheetViews::SetDisplayed(*view.OwnerLabel, user.id == _OwnerId);
    const auto callback = _callback.lock();
    // With the screen gone no row carries the chosen mark.
    SheetViews::SetDisplayed(*view.SelectedButton, callback && callback->IsSelected(user.id));
    // The handler owns a copy of the user, so it stays valid when a new filter result replaces
    // DataItems.
    view.SetOnClickListener([weak = _callback, user] {
        if (const auto shown = weak.lock()) {
            shown->ClickItem(user.id, user);
        }
    });
}

}  // namespace Ulvane
