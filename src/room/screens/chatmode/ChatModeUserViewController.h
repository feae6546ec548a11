#pragma once
#include "room/core/ChatManagerCallback.h"
#include "room/core/RtcManager.h"
#include "room/core/UserDiamondData.h"
#include "room/screens/main/LayoutPictures.h"
#include "room/screens/seats/ChatSeatView.h"
#include "room/screens/seats/GuestClickState.h"
#include "room/screens/seats/OnChatUserChangeCallback.h"
#include "room/screens/seats/RoomUserPresenter.h"
#include "room/screens/seats/SeatManagers.h"

#include "foundation/List.h"
#include "foundation/NotificationObserver.h"
#include "ui/Animator.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/Button.h"
#include "ui/ImageHandle.h"
#include "ui/Label.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ulvane {

class AlertView;
class GuestClickView;

// The seats of the chat-mode room (layout "layout_chatmode_user_view_controller"): eleven
// cells, the host in cell 0, guest seat i in cell i + 1, the singer in 9 and the chorus partner
// in 10, with names, microphones, speaking pulses, the diamonds each seat received, CP badges
// and frames, avatar frames, and the room's top gifter with its looping frame. Taps become the
// seat popup, invitations and follows; the owner's invitation is answered here. A child screen
// of the chat-mode main screen, made with `std::make_shared`; it is the seat manager's
// callback and the channel's volume receiver while it lives. The managers outlive it. Main
// thread only.
class ChatModeUserViewController : public BaseNoneArgumentsViewController<RoomUserPresenter>,
                                   public NotificationObserver,
                                   public ChatManagerCallback,
                                   public RtcManager::AudioVolumeCallback {
public:
    static constexpr std::string_view LayoutName = "layout_chatmode_user_view_controller";
    static constexpr int CellCount = 11;
    static constexpr int SingerCell = 9;
    static constexpr int ChorusCell = 10;
    static constexpr int TopGifterFrames = 29;
    static constexpr double TopGifterLoopSeconds = 29.0 / 15.0;

    ChatModeUserViewController(SeatManagers karaokeManagers, std::weak_ptr<OnChatUserChangeCallback> callback);
    ~ChatModeUserViewController() override;

    // Cell `index` (0..10); a cell made for a key without one is attached nowhere.
    std::shared_ptr<ChatSeatView> GetChatSeatView(int index);
    void UpdateFirstInfo(int userId, const std::string& userIcon);
    void UpdateSeatDiamond(const List<UserDiamondData>& datalist);
    // The icon of guest seat `index` (-1 the host) and the seat's stored state.
    void UpdateGuestMicophone(int index, int operate);
    void SetMiconphoneState(int index, int state);
    void OnClickDirect();
    void InviteUser(int index);
    void UpdateChangeChatState(int index, const ChatSeat& seat);
    void ClearSeatSvga(int index);

    void OnChatStateChanged(ChatManager& manager, const ChatSeat& seat, int index) override;
    void OnReceiveInviteAsk(ChatManager& manager, int seatIndex, InviteAnswer answer) override;
    void OnReceiveRequestAsk(ChatManager&, int, int, const std::string&, const std::string&, RequestAnswer) override {}
    void OnAudioVolume(const std::vector<Platform::AudioVolumeInfo>& speakers, int totalVolume) override;
    void OnNotification(const Notification& notification) override;

    int CurrentFirstId() const { return currentFirstId; }
    bool IsTopGifterPlaying() const { return imageAnimator != nullptr; }
    std::size_t TopGifterPictureCount() const { return imageslist.size(); }

    void Destroy() override;

protected:
    void ViewDidLoad() override;

private:
    void InitDefaultRoomShow();
    void ShowOwnerCell();
    void ShowSong(const std::optional<ChoosenSongItem>& song);
    void ShowGuestPopup(int index, GuestClickState state, std::shared_ptr<const ChatSeat> seat);
    void ShowSheet(bool audioEffect, int tab);
    // Plays `frame` on cell `key` ("" none), clearing first when another one plays there.
    void PlayCellFrame(int key, const std::string& frame, int grade, int sex);
    void PlayImageFrame();
    void ClearImageFrameAni();
    void ClearImageFrameList();
    void Display(std::string_view name, bool shown);
    bool IsRoomType(int type) const;

    SeatManagers _managers;
    std::weak_ptr<OnChatUserChangeCallback> _callback;
    std::shared_ptr<View> _seatScrollView;
    std::weak_ptr<AlertView> inviteAlertView;
    std::weak_ptr<GuestClickView> _guestPopup;
    std::map<int, std::shared_ptr<ChatSeatView>> chatSeatViewDic;
    std::map<int, std::string> _cellFrames;  // what each cell's frame plays: "" none
    std::shared_ptr<Button> allUsersBtn, _audioEffectButton;
    std::shared_ptr<View> chooseSongView, firstView, vipSvgaImageView;
    std::shared_ptr<ImageView> firstIconView;
    std::shared_ptr<Label> firstNameLabel, _waitPlayListLabel;
    int currentFirstId = 0;
    std::shared_ptr<AnimatorOf<int>> imageAnimator;
    std::vector<ImageHandle> imageslist;
    // The cells' pictures, held while the cells show them.
    std::vector<std::unique_ptr<LayoutPictures>> _cellPictures;
    ImageHandle _addUserPicture;
};

}  // namespace Ulvane
