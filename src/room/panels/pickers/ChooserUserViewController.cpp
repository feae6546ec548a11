/*
 * Connects the picker's rows to the room's managers and to the presenter. Loading, following and
 * removing go through the presenter, whose answers come back to `ShowUsers` and `ShowFollow`;
 * invitations and seat stops call the managers directly. The adapter's `DataItems` is the page's
 * one copy of the list, so it is changed first and the list view refreshed afterwards.
 */
#include "room/panels/pickers/ChooserUserViewController.h"

#include "room/core/IMUserChorusInviteAskData.h"
#include "room/core/IMUserCommand.h"

#include "foundation/AccountManager.h"
#include "room/panels/song/SheetViews.h"
#include "ui/AlertView.h"
#include "ui/Label.h"
#include "ui/Toast.h"

#include <fmt/format.h>

namespace Ulvane {

ChooserUserViewController::ChooserUserViewController(ChooseUserManagers managers, ChooseUserType chooseUserType,
                                                     int seatIndex, std::optional<ChoosenSongItem> choosenSongItem,
                                                     std::weak_ptr<BottomPopupViewCallback> sheet)
    : BaseNoneArgumentsViewController(std::make_shared<ChooseUserPresenter>(managers.roomInfoManager)),
      _managers(managers),
      _chooseUserType(chooseUserType),
      _choosenSongItem(std::move(choosenSongItem)),
      _seatIndex(seatIndex),
      _callback(std::move(sheet)) {
    SetContentView("layout_choose_user_view_controller", "Common");
}

void ChooserUserViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    _userListView = GetView().FindViewByName<ListView>("user_list_view");
    _emptyView = GetView().FindViewByName<View>("empty_view");
    // Hidden until a list has arrived, so that loading does not look like an empty room.
    SheetViews::SetDisplayed(*_emptyView, false);
    if (const auto title = GetView().FindViewByName<Label>("title_label")) {
        title->SetText(_chooseUserType == ChooseUserType::VIPSeatInvite  ? "邀请上麦"
                       : _chooseUserType == ChooseUserType::ChorusInvite ? "邀请合唱"
                                                                         : "房间用户");
    }
    // `shared_from_this` needs an owning shared pointer, which does not exist yet in the
    // constructor; the adapter is therefore made here, with no rows.
    _chooseUserAdapter = std::make_shared<ChooseUserAdapter>(
        std::static_pointer_cast<ChooserUserViewController>(shared_from_this()), _chooseUserType, List<RoomUserItem>());
    _userListView->SetAdapter(_chooseUserAdapter);
    // Both observers are in place before the request starts.
    _presenter->roomUserList.Observe(this, &ChooserUserViewController::ShowUsers);
    _presenter->followUserPos.Observe(this, [](ChooserUserViewController& screen, int pos) { screen.ShowFollow(pos); });
    _presenter->GetRoomUserList();
}

void ChooserUserViewController::ShowUsers(const List<RoomUserItem>& users) {
    _chooseUserAdapter->DataItems = users;
    _userListView->ReloadData();
    SheetViews::SetDisplayed(*_emptyView, users.empty());
}

void ChooserUserViewController::ShowFollow(int pos) {
    auto& users = _chooseUserAdapter->DataItems;
    // Covers the event's initial -1 and a list that has become shorter since the tap: with 3
    // users, position 3 is ignored.
    if (pos < 0 || static_cast<std::size_t>(pos) >= users.size()) {
        return;
    }
    users[static_cast<std::size_t>(pos)].follow_state = _presenter->followStatus;
    _userListView->RefreshItem(pos);
}

// Does nothing if the sheet is already gone.
void ChooserUserViewController::Dismiss() {
    if (const auto sheet = _callback.lock()) {
        sheet->PopupViewDismiss();
    }
}

// Checks run from the page's own state to the user's: no seat given, user already seated,
// invitation already pending. Each of them only shows a toast and leaves the sheet open, so
// another user can be picked.
void ChooserUserViewController::InviteUser(ChooseUserAdapter&, const RoomUserItem& item) {
    try {
        auto& chat = _managers.chatManager;
        if (_seatIndex == -1) {
            Toast::Show("没有当前席位信息");
        } else if (chat.IsChatting(item.id)) {
            Toast::Show("当前用户在贵宾席，不用重复邀请!");
        } else if (chat.IsInviting(item.id)) {
            Toast::Show("当前用户在邀请中，不用重复邀请!");
        } else {
            // Sent before closing: if this throws, the sheet stays open and only the error is
            // shown.
            chat.Invite(item.id, _seatIndex);
            Dismiss();
            Toast::Show("邀请发送成功");
        }
    } catch (...) {
        Toast::Show(std::current_exception());
    }
}

void ChooserUserViewController::ChorusInvite(ChooseUserAdapter&, const RoomUserItem& item) {
    // Without a queue entry there is no song to name in the invitation, so the tap has no effect.
    if (!_choosenSongItem) {
        return;
    }
    try {
        // The tapped user is named by `item.id`; the payload's `user_id` is the user of the queue
        // entry, not the one invited.
        _managers.imManager.SendGroupCommand(IMUserCommand::ChorusInviteAsk, item.id,
                                             IMUserChorusInviteAskData{.song_id = _choosenSongItem->song.id,
                                                                       .song_name = _choosenSongItem->song.name,
                                                                       .user_id = _choosenSongItem->user.id});
        Dismiss();
        Toast::Show("合唱邀请发送成功, 等待对方接受邀请");
    } catch (...) {
        Toast::Show(std::current_exception());
    }
}

void ChooserUserViewController::FollowUser(ChooseUserAdapter&, int pos, int userId) {
    _presenter->FollowUser(pos, userId);
}

// Tells whether this account may stop the user's seat, not just whether the user has one. For an
// account with id 7 that is not the owner, user 9 gives false at once, while user 7 is looked up
// in the chat manager.
bool ChooserUserViewController::IsChattingUser(ChooseUserAdapter&, int /*pos*/, int userId) {
    if (!_managers.roomInfoManager.IsOwner()) {
        // Anybody else may only leave their own seat.
        const auto account = AccountManager::Instance().GetAccount();
        if (!account || account->Id != userId) {
            return false;
        }
    }
    return _managers.chatManager.IsChattingUser(userId, false);
}

bool ChooserUserViewController::IsAdmin(ChooseUserAdapter&) {
    return _managers.roomInfoManager.IsOwner() || _managers.roomInfoManager.IsAdmin();
}

// The seat is looked up at the tap, since the user may have left it after the row was drawn. The
// owner takes the forced stop for any user, their own seat included.
void ChooserUserViewController::StopChat(ChooseUserAdapter&, int /*pos*/, int userId) {
    try {
        auto& chat = _managers.chatManager;
        const int seat = chat.GetSeatIndex(userId);
        if (seat == -1) {
            Toast::Show("没找到当前用户信息");
            return;
        }
        if (_managers.roomInfoManager.IsOwner()) {
            chat.ForceStop(seat);
        } else {
            chat.Stop(seat);
        }
        // Redraws the rows from the list already held; no new request is made.
        _userListView->ReloadData();
    } catch (...) {
        Toast::Show(std::current_exception());
    }
}

void ChooserUserViewController::RemoveUser(ChooseUserAdapter&, int /*pos*/, int userId, const std::string& userName) {
    // The alert can stay up after the page is gone, so it holds the presenter weakly and the
    // user's id by value.
    std::weak_ptr<ChooseUserPresenter> presenter = _presenter;
    AlertView::Create("提示", fmt::format("确定把<color=#FF5543> {} </color>踢出房间", userName), "取消", {}, "确定",
                      [presenter, userId](AlertView& alert) {
                          alert.Dismiss();
                          if (const auto strong = presenter.lock()) {
                              strong->RemoveUser(userId);
                          }
                      })
        ->Show();
}

}  // namespace Ulvane
