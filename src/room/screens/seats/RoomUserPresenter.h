#pragma once
#include "platform/base/Lifetime.h"
#include "room/api/ChatStatusRequest.h"
#include "room/core/PrivateRoomRemind.h"
#include "room/screens/seats/SeatManagers.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/LiveData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ulvane {

class Button;

// The presenter behind a seat bar: the seat-list change and private-room reminder commands,
// the back end's answer to whether the user may apply for a seat, and the private room's
// renewal. One per seat bar, made with `std::make_shared`; its command handlers end with it.
// The managers must outlive it; its tasks read nothing of them once started. Main thread.
class RoomUserPresenter : public BaseNoneArgumentsPresenter {
public:
    explicit RoomUserPresenter(SeatManagers karaokeManagers);
    ~RoomUserPresenter() override;

    const SeatManagers& KaraokeManagers() const { return _managers; }

    // The last answer of the status request; none at first. The bar sets none after each use.
    LiveData<std::optional<ChatStatusResponseBody>> chatStatus;
    bool showRenewViewController = false;  // a renewal popup is on screen

    void RequestChatStatus();
    void PrivateRoomRenewRequest();
    // Shows the renewal popup unless one is showing.
    void ShowPrivateRoomRemind(PrivateRoomRemind data);

    // Fills `button` from the viewer's follow state of `userId`, if it still exists then.
    void FillFollowState(int userId, std::weak_ptr<Button> button);
    void FollowUser(int userId);
    // A private room's invitation text, handed to `show` once fetched.
    void RequestInvitation(std::function<void(const std::string&)> show);
    // Puts `songId` on the queue of a solo recording room and reports the outcome.
    void ChooseSong(int songId);

private:
    SeatManagers _managers;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane
