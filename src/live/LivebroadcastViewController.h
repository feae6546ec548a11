#pragma once
#include "live/ILiveMainScreen.h"
#include "live/LivebroadcastPresenter.h"
#include "room/api/ChoosenSongItem.h"
#include "room/core/GiftMessage.h"
#include "room/screens/ComboGiftOffer.h"
#include "room/screens/main/ComboGiftSender.h"
#include "room/screens/main/ImageGiftColumn.h"
#include "room/screens/main/LayoutPictures.h"
#include "room/screens/main/MainScreenChildren.h"
#include "room/screens/main/NoticeMarquee.h"
#include "room/screens/main/RoomMainScreenEvents.h"

#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane {

class BottomPopupView;

// The main screen of the live room (layout "layout_livebroadcast_view_controller"), above the
// owner's camera picture ("LocalView"): the owner's avatar and room name, the online count, the
// chat list, the two-seat bar, the lucky-bag widget and the song stage; the marquee of gifts in
// other rooms, the image-gift bubbles and the combo button; follow, microphone, song sheet, gift
// sheet, room settings or exit, and the user list. The video engine makes it and shows it in
// the live window; it owns its presenter, which owns the room's managers. Main thread only.
class LivebroadcastViewController final : public BaseNoneArgumentsViewController<LivebroadcastPresenter>,
                                          public RoomMainScreenEvents,
                                          public ILiveMainScreen {
public:
    static constexpr std::string_view LayoutName = "layout_livebroadcast_view_controller";
    static constexpr std::string_view ShowLyricsNotification = "LivebroadcastShowLyrics";  // a bool
    static constexpr int PrivateRoom = 3;
    static constexpr int LiveRoom = 4;

    // The children that other parts of the live room make: the seat bar, the song stage and the
    // song sheet of the sing button. Unset, their hosts stay empty and the button opens nothing.
    struct Children {
        std::function<MainScreenChildren::SeatBar(KaraokeManagers&, LivebroadcastViewController&)> seatBar;
        MainScreenChildren::SongStageMaker songStage;
        std::function<std::shared_ptr<BottomPopupView>(KaraokeManagers&)> songSheet;
    };
    static void SetChildren(Children children);

    // `callback` receives the room's description once the managers exist, from inside the
    // constructor. `presenter` null: one over the live scene's default bundle.
    explicit LivebroadcastViewController(std::function<void(RoomInfoManager&)> callback,
                                         std::shared_ptr<LivebroadcastPresenter> presenter = nullptr);
    ~LivebroadcastViewController() override;

    KaraokeManagers& Managers() const override { return _presenter->GetKaraokeManagers(); }
    LivebroadcastPresenter& GetPresenter() const { return *_presenter; }
    const NoticeMarquee* Marquee() const { return _marquee.get(); }
    const std::optional<ComboGiftOffer>& ComboGiftData() const { return _comboGiftData; }

    // The microphone in four places: the role (a guest switches, the owner stays broadcaster),
    // the song manager's flag, the published track and the record button's picture.
    void ControlMicrophoneState(bool state);
    // The record button: toggles the microphone; seated users and the owner also tell the seat
    // bar, the group and the back end.
    void OnRecordButton();
    void OnComboButton();
    void OnNoticeClick();
    // 1: the user took a guest seat (broadcaster with microphone, record and song buttons);
    // anything else: audience, without them.
    void VipGuestAct(int state);
    // 1 shows the chat list, anything else hides it (an entrance effect plays).
    void OnEnterComplete(int type);
    // The gift marquee's entry for `data`; a message without its gift has no name to show and
    // is only logged.
    void AddNoticeMessage(const GiftMessage& data);
    static std::string NoticeText(const GiftMessage& data);
    // "EndOfSongNotification": outside a live room's record, a guest's own song's end turns the
    // microphone off.
    void OnEndOfSong(const ChoosenSongItem& song);
    void FollowState(int userId);
    void FollowUser(int userId);
    void ShowBottomGift() override;
    // The diamond purchase opened from the gift sheet has ended with a payment.
    void PaySuccess() { ShowBottomGift(); }
    void ShowKeyBoard(std::string userInfo);

    // ILiveMainScreen.
    void SetMediaPlayer(Platform::IChannelEngine* rtcengine, Platform::MediaPlayer* mediaplayer) override;
    void UpdatePlayerCount(int online) override;
    void ShowComboGift(std::shared_ptr<SendGiftData> sendGiftData, bool isshow) override;
    void ShowImageGift(std::shared_ptr<SendGiftData> sendGiftData, std::string imgname,
                       std::function<void(LivebroadcastBubbleView&)> completed) override;
    std::vector<std::shared_ptr<LivebroadcastBubbleView>> GetImageGiftViews() override;
    void RemoveImageGiftView(LivebroadcastBubbleView& view) override;
    void OpenSendMessage(std::string userInfo) override { ShowKeyBoard(std::move(userInfo)); }
    void DestroyWithChildren() override;

    void Resume() override;
    void Pause() override;
    void Destroy() override;

protected:
    void ViewDidLoad() override;
    void OnRoomNotification(const Notification& notification) override;

private:
    void UpdateOwnerChangeUI();
    void ShowRecordState(bool enable);

    MainScreenChildren::ChatList _messageViewController;
    MainScreenChildren::SeatBar _roomUserViewController;
    std::shared_ptr<BaseViewController> _activityViewController;
    MainScreenChildren::SongStage _songViewController;
    std::unique_ptr<NoticeMarquee> _marquee;
    std::optional<ComboGiftOffer> _comboGiftData;
    ComboGiftSender _comboSender;
    std::unique_ptr<LayoutPictures> _pictures;
    bool _childrenAttached = false;

    std::shared_ptr<ImageView> _ownerIcon;
    std::shared_ptr<Label> _roomNameLabel;
    std::shared_ptr<Button> _moreButton, _singButton, _giftButton, _messageButton, _followButton, _shareButton,
        _recordButton, _comboSendButton;
    std::shared_ptr<View> _showLyrics, _noticeView, _comboGift, _messageContainer, _localView;
    ImageGiftColumn _imageGifts{[this] { ShowComboGift(nullptr, false); }};
};

}  // namespace Ulvane
