/*
 * Turns a tap on one button into a request to free the chatting user's seat. ViewDidLoad connects
 * the button to LeaveChatSeat, which uses the managers held by the presenter and ends by running
 * the callback given at construction.
 */
#include "room/screens/seats/LeaveChatSeatViewController.h"

#include "room/core/ChatManager.h"
#include "room/core/RoomInfoManager.h"
#include "room/screens/seats/SeatBarSupport.h"

namespace Ulvane {

LeaveChatSeatViewController::LeaveChatSeatViewController(SeatManagers karaokeManagers,
                                                         std::optional<ChatUser> chattingUser,
                                                         std::function<void()> dismiss)
    : BaseNoneArgumentsViewController(std::make_shared<LeaveChatSeatPresenter>(std::move(karaokeManagers))),
      _callback(std::move(dismiss)),
      _chattingUser(std::move(chattingUser)) {
    SetContentView("layout_leave_chat_seat_view_controller");
}

void LeaveChatSeatViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    _leaveChatSeatButton = GetView().FindViewByName<Button>("leave_chat_seat_button");
    if (_leaveChatSeatButton) {
        _leaveChatSeatButton->SetOnClickListener([this](Button&) { LeaveChatSeat(); });
    }
}

void LeaveChatSeatViewController::LeaveChatSeat() {
    auto& managers = _presenter->KaraokeManagers;
    try {
        if (!_chattingUser) {
            // The seat is looked up at the moment of the tap, not when the sheet opened; -1 means
            // the user holds none.
            SeatBarSupport::ShowToast("没有找到用户信息");
        } else if (const int index = managers.chat.GetSeatIndex(_chattingUser->Id); index == -1) {
            SeatBarSupport::ShowToast("没有找到当前用户贵宾席信息");
        } else if (managers.roomInfo.IsOwner()) {
            // The viewer's role alone decides between the two calls, whoever the chatting user is.
            managers.chat.ForceStop(index);
        } else {
            managers.chat.Stop(index);
        }
    } catch (...) {
        // Catching everything here turns a failure into a toast and lets control reach the
        // callback below.
        SeatBarSupport::ShowToast(std::current_exception());
    }
    // Calls a copy, so the function stays alive even if closing the sheet frees this controller
    // and its member.
    if (const auto dismiss = _callback) {
        dismiss();
    }
}

}  // namespace Ulvane
