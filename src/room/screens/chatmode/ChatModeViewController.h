#pragma once
#include "room/core/GiftMessage.h"
#include "room/screens/KaraokePresenter.h"
#include "room/screens/RoomSheetOpener.h"
#include "room/screens/main/ImageGiftColumn.h"
#include "room/screens/main/LayoutPictures.h"
#include "room/screens/main/MainScreenChildren.h"
#include "room/screens/main/NoticeMarquee.h"
#include "room/screens/main/RoomMainScreenEvents.h"
#include "room/screens/main/RoomMicrophone.h"
#include "room/screens/seats/OnChatUserChangeCallback.h"

#include "ui/Animator.h"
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

class ChatModeUserViewController;

// The main screen of a karaoke room in chat mode (layout "layout_chatmode_view_controller"): a
// 2D page with the room's background picture, eleven seats, the chat list, the song stage, the
// activity widget, gifts, sharing and the marquee of gifts in other rooms. The 3D screen's
// twin: the same presenter and bundle, the shared microphone, combo, marquee and share pieces,
// and no seat games. The room scene makes it as the room window's root; it owns its presenter,
// which owns the room's managers. Main thread only.
class ChatModeViewController final : public BaseNoneArgumentsViewController<KaraokePresenter>,
                                     public KaraokeMainScreenEvents {
public:
    static constexpr std::string_view LayoutName = "layout_chatmode_view_controller";
    static constexpr double BackgroundSlideSeconds = 0.5;

    // The chat-mode song stage, which the application installs; unset, its host stays empty.
    static void SetSongStageMaker(MainScreenChildren::SongStageMaker maker);

    // `chat_background_index` picks the picture "bg{n}@2x" with n = index + 1. `presenter`
    // null: one over the scene's default bundle.
    explicit ChatModeViewController(int chat_background_index, std::shared_ptr<KaraokePresenter> presenter = nullptr);
    ~ChatModeViewController() override;

    KaraokeManagers& Managers() const override { return _presenter->GetKaraokeManagers(); }
    RoomMicrophone& Microphone() override { return _microphone; }
    const NoticeMarquee* Marquee() const { return _marquee.get(); }
    ChatModeUserViewController* SeatLayout() const { return _roomUserViewController.get(); }
    int ChatBgIndex() const { return chatBgIndex; }
    int ChatBgState() const { return chatBgState; }

    void UpdateOwnerChangeUI() override;
    void RefreshRecordUI();
    void InitInspectorUI();
    void UpdateKaraokeRecordState(bool enable);
    void ChatUserChange() { RefreshRecordUI(); }
    void UpdateGameMode() {}
    void ShowBottomGift() override;
    void OnRecordButton();
    // The seat manager: 1 the user accepted a seat, 0 the user's seat was freed.
    void VipGuestAct(int state);
    void ResetSeatAndUI();
    // The scene's display state: slides the background up (0, 2) or down.
    void ShowSceneBgView(int state);
    void OnEnterComplete(int type);
    void OnNoticeClick();

    void ShowKeyBoard(std::string userInfo) override;
    void ShowRcVideo(bool, std::string, bool) override {}
    void ShowImageGift(std::shared_ptr<SendGiftData> sendGiftData, std::string imgname,
                       std::function<void(LivebroadcastBubbleView&)> completed) override;
    void RemoveImageGiftView(LivebroadcastBubbleView& bubble) override;
    std::vector<std::shared_ptr<LivebroadcastBubbleView>> GetImageGiftViews() const override;

    void Resume() override;
    void Pause() override;
    void Destroy() override;

protected:
    void ViewDidLoad() override;
    void RefreshRecordState() override { RefreshRecordUI(); }

private:
    class SeatCallback;
    void OpenSheet(RoomSheet sheet);
    void ShowUserPicker(SeatUserPicker type, int seatIndex, std::optional<ChoosenSongItem> item);
    void OnJoinRoom();
    void RefreshSingerMicrophone();

    MainScreenChildren::ChatList _messageViewController;
    std::shared_ptr<ChatModeUserViewController> _roomUserViewController;
    std::shared_ptr<SeatCallback> _seatCallback;
    std::shared_ptr<BaseViewController> _activityViewController;
    MainScreenChildren::SongStage _songViewController;
    RoomMicrophone _microphone;
    std::unique_ptr<NoticeMarquee> _marquee;
    int chatBgState = 1;  // 1 lowered, 0 raised
    int chatBgIndex = 1;
    std::shared_ptr<AnimatorOf<float>> _bgSlide;
    std::unique_ptr<LayoutPictures> _pictures;

    std::shared_ptr<ImageView> _userBgView, _ownerIcon;
    std::shared_ptr<Label> _roomNameLabel;
    std::shared_ptr<Button> _moreButton, _giftButton, _messageButton, _recordButton, _shareButton, _singButton;
    std::shared_ptr<View> _noticeView, _messageContainer;
    ImageGiftColumn _imageGifts{[this] { ShowComboGift(std::nullopt, false); }};
};

}  // namespace Ulvane
