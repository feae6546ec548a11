/*
 * Binds black list users to row views and passes taps and paging requests to the screen, through a
 * weak callback locked at each use.
 */
#include "room/panels/blacklist/BlackListAdapter.h"

#include "room/panels/song/SheetViews.h"
#include "ui/ColorUtils.h"

namespace Ulvane {
namespace {

constexpr auto CanceledColor = ColorUtils::Create(0x999999);
constexpr auto CancelColor = ColorUtils::Create(0xFF5543);

}  // namespace

BlackListAdapter::BlackListAdapter(std::weak_ptr<BlackListAdapterCallback> callback,
                                   List<RoomBlackListUserModel> userItems)
    : DataItems(std::move(userItems)), _callback(std::move(callback)) {}

std::shared_ptr<BlackListItemView> BlackListAdapter::MakeItem() {
    return std::make_shared<BlackListItemView>();
}

void BlackListAdapter::BindItem(BlackListItemView& view, int i) {
    const auto rows = static_cast<int>(DataItems.size());
    // An index outside the current rows leaves the view as it was.
    if (i < 0 || i >= rows) {
        return;
    }
    const auto user = DataItems[static_cast<std::size_t>(i)];
    SheetViews::ShowPicture(*view.UserIconImageView, user.icon);
    view.UserNameLabel->SetText(user.name);
    view.CancelButton->SetText(user.canceled ? "已取消" : "取消拉黑");
    SheetViews::SetTextColor(*view.CancelButton, user.canceled ? CanceledColor : CancelColor);
    // A canceled user may be tapped again: the un-block is sent once more.
    view.CancelButton->SetOnClickListener([this, user, i](Button&) {
        // The tap reports the user and index as they were at binding, so the receiver must check
        // that the row still matches.
        if (const auto callback = _callback.lock()) {
            callback->CancelClick(*this, user, i);
        }
    });
    // With 20 rows, indexes 11 to 19 ask for more; with 10 rows, none does. Several rows may ask
    // in turn, so LoadMore must tolerate repeats.
    if (rows >= PagingRows && i > rows - PagingTail) {
        if (const auto callback = _callback.lock()) {
            callback->LoadMore(*this);
        }
    }
}

}  // namespace Ulvane
