/*
 * Builds and runs the karaoke room screen: it looks up the layout's elements, attaches the child
 * screens, and connects room data, server commands and scene callbacks to them. Loading the view
 * does nearly all the wiring and asks to join the room near its end; the join event then sets the
 * microphone, the scene background and the video. Button visibility follows the user's role, the
 * room type and the seat state, and several methods write the same buttons, so their order
 * matters. Destruction undoes the observers and the join and leave commands before the base class
 * is torn down.
 */
#include "room/screens/main/KaraokeViewController.h"

#include "room/core/GiftMessage.h"
#include "room/core/IMServerCommand.h"
#include "room/core/IMServerCommandActionOf.h"
#include "room/screens/Karaoke.h"
#include "room/screens/KaraokeSeatManagers.h"

#include "foundation/AccountManager.h"
#include "platform/base/Log.h"
#include "platform/toolkit/Element.h"
#include "platform/toolkit/PointerEvent.h"
#include "ui/StringExtension.h"
#include "ui/Toast.h"
#include "ui/ToastDelegate.h"

#include <utility>

namespace Ulvane {
namespace {

using Platform::Log;

// Without a current toast delegate the text is dropped silently.
void ShortToast(const std::string& text) {
    if (const auto toasts = ToastDelegate::Current()) {
        toasts->ShowToast(text, ToastDelegate::ShortDuration);
    }
}

// The base class and the members built after it dereference the presenter at once, so a null one
// is replaced before it reaches them.
std::shared_ptr<KaraokePresenter> PresenterOrDefault(std::shared_ptr<KaraokePresenter> presenter) {
    return presenter ? std::move(presenter) : std::make_shared<KaraokePresenter>();
}

}  // namespace

// Initialization order matters: the base class sets `_presenter`, which the event part, the
// microphone and the games then use. The microphone's callback looks up the seat bar's function
// when it is called, not when it is made, because the seat bar is only created in the body below;
// until then the function is empty and the call is skipped.
KaraokeViewController::KaraokeViewController(std::shared_ptr<KaraokePresenter> presenter)
    : BaseNoneArgumentsViewController(PresenterOrDefault(std::move(presenter))),
      KaraokeMainScreenEvents(this, _presenter),
      _microphone(_presenter->GetKaraokeManagers(),
                  {.updateGuestMicophone =
                       [this](int index, int operate) {
                           if (_roomUserViewController.updateGuestMicophone) {
                               _roomUserViewController.updateGuestMicophone(index, operate);
                           }
                       },
                   .showRecordState = [this](bool enable) { UpdateKaraokeRecordState(enable); }}),
      _games(KaraokeSeatManagers(_presenter->GetKaraokeManagers())) {
    auto& managers = Managers();
    SetContentView(std::string(LayoutName));
    StartRoom();
    _messageViewController = MainScreenChildren::MakeChatList(managers);
    _roomUserViewController =
        MainScreenChildren::MakeSeatBar(managers, GetLifetime().Bind([this] { ChatUserChange(); }));
    _activityViewController = MainScreenChildren::MakeActivity(managers);
    _songViewController = MainScreenChildren::MakeSongStage(managers);
}

KaraokeViewController::~KaraokeViewController() {
    // `Destroy` makes the same call; repeating it here covers a screen that is deleted without
    // having been destroyed.
    StopObserving();
}

std::shared_ptr<Button> KaraokeViewController::Button_(std::string_view name) {
    return GetView().FindViewByName<Button>(name);
}

std::string KaraokeViewController::SceneName() const {
    return Managers().GetRoomInfoManager().Scene().name;
}

// Runs in a fixed order: elements are looked up first, since everything after uses them, then
// children, commands, observers and scene callbacks are connected, and only then is the room
// joined.
void KaraokeViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    auto& view = GetView();
    _userBg = view.FindViewByName<ImageView>("user_bg");
    _userQmrBg = view.FindViewByName<View>("user_qmrbg");
    _ownerIcon = view.FindViewByName<ImageView>("user_icon_image_view");
    _roomNameLabel = view.FindViewByName<Label>("user_name_label");
    _moreButton = Button_("more_button");
    _giftButton = Button_("gift_button");
    _actionButton = Button_("action_button");
    _messageButton = Button_("message_button");
    _recordButton = Button_("record_button");
    _clapButton = Button_("clap_button");
    _shareButton = Button_("share_button");
    _rcVideoDisplay = view.FindViewByName<View>("rc_video_display");
    _rcTextContainer = view.FindViewByName<View>("rc_text_container");
    _rcTextView = view.FindViewByName<Label>("rc_text_view");
    _messageContainer = view.FindViewByName<View>("message_view_container");
    _noticeView = view.FindViewByName<View>("noticeview");
    _manCountLabel = view.FindViewByName<Label>("label_man_count");
    _imageGifts.SetContainer(view.FindViewByName<View>("image_gift_container"));
    _pictures = std::make_unique<LayoutPictures>(view);

    AttachChild(_messageViewController.controller, "message_view_container");
    AttachChild(_songViewController.controller, "lyrics_view_controller_container");
    AttachChild(_roomUserViewController.controller, "room_user_view_controller_container");
    AttachChild(_activityViewController, "activity_view_container");

    // Both helpers receive elements found above, so they cannot be made before the lookups.
    _marquee = std::make_unique<NoticeMarquee>(_noticeView, view.FindViewByName<Label>("rolltext"));
    _rcText = std::make_unique<ScrollingText>(_rcTextContainer, _rcTextView);
    SetDisplayed(_rcVideoDisplay, false);
    SetDisplayed(_rcTextContainer, false);

    RegisterCommands();
    auto& room = Managers().GetRoomInfoManager();
    UpdateOwnerChangeUI();
    if (_noticeView) {
        _noticeView->Root().AddListener(Platform::PointerEventType::Click,
                                        [this](Platform::PointerEvent&) { OnNoticeClick(); });
    }
    _presenter->RoomName.Observe(this, [](KaraokeViewController& screen, const std::string& name) {
        if (screen._roomNameLabel) {
            screen._roomNameLabel->SetText(StringExtension::EmojiString(name, 100));
        }
    });
    _presenter->ShareDataEvent.Observe(this, [](KaraokeViewController& screen) { screen.ShowShareView(); });
    // A clap button hidden here can be shown again by `VipGuestAct`, which checks for the owner
    // but not for room type 3.
    if (room.IsOwner() || room.RoomType() == 3) {
        SetVisible(_clapButton, false);
    }
    // Skips a button that the layout does not have, so a missing one costs its action and not the
    // whole screen.
    const auto click = [](const std::shared_ptr<Button>& button, std::function<void()> action) {
        if (button) {
            button->SetOnClickListener([action = std::move(action)](Button&) { action(); });
        }
    };
    click(_clapButton, [this] { OnClapButton(); });
    click(_moreButton, [this] { OnMoreButton(); });
    click(_actionButton, [this] { OnActionButton(); });
    WireToolbar(view, [this] { OnRecordButton(); });
    // Subscribed before `JoinRoom` is called below, so the event cannot arrive while nobody
    // listens.
    _presenter->JoinRoomEvent.Observe(this, [](KaraokeViewController& screen) { screen.OnJoinRoom(); });
    _microphone.RegisterHandlers();
    // Binds the game buttons before the mode observer below can ask the games to refresh them.
    // That observer passes option 0, which is none of the offering options 1, 2, 3 and 21.
    _games.InitGameMode(view);
    _presenter->GameModeData.Observe(
        this, [](KaraokeViewController& screen, GameMode mode) { screen._games.RefreshGameModeUI(mode, 0); });

    // The scene is held weakly and may be gone, in which case its callbacks are left unset. Each
    // callback is tied to this screen's lifetime because it captures `this`.
    if (auto scene = Managers().Scene().lock()) {
        scene->VipGuestAct.Set(GetLifetime(), [this](int state) { VipGuestAct(state); });
        scene->EnterCompleteAct.Set(GetLifetime(), [this](int type) { OnEnterComplete(type); });
        scene->ShowSceneAct.Set(GetLifetime(), [this](int type) { ShowSceneBgView(type); });
        scene->MicphoneStateAct.Set(GetLifetime(),
                                    [this](int userId, int state) { _microphone.MicphoneStateAct(userId, state); });
    }
    if (auto* karaoke = Karaoke::Instance()) {
        if (auto layer = view.FindViewByName<View>("mainsvgaview")) {
            karaoke->SetShowSvgaView(layer->RootPointer());
        }
    }
    Log::Info("*进入场景:{}", SceneName());
    InitSceneBackgrounds();
    RefreshRecordUI(false);
    ObserveRoom();
    // Takes over the recording state as it stands now; later changes come through the microphone's
    // `showRecordState` callback.
    UpdateKaraokeRecordState(Managers().GetSongManager().RecordEnable);
    _presenter->JoinRoom();
    InitInspectorUI();
}

// The join and leave handlers are kept in members because `Destroy` must pass the same objects to
// unregister them. Both carry the room's head count, so they share one update.
void KaraokeViewController::RegisterCommands() {
    auto& commands = Managers().GetImManager().CommandManager();
    _userJoinCommand = std::make_shared<IMServerCommandActionOf<UserJoinCmdData>>(
        GetLifetime(), [this](const UserJoinCmdData& data) { UpdateUserCount(data.chat_count); });
    _userLeaveCommand = std::make_shared<IMServerCommandActionOf<UserLeaveCmdData>>(
        GetLifetime(), [this](const UserLeaveCmdData& data) { UpdateUserCount(data.chat_count); });
    commands.RegisterServerCommand(IMServerCommand::UserJoin, _userJoinCommand);
    commands.RegisterServerCommand(IMServerCommand::UserLeave, _userLeaveCommand);
    commands.RegisterServerCommand(
        IMServerCommand::GiftMessage,
        std::make_shared<IMServerCommandActionOf<GiftMessage>>(GetLifetime(), [this](const GiftMessage& data) {
            Log::Info("*收到全局礼物 {}", ToJsonString(data));
            AddNoticeMessage(data);
        }));
}

void KaraokeViewController::UpdateOwnerChangeUI() {
    auto& room = Managers().GetRoomInfoManager();
    std::string picture = "karaoke_close";
    // Inspector is tested first, so an inspector who is also an admin keeps the "karaoke_close"
    // picture. This method only hides the clap button and never shows it again.
    if (room.IsInspector()) {
        SetVisible(_clapButton, false);
    } else if (room.IsOwner() || room.IsAdmin()) {
        picture = "karaoke_more";
        SetVisible(_clapButton, false);
    }
    if (_moreButton) {
        _moreButton->SetAssetImage("GUI_" + picture);
    }
    if (_ownerIcon) {
        _ownerIcon->SetImage(room.GetRoomInfo()->owner_icon);
    }
    if (_roomNameLabel) {
        _roomNameLabel->SetText(StringExtension::EmojiString(_presenter->RoomName.Value(), 100));
    }
}

// Decides whether the record button is visible, not whether recording is on. The argument is
// ignored, so every call works the answer out afresh from the current role, singer and chat state.
void KaraokeViewController::RefreshRecordUI(bool /*isInit*/) {
    auto& room = Managers().GetRoomInfoManager();
    const bool may = room.IsOwner() || room.IsAdmin() || Managers().GetSongManager().IsCurrentSing() ||
                     Managers().GetChatManager().IsChattingUser() || room.RoomType() == 3;
    // Being an inspector overrides every reason to show the button, even room type 3.
    SetVisible(_recordButton, may && !room.IsInspector());
}

// The record button is missing from this list because `RefreshRecordUI` already hides it for
// inspectors. Room type 6 loses the share button whatever the user's role.
void KaraokeViewController::InitInspectorUI() {
    auto& room = Managers().GetRoomInfoManager();
    if (room.IsInspector()) {
        for (const auto& button : {_giftButton, _actionButton, _clapButton, _messageButton, _shareButton}) {
            SetVisible(button, false);
        }
    }
    if (room.RoomType() == 6) {
        SetVisible(_shareButton, false);
    }
}

void KaraokeViewController::UpdateKaraokeRecordState(bool enable) {
    ShowRecordState(_recordButton, enable);
}

// A message without a count leaves the label as it was; a count of 0 is shown as "0".
void KaraokeViewController::UpdateUserCount(std::optional<int> chatCount) {
    if (chatCount && _manCountLabel) {
        _manCountLabel->SetText(std::to_string(*chatCount));
    }
}

void KaraokeViewController::OpenSheet(RoomSheet sheet) {
    RoomSheetOpener::Open(sheet, *this, Managers());
}

void KaraokeViewController::ShowBottomGift() {
    OpenSheet(RoomSheet::Gift);
}

// The first matching role decides. A seated user, the owner, or anyone in room type 3 sends a
// microphone request; an owner without a seat sends it with index -1. Otherwise a super admin or a
// performer flips the current recording state, so true becomes false. For anybody else the tap
// does nothing.
void KaraokeViewController::OnRecordButton() {
    auto& room = Managers().GetRoomInfoManager();
    const int index = _microphone.SeatIndex();
    if (index != -1 || room.IsOwner() || room.RoomType() == 3) {
        _microphone.SendMicrophoneRequest(index, std::nullopt);
    } else if (room.IsSuperAdmin() || _microphone.IsSingerOrChorus()) {
        _microphone.ControlMicrophoneState(!Managers().GetSongManager().RecordEnable);
    }
}

void KaraokeViewController::OnClapButton() {
    if (_microphone.IsSingerOrChorus()) {
        ShortToast("在台上演唱时，不能鼓掌！");
        return;
    }
    // The clap is a character action named by the scene, so a scene without `like_action_group` or
    // a room without a character manager makes the tap do nothing.
    const auto& group = Managers().GetRoomInfoManager().Scene().like_action_group;
    if (auto* characters = Managers().GetCharacterManager(); characters != nullptr && group) {
        characters->DoUserAction(*group);
    }
}

void KaraokeViewController::OnActionButton() {
    if (_microphone.IsSingerOrChorus()) {
        ShortToast("在台上演唱时，不能做台下动作！");
        return;
    }
    OpenSheet(RoomSheet::ActionList);
}

// State 1 hides the clap button and leaves the games alone. State 0 shows the button, resets the
// games and turns the microphone off, unless the user is singing the current song and still needs
// it. The owner returns early, so neither games nor microphone are touched.
void KaraokeViewController::VipGuestAct(int state) {
    if (Managers().GetRoomInfoManager().IsOwner()) {
        SetVisible(_clapButton, false);
        return;
    }
    SetVisible(_clapButton, state == 0);
    if (state == 1) {
        return;
    }
    ResetSeatAndUI();
    if (!Managers().GetSongManager().IsCurrentSing()) {
        _microphone.ControlMicrophoneState(false);
    }
}

void KaraokeViewController::ResetSeatAndUI() {
    _games.ResetSeatAndUI();
}

// Runs when the presenter reports the join. The song stage is told first, then the microphone is
// turned off for everyone but the owner, except in room type 3, where it is left as it is.
void KaraokeViewController::OnJoinRoom() {
    if (_songViewController.onJoinRoom) {
        _songViewController.onJoinRoom();
    }
    auto& room = Managers().GetRoomInfoManager();
    if (!room.IsOwner() && room.RoomType() != 3) {
        _microphone.ControlMicrophoneState(false);
    }
    ShowSceneBgView(1);
    const auto record = room.GetRoomInfo();
    // The address may be absent or empty, and both mean no video. When there is one it is set to
    // loop.
    if (record->mv_url && !record->mv_url->empty()) {
        if (auto scene = Managers().Scene().lock()) {
            scene->PlayVideo(*record->mv_url, 0);
            scene->SetLoop(true);
        }
    }
    if (record->bottom_background_url && !record->bottom_background_url->empty()) {
        GetUserBg(*record->bottom_background_url);
    }
    // Clears the account-wide scene switch flag once the join has been handled.
    AccountManager::Instance().SetIsSwitchScene(false);
}

void KaraokeViewController::Resume() {
    BaseNoneArgumentsViewController::Resume();
    ResumeRoom();
}

void KaraokeViewController::Pause() {
    BaseNoneArgumentsViewController::Pause();
    PauseRoom();
}

// Observers and the frame timer stop first, so neither calls into a screen that is being taken
// apart. The commands are unregistered while the managers are still reached through the presenter,
// ahead of the base class's own teardown, and messaging is ended last.
void KaraokeViewController::Destroy() {
    StopObserving();
    _rcVideoFrames.Cancel();
    auto& commands = Managers().GetImManager().CommandManager();
    // The handlers are made while the view loads, so a screen destroyed before that has none to
    // unregister.
    if (_userJoinCommand) {
        commands.UnregisterServerCommand(IMServerCommand::UserJoin, _userJoinCommand);
    }
    if (_userLeaveCommand) {
        commands.UnregisterServerCommand(IMServerCommand::UserLeave, _userLeaveCommand);
    }
    BaseNoneArgumentsViewController::Destroy();
    EndMessaging();
}

}  // namespace Ulvane
