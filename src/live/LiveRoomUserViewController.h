#pragma once
#include "foundation/NotificationObserver.h"
#include "room/api/VisibleUser.h"
#include "room/core/ChatManagerCallback.h"
#include "room/core/RtcManager.h"
#include "room/screens/KaraokeManagers.h"
#include "room/screens/seats/MemberRowRebuild.h"
#include "room/screens/seats/OnChatUserChangeCallback.h"
#include "room/screens/seats/RoomUserPresenter.h"
#include "room/screens/seats/SeatManagers.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/ScrollView.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Ulvane {

class AlertView;
class GuestClickView;
class VIPSeatView;
enum class GuestClickState;

// The live room's strip of guest seats (layout "layout_livebroadcast_user_view_controller" of
// the live package): one cell per reported seat, found by its seat index and shown in seat
// order; free seats above `liveMaxMicrophone` get no cell. The owner taps a free seat to invite
// somebody and an occupied one to manage its microphone; the others may follow the seated user.
// In a private room the strip shows the members instead. A child screen of the live main
// screen, made with `std::make_shared`; it is the seat manager's callback and the live engine's
// volume receiver while it lives, and its handlers and tasks end with it. The managers must
// outlive it. Main thread only.
class LiveRoomUserViewController : public BaseNoneArgumentsViewController<RoomUserPresenter>,
                                   public NotificationObserver,
                                   public ChatManagerCallback,
                                   public RtcManager::AudioVolumeCallback {
public:
    static constexpr std::string_view Layout = "layout_livebroadcast_user_view_controller";
    static constexpr std::string_view ChorusInviteNotification = "ChorusInviteNotification";
    static constexpr std::string_view UpdateRoomUserCount = "UpdateRoomUserCount";
    static constexpr double RebuildDelaySeconds = MemberRowRebuild::DelaySeconds;  // a private room's strip

    // The bar of the live main screen, over its managers bundle; `callback` (held weakly) hears
    // of every seat change and opens the user pickers the bar asks for.
    LiveRoomUserViewController(KaraokeManagers& karaokeManagers, std::weak_ptr<OnChatUserChangeCallback> callback);
    LiveRoomUserViewController(SeatManagers karaokeManagers, std::weak_ptr<OnChatUserChangeCallback> callback);
    ~LiveRoomUserViewController() override;

    int liveMaxMicrophone = 2;  // NOLINT(readability-identifier-naming): free seats shown as invite cells

    // Records guest seat `index`'s microphone state (0..7; others change nothing) and shows it
    // where the cell has microphone icons.
    void UpdateGuestMicophone(int index, int operate);

    void OnChatStateChanged(ChatManager& manager, const ChatSeat& seat, int index) override;
    void OnReceiveInviteAsk(ChatManager& manager, int seatIndex, InviteAnswer answer) override;
    // Seat requests stay unanswered: only the owner fills the seats.
    void OnReceiveRequestAsk(ChatManager& manager, int seatIndex, int senderId, const std::string& name,
                             const std::string& icon, RequestAnswer answer) override;
    void OnAudioVolume(const std::vector<Platform::AudioVolumeInfo>& speakers, int totalVolume) override;
    void OnNotification(const Notification& notification) override;

    // The tap on seat `index`'s cell.
    void InviteUser(int index);
    // A private room's strip, rebuilt from the members after a short wait; only the newest of
    // overlapping rebuilds adds cells.
    void UpdateSeat();

    // The cells in strip order; the cell of seat `index` (of the member at list position
    // `index` in a private room), null for none.
    const std::vector<std::shared_ptr<View>>& Cells() const { return _cells; }
    VIPSeatView* SeatCell(int index) const;

    void Destroy() override;

protected:
    void ViewDidLoad() override;

private:
    struct SeatCellEntry {
        int index = 0;
        std::shared_ptr<VIPSeatView> cell;
    };

    VIPSeatView& GetSeatView(int index);
    void InviteVipSeat(int index);
    void AddCell(const std::shared_ptr<View>& cell, std::function<void()> tap, std::size_t position);
    void ClearCells();
    void ShowGuestPopup(int index, GuestClickState state, std::shared_ptr<const ChatSeat> seat);
    void PrivateRoomAddFriend(int index, const VisibleUser& user);
    void ShowPickerFor(SeatUserPicker type, int seatIndex, std::optional<ChoosenSongItem> item);
    bool IsFromOwnerOrOccupant(int senderId, int index) const;

    SeatManagers _managers;
    KaraokeManagers* _bundle = nullptr;  // for the room sheets; null when made from seat managers
    std::shared_ptr<ScrollView> _seatScrollView;
    std::weak_ptr<OnChatUserChangeCallback> _callback;
    std::weak_ptr<AlertView> inviteAlertView;
    std::vector<VisibleUser> userList;
    std::weak_ptr<GuestClickView> _guestPopup;  // closes with the bar, which goes before the managers

    std::vector<std::shared_ptr<View>> _cells;
    std::vector<SeatCellEntry> _seatCells;  // by seat index (member list position in a private room)
    bool _memberRow = false;
    MemberRowRebuild _memberRebuild;
};

}  // namespace Ulvane
