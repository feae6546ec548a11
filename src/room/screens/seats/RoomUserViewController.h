#pragma once
#include "foundation/NotificationObserver.h"
#include "room/api/VisibleUser.h"
#include "room/core/ChatManagerCallback.h"
#include "room/core/RtcManager.h"
#include "room/screens/seats/GuestClickState.h"
#include "room/screens/seats/MemberRowRebuild.h"
#include "room/screens/seats/OnChatUserChangeCallback.h"
#include "room/screens/seats/RoomUserPresenter.h"
#include "room/screens/seats/SeatManagers.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/ScrollView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Ulvane {

class AlertView;
class GuestClickView;
class RequestChatView;
class VIPSeatView;

// The 3D room's row of seats (layout "layout_room_user_view_controller"): host seat, eight
// guest seats (guest seat i in cell i + 1), singer, chorus partner and the entry to everybody
// in the room. It mirrors the seat manager's seats and the current song, pulses who speaks and
// turns taps into the seat actions the viewer's role allows. In a private room (type 3) the
// row shows the members instead, each cell found by the member's list position, then the
// invitation cell. A child screen of the room's main screen, made with `std::make_shared`;
// it is the seat manager's callback and the channel's volume receiver while it lives, and its
// handlers and tasks end with it. The managers must outlive it. Main thread only.
class RoomUserViewController : public BaseNoneArgumentsViewController<RoomUserPresenter>,
                               public NotificationObserver,
                               public ChatManagerCallback,
                               public RtcManager::AudioVolumeCallback {
public:
    static constexpr std::string_view ChorusInviteNotification = "ChorusInviteNotification";
    static constexpr std::int64_t ApplyIntervalMs = 180'000;                       // between two applications
    static constexpr double RebuildDelaySeconds = MemberRowRebuild::DelaySeconds;  // a private room's row

    RoomUserViewController(SeatManagers karaokeManagers, std::weak_ptr<OnChatUserChangeCallback> callback);
    ~RoomUserViewController() override;

    // The microphone of guest seat `index` (-1 the host seat): shown, and stored on the seat.
    void UpdateGuestMicophone(int index, int operate);
    // Shows a microphone state on the seat's cell (a member's cell in a private room).
    void SetMiconphoneState(int index, int state);

    void OnChatStateChanged(ChatManager& manager, const ChatSeat& seat, int index) override;
    void OnReceiveInviteAsk(ChatManager& manager, int seatIndex, InviteAnswer answer) override;
    void OnReceiveRequestAsk(ChatManager& manager, int seatIndex, int senderId, const std::string& name,
                             const std::string& icon, RequestAnswer answer) override;
    void OnAudioVolume(const std::vector<Platform::AudioVolumeInfo>& speakers, int totalVolume) override;
    void OnNotification(const Notification& notification) override;

    // A private room's row, rebuilt from `userList` after a short wait; only the newest of
    // overlapping rebuilds adds cells.
    void UpdateSeat();
    void PrivateRoomAddFriend(int index, const VisibleUser& user);
    void AddInviteSeatRequest();

    // Taps, as the cells' handlers call them.
    void TapHostSeat();
    void TapGuestSeat(int index);
    void TapSingerSeat();
    void TapAllUsers();

    // The cells in row order, and the seat cell of guest seat `index` (-1 the host seat), or
    // of the member at list position `index` in a private room; null for none.
    const std::vector<std::shared_ptr<View>>& Cells() const { return _cells; }
    VIPSeatView* SeatCell(int index) const;
    ScrollView* SeatScrollView() const { return seatScrollView.get(); }

    void Destroy() override;

protected:
    void ViewDidLoad() override;

private:
    void BuildDefaultCells();
    std::shared_ptr<VIPSeatView> AddSeatCell(std::function<void()> tap);
    void AddCell(const std::shared_ptr<View>& cell, std::function<void()> tap);
    void ClearCells();
    void RefreshHostSeat();
    void ShowHostSeat();
    void ShowSong(const std::optional<ChoosenSongItem>& song);
    void OnChatStatus(const std::optional<ChatStatusResponseBody>& status);
    void AnswerRequestChat(int index, bool apply);
    void ShowGuestPopup(int index, GuestClickState state, std::shared_ptr<const ChatSeat> seat);
    void ShowPrivateMemberPopup(int index, const VisibleUser& user);
    void ChooseAutoSong();
    bool IsPrivateRoom() const;

    SeatManagers _managers;
    std::shared_ptr<ScrollView> seatScrollView;
    std::weak_ptr<OnChatUserChangeCallback> callback;
    std::weak_ptr<AlertView> inviteAlertView;
    std::vector<VisibleUser> userList;
    int requestIndex = -1;
    std::weak_ptr<RequestChatView> requestChatView;
    // The seat popup acts on the managers: it closes with the bar, which goes before them.
    std::weak_ptr<GuestClickView> _guestPopup;

    std::vector<std::shared_ptr<View>> _cells;
    std::vector<int> _cellTaps;  // the click listener of each cell's element
    // Private room: the member row replaced the seats; member cells by list position.
    bool _memberRow = false;
    std::vector<std::pair<int, std::shared_ptr<VIPSeatView>>> _memberCells;
    MemberRowRebuild _memberRebuild;
};

}  // namespace Ulvane
