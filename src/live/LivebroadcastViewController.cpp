/*
 * Runs the main screen of a live room: it builds the child screens from makers, ties the named
 * elements of the "Live" layout to actions, and turns room events, gift messages and microphone
 * changes into what the user sees. Construction starts messaging and creates the children;
 * ViewDidLoad later finds the elements, attaches the children, registers the handlers and joins
 * the room last. The microphone state is kept in the song manager's `RecordEnable`, and
 * ControlMicrophoneState passes each change on to the video manager and the record button. The
 * video manager is reached through a static pointer that can be null, so it is tested before use.
 */
#include "live/LivebroadcastViewController.h"

#include "live/Livebroadcast.h"
#include "live/LivebroadcastVideoManager.h"
#include "room/api/FindHoldRequest.h"
#include "room/api/FollowResponse.h"
#include "room/api/FollowUserRequest.h"
#include "room/api/MicrophoneRequest.h"
#include "room/core/IMServerCommand.h"
#include "room/core/IMServerCommandActionOf.h"
#include "room/core/IMUserCommand.h"
#include "room/core/IMusicPlayer.h"
#include "room/core/MicophoneOperate.h"
#include "room/core/SongManager.h"
#include "room/screens/RoomSheetOpener.h"

#include "foundation/AccountManager.h"
#include "foundation/AssetsManager.h"
#include "foundation/BaseException.h"
#include "foundation/NetworkManager.h"
#include "foundation/NotificationCenter.h"
#include "platform/base/Log.h"
#include "platform/toolkit/PointerEvent.h"
#include "ui/BottomPopupView.h"
#include "ui/StringExtension.h"
#include "ui/Toast.h"

#include <fmt/format.h>

#include <optional>
#include <utility>

namespace Ulvane {
namespace {

using Platform::Log;

// SwitchRole is declared to take 1 as broadcaster and other values as audience, so 2 only has to
// differ from 1.
constexpr int Broadcaster = 1;
constexpr int Audience = 2;

// One set of makers serves every screen of this type. The function-local static is built on first
// use, so SetChildren works no matter how early it is called.
LivebroadcastViewController::Children& TheChildren() {
    static LivebroadcastViewController::Children children;
    return children;
}

// Lets a caller pass a null presenter: the base class then gets a new default one instead.
std::shared_ptr<LivebroadcastPresenter> PresenterOrDefault(std::shared_ptr<LivebroadcastPresenter> presenter) {
    return presenter ? std::move(presenter) : std::make_shared<LivebroadcastPresenter>();
}

// Gives 0 when nobody is signed in; OnEndOfSong relies on that to tell a missing account from a
// real id.
int OwnId() {
    const auto account = AccountManager::Instance().GetAccount();
    return account ? account->Id : 0;
}

// A button the layout does not have is skipped, so its action is simply unavailable and the rest
// of the screen still loads.
void OnClick(const std::shared_ptr<Button>& button, std::function<void()> action) {
    if (button) {
        button->SetOnClickListener([action = std::move(action)](Button&) { action(); });
    }
}

}  // namespace

// Replaces the whole set at once. Screens already built keep the children they made, but
// `songSheet` is looked up at each click, so a new one reaches them too.
void LivebroadcastViewController::SetChildren(Children children) {
    TheChildren() = std::move(children);
}

LivebroadcastViewController::LivebroadcastViewController(std::function<void(RoomInfoManager&)> callback,
                                                         std::shared_ptr<LivebroadcastPresenter> presenter)
    : BaseNoneArgumentsViewController(PresenterOrDefault(std::move(presenter))),
      RoomMainScreenEvents(this, _presenter) {
    SetContentView(std::string(LayoutName), "Live");
    StartMessaging();
    auto& managers = Managers();
    // Runs before any child is made, so whatever the callback sets in the room info is already
    // there when the makers below receive the managers.
    if (callback) {
        callback(managers.GetRoomInfoManager());
    }
    _messageViewController = MainScreenChildren::MakeChatList(managers);
    const auto& children = TheChildren();
    // The seat bar and song stage are optional. Without a maker the controller stays null and
    // `updateGuestMicophone` stays empty, which is why later code tests them before use.
    if (children.seatBar) {
        _roomUserViewController = children.seatBar(managers, *this);
    }
    _activityViewController = MainScreenChildren::MakeActivity(managers);
    if (children.songStage) {
        _songViewController = children.songStage(managers);
    }
}

// Covers a screen that is dropped without Destroy. After a normal Destroy this is the second call,
// so StopObserving has to accept being repeated.
LivebroadcastViewController::~LivebroadcastViewController() {
    StopObserving();
}

void LivebroadcastViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    auto& room = Managers().GetRoomInfoManager();
    Log::Info("live: channel {}", room.Channel());
    auto& view = GetView();
    _localView = view.FindViewByName<View>("LocalView");
    // The video manager holds this element weakly, so showing the live picture in it does not keep
    // the view alive.
    if (auto* video = LivebroadcastVideoManager::Instane(); video != nullptr && _localView) {
        video->SetLocalViewElement(_localView->RootPointer());
    }
    if (auto* scene = Livebroadcast::Instance()) {
        if (auto movies = view.FindViewByName<View>("mainsvgaview")) {
            scene->SetShowSvgaView(movies->RootPointer());
        }
    }
    _ownerIcon = view.FindViewByName<ImageView>("user_icon_image_view");
    _roomNameLabel = view.FindViewByName<Label>("user_name_label");
    _moreButton = view.FindViewByName<Button>("more_button");
    _singButton = view.FindViewByName<Button>("sing_button");
    _giftButton = view.FindViewByName<Button>("gift_button");
    _messageButton = view.FindViewByName<Button>("message_button");
    _followButton = view.FindViewByName<Button>("followBtn");
    _showLyrics = view.FindViewByName<View>("showlyrics");
    _noticeView = view.FindViewByName<View>("noticeview");
    _comboGift = view.FindViewByName<View>("combogift");
    // The lyrics stay hidden until a ShowLyricsNotification carries true.
    SetDisplayed(_showLyrics, false);
    _marquee = std::make_unique<NoticeMarquee>(_noticeView, view.FindViewByName<Label>("rolltext"),
                                               ScrollingText::Motion::Slide);
    _imageGifts.SetContainer(view.FindViewByName<View>("image_gift_container"));
    _messageContainer = view.FindViewByName<View>("message_view_container");
    AttachChild(_messageViewController.controller, "message_view_container");
    AttachChild(_roomUserViewController.controller, "user_view_container");
    AttachChild(_activityViewController, "activity_view_container");
    AttachChild(_songViewController.controller, "lyrics_view_controller_container");
    // From here on the base class owns the destruction of the children; DestroyWithChildren reads
    // this flag so that it does not destroy them a second time.
    _childrenAttached = true;
    _pictures = std::make_unique<LayoutPictures>(view, &AssetsManager::Instance().LivePackage());
    if (_roomNameLabel) {
        _roomNameLabel->SetText(StringExtension::SubString(room.RoomName(), 5));
    }
    _shareButton = view.FindViewByName<Button>("share_button");
    view.FindViewByName<View>("user_scroll_view");

    if (_noticeView) {
        _noticeView->Root().AddListener(Platform::PointerEventType::Click,
                                        [this](Platform::PointerEvent&) { OnNoticeClick(); });
    }
    OnClick(_shareButton, [this] {
        RoomSheetOpener::OpenUserPicker({.type = SeatUserPicker::AllUser, .seatIndex = -1}, *this, Managers());
    });
    OnClick(_singButton, [this] {
        // Both the maker and its result may be empty, and in either case the click opens nothing.
        if (const auto& maker = TheChildren().songSheet) {
            if (auto sheet = maker(Managers())) {
                ShowBottomPopupView(std::move(sheet));
            }
        }
    });
    OnClick(_moreButton, [this] { OnMoreButton(); });
    OnClick(_giftButton, [this] {
        // Clears a user id left by an earlier opening before the gift sheet opens.
        Managers().GetSongManager().openGiftUserId = 0;
        ShowBottomGift();
    });
    OnClick(_messageButton, [this] { ShowKeyBoard(""); });
    _recordButton = view.FindViewByName<Button>("record_button");
    OnClick(_recordButton, [this] { OnRecordButton(); });
    // Starts with the combo area hidden and no offer stored, so OnComboButton does nothing until
    // ShowComboGift supplies a gift.
    ShowComboGift(nullptr, false);
    _comboSendButton = view.FindViewByName<Button>("sendgift_button");
    OnClick(_comboSendButton, [this] { OnComboButton(); });
    // The owner id is read at the click, not when the screen loads, so a later change of owner is
    // respected.
    OnClick(_followButton, [this] { FollowUser(Managers().GetRoomInfoManager().GetRoomInfo()->owner_id); });
    FollowState(room.GetRoomInfo()->owner_id);

    // The scene is held weakly and may be gone, in which case neither handler is set. Both are
    // tied to this screen's lifetime because they capture `this`.
    if (auto scene = Managers().Scene().lock()) {
        scene->EnterCompleteAct.Set(GetLifetime(), [this](int type) { OnEnterComplete(type); });
        scene->VipGuestAct.Set(GetLifetime(), [this](int state) { VipGuestAct(state); });
    }
    UpdateOwnerChangeUI();
    ObserveRoom({ShowLyricsNotification});
    Managers().GetImManager().CommandManager().RegisterServerCommand(
        IMServerCommand::GiftMessage,
        std::make_shared<IMServerCommandActionOf<GiftMessage>>(GetLifetime(), [this](const GiftMessage& data) {
            Log::Info("*收到全局礼物 {}", ToJsonString(data));
            AddNoticeMessage(data);
        }));
    ShowRecordState(Managers().GetSongManager().RecordEnable);
    // Guests start without the record and sing buttons; VipGuestAct shows them once the guest
    // takes a seat.
    if (!room.IsOwner()) {
        SetDisplayed(_recordButton, false);
        SetDisplayed(_singButton, false);
    }
    // Joining comes last so that the elements, children and handlers above are ready before any
    // result of the join arrives.
    _presenter->JoinRoom();
}

void LivebroadcastViewController::UpdateOwnerChangeUI() {
    auto& room = Managers().GetRoomInfoManager();
    // Being an inspector overrides both other roles: an owner or admin who is also an inspector
    // gets the close icon, not the menu icon.
    const bool manages = !room.IsInspector() && (room.IsOwner() || room.IsAdmin());
    if (_moreButton) {
        _moreButton->SetAssetImage(manages ? "GUI_karaoke_more" : "GUI_karaoke_close");
    }
    if (_ownerIcon) {
        _ownerIcon->SetImage(room.GetRoomInfo()->owner_icon);
    }
}

void LivebroadcastViewController::ShowRecordState(bool enable) {
    if (_recordButton) {
        _recordButton->SetAssetImage(enable ? "GUI_karaoke_record_enable" : "GUI_karaoke_record_disable", nullptr,
                                     &AssetsManager::Instance().CommonPackage());
    }
}

// Applies a microphone state locally; telling the others is up to the caller. A guest changes role
// with it: turning on calls KaraokeSwitchRole(1, true) and posts the broadcaster notification,
// turning off calls KaraokeSwitchRole(2, false) and posts nothing. The owner's role is left alone
// in both directions, so the owner remains broadcaster with the microphone off, and only turning
// on is announced.
void LivebroadcastViewController::ControlMicrophoneState(bool state) {
    auto& room = Managers().GetRoomInfoManager();
    auto* video = LivebroadcastVideoManager::Instane();
    if (!room.IsOwner()) {
        if (state) {
            if (video != nullptr) {
                video->KaraokeSwitchRole(Broadcaster, true);
            }
            NotificationCenter::Default().Post(std::string(RoomInfoManager::SwitchRoleBroadCaster));
        } else if (video != nullptr) {
            video->KaraokeSwitchRole(Audience, false);
        }
    } else if (state) {
        NotificationCenter::Default().Post(std::string(RoomInfoManager::SwitchRoleBroadCaster));
    }
    // Stored for owner and guest alike, even without a video manager. OnRecordButton reads it back
    // after this call to learn the new state.
    Managers().GetSongManager().RecordEnable = state;
    if (video != nullptr) {
        video->UpdateRecordEnable(state);
    }
    ShowRecordState(state);
}

// Toggles the microphone first and reports afterwards, in three steps: the seat bar, the other
// users through a group command, and then the back end.
void LivebroadcastViewController::OnRecordButton() {
    auto& managers = Managers();
    ControlMicrophoneState(!managers.GetSongManager().RecordEnable);
    auto& room = managers.GetRoomInfoManager();
    const int index = managers.GetChatManager().GetSeatIndex(OwnId());
    // An index of -1 means the user has no seat. Such a user who is neither the owner nor in a
    // private room stops here, with the microphone changed on this device but not reported. An
    // unseated owner goes on and reports index -1.
    if (index == -1 && !room.IsOwner() && room.RoomType() != PrivateRoom) {
        return;
    }
    // Read after the toggle, so it is the new state: if the microphone was off before the click,
    // this is 1.
    const int operate = managers.GetSongManager().RecordEnable ? 1 : 0;
    if (_roomUserViewController.updateGuestMicophone) {
        _roomUserViewController.updateGuestMicophone(index, operate);
    }
    managers.GetImManager().SendGroupCommand(IMUserCommand::MicophoneOperate, 0,
                                             MicophoneOperate{.index = index, .operate = operate});
    // Captures only the two numbers and not the screen, so the request can finish after the screen
    // is gone.
    MainScope([roomId = room.RoomId(), operate]() -> Task<> {
        // A refusal comes back as a result: it is logged like a failed send, with or without
        // a message of its own (a broken answer has none).
        std::optional<std::string> failure;
        try {
            const auto answer =
                co_await NetworkManager::Instance().SendAsync<EmptyModel>(MicrophoneRequest(roomId, operate));
            if (!answer.IsSuccess()) {
                failure = answer.Error()->Message();
            }
        } catch (...) {
            failure = MessageOf(std::current_exception());
        }
        // A failed report is only logged; the microphone, the button and the group command already
        // sent are not rolled back.
        if (failure) {
            Log::Info("上报麦克风状态报错了 + {}", *failure);
        }
    });
}

void LivebroadcastViewController::OnComboButton() {
    if (!_comboGiftData) {
        return;
    }
    Log::Info("live: combo gift {}", _comboGiftData->giftId);
    // The offer is copied at the click, so a later ShowComboGift that replaces or clears it does
    // not alter a send in progress. The task uses `this`, hence the screen's own lifetime.
    OwnLifetime().Start([this, offer = *_comboGiftData]() -> Task<> {
        co_await _comboSender.SendLive(Managers().GetRoomInfoManager().RoomId(), offer);
    });
}

// Moves a guest on or off a seat. State 1 gives SwitchRole(1, true) and shows both buttons; any
// other state, such as 0, gives SwitchRole(2, false) and hides them.
void LivebroadcastViewController::VipGuestAct(int state) {
    auto* video = LivebroadcastVideoManager::Instane();
    const bool seated = state == 1;
    if (video != nullptr) {
        video->SwitchRole(seated ? Broadcaster : Audience, seated);
    }
    SetDisplayed(_recordButton, seated);
    SetDisplayed(_singButton, seated);
}

// Messages show only for type 1, but the scene-switch flag is cleared for every type, since
// entering has finished either way.
void LivebroadcastViewController::OnEnterComplete(int type) {
    SetDisplayed(_messageContainer, type == 1);
    AccountManager::Instance().SetIsSwitchScene(false);
}

// Builds rich text with the names and the gift in yellow: sender A, receiver B and gift Rose read
// as "A送给B Rose". A message without a gift ends in an empty coloured part; AddNoticeMessage
// filters those out beforehand.
std::string LivebroadcastViewController::NoticeText(const GiftMessage& data) {
    return "<color=#FFE500>" + data.sender.name + "</color>送给<color=#FFE500>" + data.receiver.name +
           "</color> <color=#FFE500>" + (data.gift ? data.gift->name : std::string()) + "</color>";
}

void LivebroadcastViewController::AddNoticeMessage(const GiftMessage& data) {
    if (!data.gift) {
        Log::Warning("live: a gift notice from room {} names no gift and is not shown", data.room.id);
        return;
    }
    if (_marquee) {
        _marquee->AddNotice(data.room, NoticeText(data));
    }
}

void LivebroadcastViewController::OnNoticeClick() {
    if (!_marquee) {
        return;
    }
    // A result of 0 means the click leads to no room. The switch is a static call, so it needs no
    // video manager instance.
    if (const int room = _marquee->ClickTarget(Managers().GetRoomInfoManager().RoomId()); room != 0) {
        Log::Info("跳转场景");
        LivebroadcastVideoManager::SwitchKaraokeScene(room);
    }
}

// Decides whether the follow button stays. The owner has nobody to follow here, so it is hidden
// without a request; for others it remains visible until the answer carries a status other than 0,
// and also when the request fails.
void LivebroadcastViewController::FollowState(int userId) {
    if (Managers().GetRoomInfoManager().IsOwner()) {
        SetDisplayed(_followButton, false);
        return;
    }
    MainScope([this, userId]() -> Task<> {
        try {
            const auto answer = co_await NetworkManager::Instance().SendAsync<FollowResponse>(FindHoldRequest(userId));
            const int status = answer.Value().Data.attention_status;
            Log::Info("live: follow state {}", status);
            if (status != 0) {
                SetDisplayed(_followButton, false);
            }
        } catch (...) {
            Toast::Show(MessageOf(std::current_exception()));
        }
    });
}

void LivebroadcastViewController::FollowUser(int userId) {
    MainScope([this, userId]() -> Task<> {
        ShowLoadingView();
        try {
            const auto answer =
                co_await NetworkManager::Instance().SendAsync<FollowResponse>(FollowUserRequest(userId));
            const int status = answer.Value().Data.attention_status;
            // Status 0 shows "关注失败" and keeps the button for another try; any other value shows
            // "关注成功" and hides it.
            Toast::Show(std::string("关注") + (status != 0 ? "成功" : "失败"));
            if (status != 0) {
                SetDisplayed(_followButton, false);
            }
        } catch (...) {
            Toast::Show(MessageOf(std::current_exception()));
        }
        // Placed after the catch so that it runs on success and on failure; inside the try, an
        // exception would leave the loading view up.
        HideLoadingView();
    });
}

void LivebroadcastViewController::ShowBottomGift() {
    RoomSheetOpener::Open(RoomSheet::Gift, *this, Managers());
}

// The text goes to the chat child, which owns the keyboard; the message button passes an empty
// one.
void LivebroadcastViewController::ShowKeyBoard(std::string userInfo) {
    if (_messageViewController.showKeyboard) {
        _messageViewController.showKeyboard(std::move(userInfo));
    }
}

void LivebroadcastViewController::SetMediaPlayer(Platform::IChannelEngine* rtcengine,
                                                 Platform::MediaPlayer* mediaplayer) {
    if (mediaplayer == nullptr) {
        // The song's player holds the media player that goes next: it ends first, or its
        // later stop would reach a disposed player.
        auto& songs = Managers().GetSongManager();
        if (auto* player = songs.MusicPlayer()) {
            player->Stop();
        }
        songs.DestoryMusicPlayer();
    }
    // Reached for a null player as well, so the room's manager gets the null only after the song's
    // player has been stopped and destroyed.
    Managers().GetRtcManager().SetMediaPlayer(rtcengine, mediaplayer);
}

// Puts the count on the share button, so 12 users read as "12人".
void LivebroadcastViewController::UpdatePlayerCount(int online) {
    if (_shareButton) {
        _shareButton->SetText(fmt::format("{}人", online));
    }
}

void LivebroadcastViewController::ShowComboGift(std::shared_ptr<SendGiftData> sendGiftData, bool isshow) {
    // Keeps an offer built from the gift, not the shared gift itself. A null gift clears it, and
    // visibility follows `isshow` alone.
    _comboGiftData = sendGiftData ? std::optional(ComboGiftOffer::From(*sendGiftData)) : std::nullopt;
    SetDisplayed(_comboGift, isshow);
}

void LivebroadcastViewController::ShowImageGift(std::shared_ptr<SendGiftData> sendGiftData, std::string imgname,
                                                std::function<void(LivebroadcastBubbleView&)> completed) {
    // `_imageGifts` keeps the bubbles and places them in the container given to it in ViewDidLoad.
    _imageGifts.Show(std::move(sendGiftData), std::move(imgname), std::move(completed));
}

std::vector<std::shared_ptr<LivebroadcastBubbleView>> LivebroadcastViewController::GetImageGiftViews() {
    return _imageGifts.Views();
}

void LivebroadcastViewController::RemoveImageGiftView(LivebroadcastBubbleView& view) {
    _imageGifts.Remove(view);
}

void LivebroadcastViewController::OnRoomNotification(const Notification& notification) {
    // The song stage answers the queue, current-song and owner changes.
    if (notification.Name == ShowLyricsNotification) {
        // Without usable data the notification is ignored and the lyrics keep their current state.
        if (const auto* shown = notification.Data<bool>()) {
            SetDisplayed(_showLyrics, *shown);
        }
    } else if (notification.Name == SongManager::EndOfSongNotification) {
        if (const auto* song = notification.Data<ChoosenSongItem>()) {
            OnEndOfSong(*song);
        }
    }
}

void LivebroadcastViewController::OnEndOfSong(const ChoosenSongItem& song) {
    // A live room's singer keeps the microphone; elsewhere a guest gives it up with the song.
    auto& managers = Managers();
    auto& room = managers.GetRoomInfoManager();
    const int own = OwnId();
    // The test for 0 keeps a signed-out user from matching a song whose user id is also 0. For
    // example, with own id 7 and a song by user 7 in a room that is not a live room, a guest
    // passes and the microphone is turned off.
    if (room.RoomType() == LiveRoom || own == 0 || song.user.id != own || room.IsOwner()) {
        return;
    }
    // Unlike OnRecordButton, this path sends no group command and no request to the back end; only
    // this device and the seat bar change.
    ControlMicrophoneState(false);
    const int index = managers.GetChatManager().GetSeatIndex(own);
    if (index != -1 && _roomUserViewController.updateGuestMicophone) {
        _roomUserViewController.updateGuestMicophone(index, 0);
    }
}

void LivebroadcastViewController::Resume() {
    BaseNoneArgumentsViewController::Resume();
    Log::Info("切入前台");
    ResumeRoom();
}

void LivebroadcastViewController::Pause() {
    BaseNoneArgumentsViewController::Pause();
    Log::Info("切入后台");
    PauseRoom();
}

void LivebroadcastViewController::Destroy() {
    // Observing ends before the base class tears the view down, so no room notification arrives
    // for elements that are going away; messaging, begun in the constructor, ends last.
    StopObserving();
    BaseNoneArgumentsViewController::Destroy();
    EndMessaging();
}

void LivebroadcastViewController::DestroyWithChildren() {
    // Children of a screen that never loaded were never adopted, so the base destroy misses them.
    if (!_childrenAttached) {
        // Entries can be null, since the seat bar and song stage exist only when their makers were
        // installed.
        for (const auto& child : {_messageViewController.controller, _roomUserViewController.controller,
                                  _activityViewController, _songViewController.controller}) {
            if (child) {
                child->Destroy();
            }
        }
    }
    Destroy();
}

}  // namespace Ulvane
