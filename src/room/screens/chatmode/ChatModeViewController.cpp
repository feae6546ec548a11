/*
 * Puts the chat-mode room together: it creates the message list, seat area, activity and optional
 * song stage, attaches them to the layout, and connects toolbar, room and server events. The
 * constructor builds the children, ViewDidLoad wires them and only then joins the room, so the
 * join result finds its observers. Seat reports arrive through SeatCallback, and microphone
 * changes run through the shared _microphone, which draws back into the seat area. Handlers are
 * bound to the screen's lifetime or take the screen as an argument, and Destroy stops observing
 * before the views go.
 */
#include "room/screens/chatmode/ChatModeViewController.h"

#include "room/core/IMServerCommand.h"
#include "room/core/IMServerCommandActionOf.h"
#include "room/core/IMUserCommand.h"
#include "room/music/ISongSheetFactory.h"
#include "room/screens/Karaoke.h"
#include "room/screens/KaraokeSeatManagers.h"
#include "room/screens/chatmode/ChatModeUserViewController.h"

#include "foundation/AccountManager.h"
#include "foundation/AssetsManager.h"
#include "platform/base/Log.h"
#include "platform/toolkit/PointerEvent.h"
#include "ui/BottomPopupView.h"
#include "ui/StringExtension.h"

#include <fmt/format.h>

#include <utility>

namespace Ulvane {
namespace {

using Platform::Log;

constexpr int PrivateRoom = 3;

// Holds one maker for the whole program in a function-local static, so it exists from the first
// use on, whichever code asks first. It is empty until SetSongStageMaker is called.
MainScreenChildren::SongStageMaker& SongStageMaker() {
    static MainScreenChildren::SongStageMaker maker;
    return maker;
}

// The constructor uses the presenter already in its initializer list, so a null one is replaced
// before the base class receives it.
std::shared_ptr<KaraokePresenter> PresenterOrDefault(std::shared_ptr<KaraokePresenter> presenter) {
    return presenter ? std::move(presenter) : std::make_shared<KaraokePresenter>();
}

}  // namespace

// The seat layout's reports, handed on while the screen lives.
class ChatModeViewController::SeatCallback final : public OnChatUserChangeCallback {
public:
    // Both reports are wrapped by the screen's lifetime, because the lambdas hold a plain
    // reference to the screen. The seat area holds this object weakly, so the screen must keep it
    // for reports to arrive.
    explicit SeatCallback(ChatModeViewController& screen)
        : _chatUserChange(screen.GetLifetime().Bind([&screen] { screen.ChatUserChange(); })),
          _showUserPicker(screen.GetLifetime().Bind(
              [&screen](SeatUserPicker type, int seatIndex, std::optional<ChoosenSongItem> item) {
                  screen.ShowUserPicker(type, seatIndex, std::move(item));
              })) {}
    void ChatUserChange() override { _chatUserChange(); }
    void ShowUserPicker(SeatUserPicker type, int seatIndex, std::optional<ChoosenSongItem> item) override {
        _showUserPicker(type, seatIndex, std::move(item));
    }

private:
    std::function<void()> _chatUserChange;
    std::function<void(SeatUserPicker, int, std::optional<ChoosenSongItem>)> _showUserPicker;
};

// Call it before a screen is made: the constructor reads the maker once, and screens that already
// exist keep what they have.
void ChatModeViewController::SetSongStageMaker(MainScreenChildren::SongStageMaker maker) {
    SongStageMaker() = std::move(maker);
}

// The bases come first, so _presenter is ready when the microphone control asks it for the
// managers. The seat area is created later in the body, which is why the microphone's function
// tests it for null.
ChatModeViewController::ChatModeViewController(int chat_background_index, std::shared_ptr<KaraokePresenter> presenter)
    : BaseNoneArgumentsViewController(PresenterOrDefault(std::move(presenter))),
      KaraokeMainScreenEvents(this, _presenter),
      _microphone(_presenter->GetKaraokeManagers(),
                  {.updateGuestMicophone =
                       [this](int index, int operate) {
                           if (_roomUserViewController) {
                               _roomUserViewController->UpdateGuestMicophone(index, operate);
                           }
                       },
                   .showRecordState = [this](bool enable) { UpdateKaraokeRecordState(enable); }}) {
    auto& managers = Managers();
    SetContentView(std::string(LayoutName));
    StartRoom();
    // The pictures are numbered from 1, so background index 0 becomes chatBgIndex 1 and loads
    // "chatmode_bg1_2x".
    chatBgIndex = chat_background_index + 1;
    _messageViewController = MainScreenChildren::MakeChatList(managers);
    // Made before the seat area, which receives it as a weak pointer; a temporary passed in its
    // place would be gone at once.
    _seatCallback = std::make_shared<SeatCallback>(*this);
    _roomUserViewController =
        std::make_shared<ChatModeUserViewController>(KaraokeSeatManagers(managers), _seatCallback);
    _activityViewController = MainScreenChildren::MakeActivity(managers);
    // Without a maker the song stage stays empty, and its later uses test for that.
    if (SongStageMaker()) {
        _songViewController = SongStageMaker()(managers);
    }
}

// Repeats what Destroy does, for a screen that is released without it.
ChatModeViewController::~ChatModeViewController() {
    StopObserving();
}

void ChatModeViewController::ShowImageGift(std::shared_ptr<SendGiftData> sendGiftData, std::string imgname,
                                           std::function<void(LivebroadcastBubbleView&)> completed) {
    _imageGifts.Show(std::move(sendGiftData), std::move(imgname), std::move(completed));
}

void ChatModeViewController::RemoveImageGiftView(LivebroadcastBubbleView& bubble) {
    _imageGifts.Remove(bubble);
}

std::vector<std::shared_ptr<LivebroadcastBubbleView>> ChatModeViewController::GetImageGiftViews() const {
    return _imageGifts.Views();
}

// Looks up the views, attaches the children, connects the events and joins the room near the end.
// New observers belong before the join, or they can miss its first events.
void ChatModeViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    auto& view = GetView();
    _imageGifts.SetContainer(view.FindViewByName<View>("image_gift_container"));
    _userBgView = view.FindViewByName<ImageView>("user_bg");
    _ownerIcon = view.FindViewByName<ImageView>("user_icon_image_view");
    _roomNameLabel = view.FindViewByName<Label>("user_name_label");
    _moreButton = view.FindViewByName<Button>("more_button");
    _giftButton = view.FindViewByName<Button>("gift_button");
    _messageButton = view.FindViewByName<Button>("message_button");
    _recordButton = view.FindViewByName<Button>("record_button");
    _shareButton = view.FindViewByName<Button>("share_button");
    _messageContainer = view.FindViewByName<View>("message_view_container");
    _noticeView = view.FindViewByName<View>("noticeview");
    _singButton = view.FindViewByName<Button>("sing_button");
    _pictures = std::make_unique<LayoutPictures>(view);

    AttachChild(_messageViewController.controller, "message_view_container");
    AttachChild(_songViewController.controller, "lyrics_view_controller_container");
    AttachChild(_roomUserViewController, "room_user_view_controller_container");
    AttachChild(_activityViewController, "activity_view_container");
    // The toolbar's "sing_button" and the seat area's queue count stand for the song stage's
    // own, whose count chat mode never updates.
    if (_songViewController.controller) {
        auto& stage = _songViewController.controller->GetView();
        SetDisplayed(stage.FindViewByName<View>("select_music_button"), false);
        SetDisplayed(stage.FindViewByName<View>("wait_play_list_label"), false);
    }

    _marquee = std::make_unique<NoticeMarquee>(_noticeView, view.FindViewByName<Label>("rolltext"),
                                               ScrollingText::Motion::Slide, NoticeMarquee::Look::ChatMode);
    // Buttons the layout lacks are skipped, so the calls below need no checks.
    const auto click = [](const std::shared_ptr<Button>& button, std::function<void()> action) {
        if (button) {
            button->SetOnClickListener([action = std::move(action)](Button&) { action(); });
        }
    };
    click(_singButton, [this] {
        // The factory and its sheet can each be null, in which case the tap does nothing.
        if (const auto factory = ISongSheetFactory::Make(Managers().GetRoomInfoManager(), Managers().GetSongManager(),
                                                         Managers().Scene())) {
            if (auto sheet = factory->SongList(SongSheetTab::Select)) {
                ShowBottomPopupView(std::move(sheet));
            }
        }
    });
    auto& room = Managers().GetRoomInfoManager();
    UpdateOwnerChangeUI();
    if (_noticeView) {
        _noticeView->Root().AddListener(Platform::PointerEventType::Click,
                                        [this](Platform::PointerEvent&) { OnNoticeClick(); });
    }
    // The name is limited to 100 when it is converted, as in UpdateOwnerChangeUI; change both
    // together or the label differs by the path that set it.
    _presenter->RoomName.Observe(this, [](ChatModeViewController& screen, const std::string& name) {
        if (screen._roomNameLabel) {
            screen._roomNameLabel->SetText(StringExtension::EmojiString(name, 100));
        }
    });
    _presenter->ShareDataEvent.Observe(this, [](ChatModeViewController& screen) { screen.ShowShareView(); });
    click(_moreButton, [this] { OnMoreButton(); });
    WireToolbar(view, [this] { OnRecordButton(); });
    _presenter->JoinRoomEvent.Observe(this, [](ChatModeViewController& screen) { screen.OnJoinRoom(); });
    // The handlers are registered before the scene and room events are connected, since those
    // drive the same microphone control.
    _microphone.RegisterHandlers();

    // The scene is held weakly and may be gone; its actions are then left unset. MicphoneStateAct
    // is called by the seat area when it redraws an occupied seat, which closes the path from seat
    // report to recording state.
    if (auto scene = Managers().Scene().lock()) {
        scene->VipGuestAct.Set(GetLifetime(), [this](int state) { VipGuestAct(state); });
        scene->EnterCompleteAct.Set(GetLifetime(), [this](int type) { OnEnterComplete(type); });
        scene->MicphoneStateAct.Set(GetLifetime(),
                                    [this](int userId, int state) { _microphone.MicphoneStateAct(userId, state); });
    }
    Log::Info("*进入场景:{}", room.Scene().name);
    RefreshRecordUI();
    ObserveRoom();
    Managers().GetImManager().CommandManager().RegisterServerCommand(
        IMServerCommand::GiftMessage,
        std::make_shared<IMServerCommandActionOf<GiftMessage>>(GetLifetime(), [this](const GiftMessage& data) {
            Log::Info("*收到全局礼物 {}", ToJsonString(data));
            if (_marquee) {
                _marquee->AddNoticeMessage(data);
            }
        }));
    if (_userBgView) {
        // The picture "bg{n}@2x" of the chat-mode pictures; addresses hold no '@'.
        _userBgView->SetAssetImage(fmt::format("chatmode_bg{}_2x", chatBgIndex), nullptr,
                                   &AssetsManager::Instance().CommonPackage());
    }
    // Draws the present recording state once; later changes arrive through the microphone's
    // showRecordState function.
    UpdateKaraokeRecordState(Managers().GetSongManager().RecordEnable);
    _presenter->JoinRoom();
    // Comes after the toolbar is wired, so an inspector's buttons end up hidden.
    InitInspectorUI();
}

// An inspector does not count as managing, even as owner or admin. The same button shows "more" to
// those who manage the room and "close" to the rest.
void ChatModeViewController::UpdateOwnerChangeUI() {
    auto& room = Managers().GetRoomInfoManager();
    const bool manages = !room.IsInspector() && (room.IsOwner() || room.IsAdmin());
    if (_moreButton) {
        _moreButton->SetAssetImage(manages ? "GUI_karaoke_more" : "GUI_karaoke_close");
    }
    if (_ownerIcon) {
        _ownerIcon->SetImage(room.GetRoomInfo()->owner_icon);
    }
    if (_roomNameLabel) {
        _roomNameLabel->SetText(StringExtension::EmojiString(_presenter->RoomName.Value(), 100));
    }
}

// Shows the record button to those who may speak: owner, admin, current singer, a seated user, or
// anyone in room type 3. An inspector who meets one of these still gets it hidden. The singer's
// microphone is refreshed only after this test has passed.
void ChatModeViewController::RefreshRecordUI() {
    auto& room = Managers().GetRoomInfoManager();
    const bool may = room.IsOwner() || room.IsAdmin() || Managers().GetSongManager().IsCurrentSing() ||
                     Managers().GetChatManager().IsChattingUser() || room.RoomType() == PrivateRoom;
    if (!may) {
        SetVisible(_recordButton, false);
        return;
    }
    SetVisible(_recordButton, !room.IsInspector());
    RefreshSingerMicrophone();
}

void ChatModeViewController::RefreshSingerMicrophone() {
    // The singer and the chorus partner sing with an open microphone; a missing id is nobody.
    if (!_microphone.IsSingerOrChorus()) {
        return;
    }
    // Opens the microphone itself first; the seat icon follows below if there is a seat to draw
    // on.
    _microphone.ControlMicrophoneState(true);
    auto& room = Managers().GetRoomInfoManager();
    const int index = _microphone.SeatIndex();
    // Index -1 means no guest seat. The owner has none either but sits in the host cell, which the
    // seat area reaches with -1, as -1 + 1 = 0. A singer without a seat gets no icon.
    if ((index != -1 || room.IsOwner()) && _roomUserViewController) {
        _roomUserViewController->UpdateGuestMicophone(index, 1);
    }
}

void ChatModeViewController::InitInspectorUI() {
    if (Managers().GetRoomInfoManager().IsInspector()) {
        for (const auto& button : {_giftButton, _messageButton, _shareButton}) {
            SetVisible(button, false);
        }
    }
}

// Changes the button's look only; the recording itself is switched by the microphone control,
// which calls this.
void ChatModeViewController::UpdateKaraokeRecordState(bool enable) {
    ShowRecordState(_recordButton, enable);
}

void ChatModeViewController::OpenSheet(RoomSheet sheet) {
    RoomSheetOpener::Open(sheet, *this, Managers());
}

void ChatModeViewController::ShowBottomGift() {
    OpenSheet(RoomSheet::Gift);
}

void ChatModeViewController::ShowUserPicker(SeatUserPicker type, int seatIndex, std::optional<ChoosenSongItem> item) {
    RoomSheetOpener::OpenUserPicker({.type = type, .seatIndex = seatIndex, .choosenSongItem = std::move(item)}, *this,
                                    Managers());
}

// People with a seat, the owner, and everyone in room type 3 ask for the change by a request.
// Super admins and inspectors switch their own microphone directly, to the opposite of the present
// state. The two tests are independent, so a seated super admin passes both.
void ChatModeViewController::OnRecordButton() {
    auto& room = Managers().GetRoomInfoManager();
    const int index = _microphone.SeatIndex();
    if (index != -1 || room.IsOwner() || room.RoomType() == PrivateRoom) {
        _microphone.SendMicrophoneRequest(index, std::nullopt);
    }
    if (room.IsSuperAdmin() || room.IsInspector()) {
        _microphone.ControlMicrophoneState(!Managers().GetSongManager().RecordEnable);
    }
}

// The owner's microphone is not affected. For others a state other than 1 also resets the seat in
// the scene, and in both cases the microphone ends up closed.
void ChatModeViewController::VipGuestAct(int state) {
    if (Managers().GetRoomInfoManager().IsOwner()) {
        return;
    }
    if (state != 1) {
        ResetSeatAndUI();
    }
    _microphone.ControlMicrophoneState(false);
}

void ChatModeViewController::ResetSeatAndUI() {
    if (auto scene = Managers().Scene().lock()) {
        scene->ResetSeatState();
    }
}

// The song stage hears of the join first. Guests then start with a closed microphone, while the
// owner and room type 3 keep their state. Last, the scene switch is marked as finished.
void ChatModeViewController::OnJoinRoom() {
    if (_songViewController.onJoinRoom) {
        _songViewController.onJoinRoom();
    }
    auto& room = Managers().GetRoomInfoManager();
    if (!room.IsOwner() && room.RoomType() != PrivateRoom) {
        _microphone.ControlMicrophoneState(false);
    }
    AccountManager::Instance().SetIsSwitchScene(false);
}

// Slides the background up for states 0 and 2 and down for 1 and 3. The distance is 50 percent for
// 0 and 1 and 100 for 2 and 3: state 2 moves the bottom from 0 to 100, state 3 from 100 back to 0.
void ChatModeViewController::ShowSceneBgView(int state) {
    Log::Info("state:{}", state);
    const float maxpos = state == 2 || state == 3 ? 100 : 50;
    if (state == chatBgState) {
        return;
    }
    const bool raise = state == 0 || state == 2;
    // The direction is remembered even without a background view, as 0 for raised and 1 for
    // lowered.
    chatBgState = raise ? 0 : 1;
    if (!_userBgView) {
        return;
    }
    const auto element = _userBgView->RootPointer();
    const float from = raise ? 0 : maxpos;
    const float to = raise ? maxpos : 0;
    // A slide still running is stopped first, or two animations would set the bottom edge in turn.
    if (_bgSlide) {
        _bgSlide->Cancel();
    }
    _bgSlide = Animator::OfFloat(
        from, to, [element](float value) { element->SetStyle({.bottom = Platform::Length::Percent(value)}); });
    // The end value is written once more on completion, so the view rests exactly on it whatever
    // the last step was. The slide ends with the screen's lifetime.
    _bgSlide->SetDuration(BackgroundSlideSeconds)
        .OnComplete([element, to](Animator&) { element->SetStyle({.bottom = Platform::Length::Percent(to)}); })
        .Start(GetLifetime());
}

// The message list is shown in states 1 and 3, the same ones that lower the background, and hidden
// in the states that raise it.
void ChatModeViewController::OnEnterComplete(int type) {
    SetDisplayed(_messageContainer, type == 1 || type == 3);
    ShowSceneBgView(type);
}

void ChatModeViewController::OnNoticeClick() {
    if (!_marquee) {
        return;
    }
    // The current room's id is passed in for choosing the target; a result of 0 means there is
    // nowhere to go.
    if (const int room = _marquee->ClickTarget(Managers().GetRoomInfoManager().RoomId()); room != 0) {
        Log::Info("跳转场景");
        Karaoke::SwitchKaraokeScene(room);
    }
}

// The keyboard belongs to the message list. If that offers no function for it, the call does
// nothing.
void ChatModeViewController::ShowKeyBoard(std::string userInfo) {
    if (_messageViewController.showKeyboard) {
        _messageViewController.showKeyboard(std::move(userInfo));
    }
}

void ChatModeViewController::Resume() {
    BaseNoneArgumentsViewController::Resume();
    ResumeRoom();
}

void ChatModeViewController::Pause() {
    BaseNoneArgumentsViewController::Pause();
    PauseRoom();
}

// Observers are stopped first so that no event reaches views being torn down by the base class;
// messaging is ended after that.
void ChatModeViewController::Destroy() {
    StopObserving();
    BaseNoneArgumentsViewController::Destroy();
    EndMessaging();
}

}  // namespace Ulvane
