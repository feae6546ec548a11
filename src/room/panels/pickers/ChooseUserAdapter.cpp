/*
 * Binds one user to a row in one of two ways, chosen by the picker's type. For invitations the
 * four buttons are hidden and a tap on the row invites; for all users the row tap is removed and
 * the buttons act instead. The adapter changes nothing itself: it hands each action to the
 * callback with the user or the row's index and id. The callback is locked anew at each tap, so a
 * tap after the screen has gone does nothing.
 */
#include "room/panels/pickers/ChooseUserAdapter.h"

#include "foundation/AccountManager.h"
#include "room/panels/song/SheetViews.h"
#include "ui/StringExtension.h"
#include "ui/Toast.h"

namespace Ulvane {
namespace {

constexpr int NameLimit = 100;

}  // namespace

ChooseUserAdapter::ChooseUserAdapter(std::weak_ptr<ChooseUserAdapterCallback> callback, ChooseUserType chooserUserType,
                                     List<RoomUserItem> users)
    : DataItems(std::move(users)), _callback(std::move(callback)), _chooserUserType(chooserUserType) {}

std::shared_ptr<ChooseUserItemView> ChooseUserAdapter::MakeItem() {
    return std::make_shared<ChooseUserItemView>();
}

// Any state but 1 and 2, so 0 as well, reads as not followed.
const char* ChooseUserAdapter::FollowText(int followState) {
    switch (followState) {
        case 1:
            return "已关注";
        case 2:
            return "相互关注";
        default:
            return "关注";
    }
}

// An index outside the list leaves the row as it was.
void ChooseUserAdapter::BindItem(ChooseUserItemView& view, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= DataItems.size()) {
        return;
    }
    const RoomUserItem user = DataItems[static_cast<std::size_t>(i)];
    SheetViews::ShowPicture(*view.UserIconImageView, user.icon);
    view.UserNameLabel->SetText(StringExtension::EmojiString(user.name, NameLimit));
    const auto account = AccountManager::Instance().GetAccount();
    // With nobody signed in, no row counts as the user's own.
    const bool own = account && account->Id == user.id;

    if (_chooserUserType == ChooseUserType::AllUser) {
        BindAllUser(view, i, user, own);
        return;
    }
    for (auto* button : {&view.FollowButton, &view.StopChatButton, &view.SelectedButton, &view.RemoveUserButton}) {
        SheetViews::SetDisplayed(**button, false);
    }
    // The handler keeps its own copy of the user, so it invites the person shown even if
    // `DataItems` is replaced later. The own row is refused before the callback is looked at.
    view.SetOnClickListener([this, weak = _callback, user, own] {
        if (own) {
            Toast::Show("不能邀请自己!");
            return;
        }
        const auto callback = weak.lock();
        if (!callback) {
            return;
        }
        // Every type other than this one and `AllUser` ends up as a chorus invitation.
        if (_chooserUserType == ChooseUserType::VIPSeatInvite) {
            callback->InviteUser(*this, user);
        } else {
            callback->ChorusInvite(*this, user);
        }
    });
}

// Stop shows only for a user the callback reports as chatting, remove only to an admin and not on
// the own row. If the callback is gone, both stay hidden.
void ChooseUserAdapter::BindAllUser(ChooseUserItemView& view, int i, const RoomUserItem& user, bool own) {
    const auto callback = _callback.lock();
    view.FollowButton->SetText(FollowText(user.follow_state));
    SheetViews::SetDisplayed(*view.FollowButton, !own);
    SheetViews::SetDisplayed(*view.StopChatButton, callback && callback->IsChattingUser(*this, i, user.id));
    SheetViews::SetDisplayed(*view.RemoveUserButton, callback && !own && callback->IsAdmin(*this));
    SheetViews::SetDisplayed(*view.SelectedButton, false);
    view.ClearClick();

    const int userId = user.id;
    view.FollowButton->SetOnClickListener([this, i, userId](Button&) {
        // A followed or mutual user is not unfollowed from here.
        const auto shown = _callback.lock();
        // Reads the state from the list at the time of the tap and not from binding, so a follow
        // recorded since then isn't sent twice. The bound check covers a list that has become
        // shorter.
        if (shown && static_cast<std::size_t>(i) < DataItems.size() &&
            DataItems[static_cast<std::size_t>(i)].follow_state == 0) {
            shown->FollowUser(*this, i, userId);
        }
    });
    view.StopChatButton->SetOnClickListener([this, i, userId](Button&) {
        if (const auto shown = _callback.lock()) {
            shown->StopChat(*this, i, userId);
        }
    });
    // The name is copied because `user` is a reference that lasts only for the binding, while the
    // handler runs later.
    view.RemoveUserButton->SetOnClickListener([this, i, userId, name = user.name](Button&) {
        if (const auto shown = _callback.lock()) {
            shown->RemoveUser(*this, i, userId, name);
        }
    });
}

}  // namespace Ulvane
