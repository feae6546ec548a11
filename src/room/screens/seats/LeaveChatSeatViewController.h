#pragma once
#include "room/api/ChatUser.h"
#include "room/screens/seats/LeaveChatSeatPresenter.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/Button.h"

#include <functional>
#include <memory>
#include <optional>

namespace Ulvane {

// The one button of the leave-seat sheet (layout "layout_leave_chat_seat_view_controller"):
// the owner tells the seat's user to leave, anybody else leaves the seat. Every outcome closes
// the sheet through `dismiss`. Main thread only.
class LeaveChatSeatViewController : public BaseNoneArgumentsViewController<LeaveChatSeatPresenter> {
public:
    LeaveChatSeatViewController(SeatManagers karaokeManagers, std::optional<ChatUser> chattingUser,
                                std::function<void()> dismiss);

    void LeaveChatSeat();

protected:
    void ViewDidLoad() override;

private:
    std::shared_ptr<Button> _leaveChatSeatButton;
    std::function<void()> _callback;
    std::optional<ChatUser> _chattingUser;
};

}  // namespace Ulvane
