#pragma once
#include "room/core/UserJoinCmdData.h"
#include "room/core/UserLeaveCmdData.h"
#include "room/screens/KaraokePresenter.h"
#include "room/screens/RoomSheetOpener.h"
#include "room/screens/games/SeatGames.h"
#include "room/screens/main/ImageGiftColumn.h"
#include "room/screens/main/LayoutPictures.h"
#include "room/screens/main/MainScreenChildren.h"
#include "room/screens/main/NoticeMarquee.h"
#include "room/screens/main/RoomMainScreenEvents.h"
#include "room/screens/main/RoomMicrophone.h"
#include "room/screens/main/ScrollingText.h"

#include "platform/base/MainScheduler.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane {

class IMServerCommand;
namespace Platform {
class Image;
}  // namespace Platform

// The main screen of a karaoke room shown as a 3D stage (layout "layout_karaoke_view_controller"):
// the room's controls over the stage, the four child screens (chat list, seat bar, activity
// widget, song stage), the microphone kept in step everywhere, the room's notifications, the
// gift marquee, the combo resend, the entrance welcome and sharing. The room scene makes it as
// the root of the room window when the intro ends; it owns its presenter, which owns the
// room's managers. Main thread only.
class KaraokeViewController final : public BaseNoneArgumentsViewController<KaraokePresenter>,
                                    public KaraokeMainScreenEvents {
public:
    static constexpr std::string_view LayoutName = "layout_karaoke_view_controller";
    static constexpr double RcVideoCheckSeconds = 1.0 / 30;  // a frame
    // `presenter` null: one over the scene's default bundle.
    explicit KaraokeViewController(std::shared_ptr<KaraokePresenter> presenter = nullptr);
    ~KaraokeViewController() override;

    KaraokeManagers& Managers() const override { return _presenter->GetKaraokeManagers(); }
    RoomMicrophone& Microphone() override { return _microphone; }
    const NoticeMarquee* Marquee() const { return _marquee.get(); }

    // Roles and toolbar.
    void UpdateOwnerChangeUI() override;
    void RefreshRecordUI(bool isInit);
    void InitInspectorUI();
    void UpdateKaraokeRecordState(bool enable);
    void UpdateUserCount(std::optional<int> chatCount);
    void ChatUserChange() { RefreshRecordUI(false); }
    void UpdateGameMode() { _games.UpdateGameMode(); }
    SeatGames& Games() { return _games; }
    void ShowBottomGift() override;
    void OnRecordButton();
    // Only tells the back end the microphone state `operate`.
    Platform::Task<> UpdateMicrophoneRequest(int operate) { return _microphone.UpdateMicrophoneRequest(operate); }
    void OnClapButton();
    void OnActionButton();
    // The seat manager: 1 the user accepted a seat, 0 the user's seat was freed.
    void VipGuestAct(int state);
    void ResetSeatAndUI();

    // Displays.
    void ShowKeyBoard(std::string userInfo) override;
    void ShowImageGift(std::shared_ptr<SendGiftData> sendGiftData, std::string imgname,
                       std::function<void(LivebroadcastBubbleView&)> completed) override;
    void RemoveImageGiftView(LivebroadcastBubbleView& bubble) override;
    std::vector<std::shared_ptr<LivebroadcastBubbleView>> GetImageGiftViews() const override;
    // The entrance video over the room while it plays, with the welcome text when asked.
    void ShowRcVideo(bool isShow, std::string name, bool isRcShow) override;
    void PlayRcText(const std::string& name);
    void ShowSceneBgView(int type);
    void OnEnterComplete(int type);
    void AddNoticeMessage(const GiftMessage& data);
    void OnNoticeClick();

    void Resume() override;
    void Pause() override;
    void Destroy() override;

protected:
    void ViewDidLoad() override;
    void RefreshRecordState() override { RefreshRecordUI(false); }

private:
    std::shared_ptr<Button> Button_(std::string_view name);
    void OnJoinRoom();
    void InitSceneBackgrounds();
    void RegisterCommands();
    void GetUserBg(std::string url);
    std::string SceneName() const;
    void OpenSheet(RoomSheet sheet);
    // Shows the entrance player's newest picture on "rc_video_display".
    void ShowRcVideoFrame();

    MainScreenChildren::ChatList _messageViewController;
    MainScreenChildren::SeatBar _roomUserViewController;
    std::shared_ptr<BaseViewController> _activityViewController;
    MainScreenChildren::SongStage _songViewController;
    RoomMicrophone _microphone;
    SeatGames _games;
    std::shared_ptr<IMServerCommand> _userJoinCommand;
    std::shared_ptr<IMServerCommand> _userLeaveCommand;
    std::unique_ptr<NoticeMarquee> _marquee;
    std::unique_ptr<ScrollingText> _rcText;
    std::unique_ptr<LayoutPictures> _pictures;

    std::shared_ptr<ImageView> _userBg;
    std::shared_ptr<View> _userQmrBg;
    std::shared_ptr<ImageView> _ownerIcon;
    std::shared_ptr<Label> _roomNameLabel, _manCountLabel;
    std::shared_ptr<Button> _moreButton, _giftButton, _actionButton, _messageButton, _recordButton, _clapButton,
        _shareButton;
    ImageGiftColumn _imageGifts{[this] { ShowComboGift(std::nullopt, false); }};
    std::shared_ptr<View> _noticeView, _rcVideoDisplay, _rcTextContainer, _messageContainer;
    std::shared_ptr<Label> _rcTextView;
    // While the entrance video shows: a check of its player's picture every frame, the picture
    // taken last and its copy on the surface.
    Platform::Timer _rcVideoFrames;
    std::shared_ptr<const Platform::Image> _rcVideoSource;
    std::shared_ptr<Image> _rcVideoPicture;
};

}  // namespace Ulvane
