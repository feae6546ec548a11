/*
 * Shows a room's seats as a row of cells in a scroll view and turns taps on them into popups, chat
 * commands and presenter requests. The row has two forms: the default one, addressed by position
 * in _cells, and a private room's member row, entered through UpdateSeat and addressed through
 * _memberCells; _memberRow tells the other methods which one they face. ViewDidLoad builds the
 * default cells before it connects the manager callbacks that update them. An application for a
 * seat goes from TapGuestSeat to the presenter, back through OnChatStatus to a confirmation popup,
 * and ends in AnswerRequestChat.
 */
#include "room/screens/seats/RoomUserViewController.h"

#include "foundation/AccountManager.h"
#include "foundation/Notification.h"
#include "foundation/NotificationCenter.h"
#include "platform/base/Clock.h"
#include "platform/base/Future.h"
#include "platform/base/Log.h"
#include "room/api/ChoosenSongListRequestResonse.h"
#include "room/core/ChatManager.h"
#include "room/core/IMUserCommand.h"
#include "room/core/ImManager.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/screens/seats/AllUserSeatView.h"
#include "room/screens/seats/GuestClickView.h"
#include "room/screens/seats/InviteSeatView.h"
#include "room/screens/seats/PrivateRoomInviteViewController.h"
#include "room/screens/seats/RequestChatAnswerView.h"
#include "room/screens/seats/RequestChatView.h"
#include "room/screens/seats/SeatBarSupport.h"
#include "room/screens/seats/VIPSeatView.h"
#include "ui/AlertView.h"
#include "ui/StringExtension.h"

namespace Ulvane {

namespace {
constexpr int PrivateRoom = 3;
constexpr int LiveRoom = 4;
constexpr int SoloRoom = 6;
constexpr int NoticeLimit = 100;

// Scales the clock's reading by 1000 and drops the fraction, so 12.3456 becomes 12345.
// TapGuestSeat subtracts a stored value of this from a new one, so both must come from here.
std::int64_t NowMs() {
    return static_cast<std::int64_t>(Platform::Clock::Current().Now() * 1000);
}
}  // namespace

// The base class is initialised before the members, so the presenter gets a copy of the managers
// first and only then is the parameter moved into _managers. Moving it in the base initialiser
// would leave _managers with a moved-from value.
RoomUserViewController::RoomUserViewController(SeatManagers karaokeManagers,
                                               std::weak_ptr<OnChatUserChangeCallback> changeCallback)
    : BaseNoneArgumentsViewController(std::make_shared<RoomUserPresenter>(karaokeManagers)),
      _managers(std::move(karaokeManagers)),
      callback(std::move(changeCallback)) {
    SetContentView("layout_room_user_view_controller");
}

// The notification center is given a raw this, so the removal is repeated here for a controller
// that ends without Destroy having run.
RoomUserViewController::~RoomUserViewController() {
    NotificationCenter::Default().RemoveObserver(this);
}

bool RoomUserViewController::IsPrivateRoom() const {
    return _managers.roomInfo.RoomType() == PrivateRoom;
}

void RoomUserViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    // This must come before any cell is built: AddCell drops its cell when there is no scroll
    // view.
    seatScrollView = GetView().FindViewByName<ScrollView>("seat_scroll_view");
    const int roomType = _managers.roomInfo.RoomType();
    // A live room starts with no cells at all, so SeatCell returns null there and the default-row
    // updates have nothing to change.
    if (roomType != LiveRoom) {
        BuildDefaultCells();
    }
    SeatBarSupport::RegisterMicophoneOperate(_managers.im, GetLifetime(),
                                             [this](int index, int operate) { UpdateGuestMicophone(index, operate); });
    auto& center = NotificationCenter::Default();
    for (const auto name : {SongManager::ChoosenSongListChangeNotification, SongManager::CurrentSongChangeNotification,
                            RoomInfoManager::OwnerChangeNotification, ChorusInviteNotification,
                            RoomInfoManager::PrivateRoomNotification}) {
        center.AddObserver(this, name);
    }
    // The managers get weak pointers, so registering does not keep the controller alive.
    // shared_from_this requires that a shared_ptr already owns it, which rules out doing this in
    // the constructor.
    const auto self = std::static_pointer_cast<RoomUserViewController>(shared_from_this());
    _managers.chat.SetCallback(std::weak_ptr<ChatManagerCallback>(self));
    if (_managers.rtc != nullptr && roomType != LiveRoom) {
        _managers.rtc->SetAudioVolumeCallback(std::weak_ptr<RtcManager::AudioVolumeCallback>(self));
    }
    // Asked for after SetCallback, so that the callback is in place when seats are reported.
    _managers.chat.GetUserChatList(false);
    _presenter->chatStatus.Observe(
        this, [](RoomUserViewController& bar, const std::optional<ChatStatusResponseBody>& status) {
            bar.OnChatStatus(status);
        });
    ChooseAutoSong();
}

// Closes the guest popup first, then cuts the notification and chat callbacks so that they do not
// reach a row being taken down. The cells go before the base class's Destroy, because ClearCells
// still removes them from seatScrollView.
void RoomUserViewController::Destroy() {
    if (const auto popup = _guestPopup.lock()) {
        popup->Destroy();
    }
    NotificationCenter::Default().RemoveObserver(this);
    _managers.chat.SetCallback({});
    ClearCells();
    BaseNoneArgumentsViewController::Destroy();
}

// ---- cells

void RoomUserViewController::AddCell(const std::shared_ptr<View>& cell, std::function<void()> tap) {
    // Without a scroll view the cell is neither shown nor stored. AddSeatCell still returns it, so
    // callers can go on configuring it without a null check.
    if (!seatScrollView) {
        return;
    }
    seatScrollView->AddSubView(cell);
    _cells.push_back(cell);
    _cellTaps.push_back(
        cell->Root().AddListener(Platform::PointerEventType::Click, [tap = std::move(tap)](Platform::PointerEvent&) {
            // The tap is copied before it runs, because an action that rebuilds the row clears
            // _cellTaps and could destroy the closure being executed. An empty function, as the
            // chorus cell has, does nothing.
            if (const auto action = tap) {
                action();
            }
        }));
}

std::shared_ptr<VIPSeatView> RoomUserViewController::AddSeatCell(std::function<void()> tap) {
    auto cell = std::make_shared<VIPSeatView>();
    AddCell(cell, std::move(tap));
    return cell;
}

// Empties the row from the last cell to the first, stopping each seat's frame animation before the
// cell is removed and destroyed. The three lists are cleared together, as _cellTaps and
// _memberCells refer to the same cells; _memberRow is left as it is.
void RoomUserViewController::ClearCells() {
    for (auto cell = _cells.rbegin(); cell != _cells.rend(); ++cell) {
        if (auto* seat = dynamic_cast<VIPSeatView*>(cell->get())) {
            seat->ClearImageFrameAni();
        }
        if (seatScrollView) {
            seatScrollView->RemoveSubView(**cell);
        }
        (*cell)->Destroy();
    }
    _cells.clear();
    _cellTaps.clear();
    _memberCells.clear();
}

// The order of the AddCell calls is the index layout that SeatCell, ShowHostSeat and ShowSong
// count on: host at 0, guests from 1 to SeatCount, then singer, chorus and the all-users cell.
// Adding or moving a cell means changing those methods too.
void RoomUserViewController::BuildDefaultCells() {
    auto host = AddSeatCell([this] { TapHostSeat(); });
    host->ShowNameBar("主持", true);
    host->ChangeMicophoneState(0);
    SetShown(host->SvgaView.get(), false);
    ShowHostSeat();
    for (int index = 0; index < ChatManager::SeatCount; ++index) {
        auto guest = AddSeatCell([this, index] { TapGuestSeat(index); });
        guest->ShowNameBar("", false);
        guest->ShowAddUser();
        guest->ResetMicophoneState();
        SetShown(guest->SvgaView.get(), false);
    }
    auto singer = AddSeatCell([this] { TapSingerSeat(); });
    singer->ShowNameBar("演唱", true);
    singer->ResetMicophoneState();
    SetShown(singer->SvgaView.get(), false);
    auto chorus = AddSeatCell({});
    chorus->ShowNameBar("演唱", true);
    chorus->ResetMicophoneState();
    SetShown(chorus->SvgaView.get(), false);
    // The chorus cell keeps its place in _cells while hidden, so positions do not depend on
    // whether a song has a chorus singer; ShowSong shows it when needed.
    SetShown(chorus.get(), false);
    AddCell(std::make_shared<AllUserSeatView>(), [this] { TapAllUsers(); });

    const auto& song = _managers.songs.CurrentSong();
    ShowSong(song);
    if (song && song->chrous_user) {
        SeatBarSupport::ShowToast(StringExtension::EmojiString(song->chrous_user->name, NoticeLimit));
    }
}

// Maps a seat index to its cell, or to null if there is none. In the member row the index is
// looked up in _memberCells, so a member whose cell has not been added yet yields null.
VIPSeatView* RoomUserViewController::SeatCell(int index) const {
    if (_memberRow) {
        for (const auto& [position, cell] : _memberCells) {
            if (position == index) {
                return cell.get();
            }
        }
        return nullptr;
    }
    // The host is seat -1 and sits in cell 0, so guest seat 2 is cell 3. For an index below -1 the
    // cast wraps to a huge value, but the range check below rejects the index before that value is
    // used.
    const auto cell = static_cast<std::size_t>(index + 1);
    if (index < -1 || index >= ChatManager::SeatCount || cell + 1 >= _cells.size()) {
        return nullptr;
    }
    return dynamic_cast<VIPSeatView*>(_cells[cell].get());
}

// ---- host, singer and chorus seats

void RoomUserViewController::ShowHostSeat() {
    // The first cell is the host only in the default row; in a member row it would be a member, so
    // that row is left alone.
    auto* host = _cells.empty() ? nullptr : dynamic_cast<VIPSeatView*>(_cells.front().get());
    if (host == nullptr || _memberRow) {
        return;
    }
    const auto room = _managers.roomInfo.GetRoomInfo();
    // With the owner away the seat shows the proxy's icon, and the owner's frame and microphone
    // mark are taken off.
    if (room->owner_online) {
        host->ShowIcon(room->owner_icon);
        host->PlayImageFrame(room->avatar_frame_name.value_or(""));
    } else {
        host->ShowIcon(room->proxy_owner_icon);
        host->ClearImageFrameAni();
        host->ChangeMicophoneState(0);
    }
}

void RoomUserViewController::RefreshHostSeat() {
    _managers.chat.GetUserChatList(false);
    Platform::Log::Info("刷新主持1 {}", ToJsonString(*_managers.roomInfo.GetRoomInfo()));
    ShowHostSeat();
}

void RoomUserViewController::ShowSong(const std::optional<ChoosenSongItem>& song) {
    // A complete default row has four cells besides the guests. If SeatCount were 2, it would hold
    // 6 cells, with the singer at 3 and the chorus at 4. A shorter row means it has not been built
    // or has been cleared.
    if (_memberRow || _cells.size() < ChatManager::SeatCount + 4) {
        return;
    }
    auto* singer = dynamic_cast<VIPSeatView*>(_cells[ChatManager::SeatCount + 1].get());
    auto* chorus = dynamic_cast<VIPSeatView*>(_cells[ChatManager::SeatCount + 2].get());
    if (singer == nullptr || chorus == nullptr || !singer->IconImageView) {
        return;
    }
    // Only the singer's icon turns transparent, so the cell and its name bar keep their place in
    // the row. The alpha has to be set back to 1 for the next song.
    if (!song) {
        singer->IconImageView->SetAlpha(0);
        SetShown(chorus, false);
        return;
    }
    singer->IconImageView->SetAlpha(1);
    singer->ShowIcon(song->user.icon);
    if (song->chrous_user) {
        SetShown(chorus, true);
        chorus->ShowIcon(song->chrous_user->icon);
        chorus->ChangeMicophoneState(1);
    } else {
        SetShown(chorus, false);
    }
}

// ---- guest seats

void RoomUserViewController::OnChatStateChanged(ChatManager& /*manager*/, const ChatSeat& seat, int index) {
    // The main screen is told of every change, even those that the checks below then keep out of
    // the row.
    if (const auto main = callback.lock()) {
        main->ChatUserChange();
    }
    // The member row of a private room belongs to the members: seat lists leave it alone.
    if (_memberRow) {
        return;
    }
    VIPSeatView* cell = nullptr;
    if (_managers.roomInfo.RoomType() == LiveRoom) {
        if (index < 0 || index > 2 || static_cast<std::size_t>(index) >= _cells.size()) {
            return;
        }
        cell = dynamic_cast<VIPSeatView*>(_cells[static_cast<std::size_t>(index)].get());
        if (cell == nullptr) {
            return;
        }
        if (seat.ChattingUser) {
            cell->ShowIcon(seat.ChattingUser->Icon);
            cell->ChangeMicophoneState(seat.ChattingUser->microphone_state.value_or(0));
        } else {
            cell->ShowAddUser();
            cell->ResetMicophoneState();
        }
        return;
    }
    cell = SeatCell(index);
    // SeatCell would accept -1 and return the host's cell, which seat changes must not overwrite.
    if (cell == nullptr || index < 0) {
        return;
    }
    // An emptied seat gives back everything its last user may have set: user id, shift, pair
    // picture, frame, microphone and name. Leaving out the reset of left would keep the next empty
    // seat out of line.
    if (!seat.ChattingUser) {
        cell->userId = 0;
        cell->Root().SetStyle({.left = Platform::Length::Px(0)});
        SetShown(cell->SvgaView.get(), false);
        cell->ShowAddUser();
        cell->ClearImageFrameAni();
        cell->ResetMicophoneState();
        cell->ShowNameBar("", false);
        return;
    }
    const auto& user = *seat.ChattingUser;
    const int microphone = user.microphone_state.value_or(0);
    cell->userId = user.Id;
    cell->ShowIcon(user.Icon);
    cell->ChangeMicophoneState(microphone);
    if (const auto scene = _managers.scene.lock()) {
        scene->MicphoneStateAct.Call(user.Id, microphone);
    }
    cell->ShowNameBar("", false);
    const int offset = user.offset_position.value_or(0);
    cell->PlayImageFrame(user.avatar_frame_name.value_or(""));
    // Only a negative offset brings up the pair pictures. An offset of -20 moves the cell 20
    // pixels left and shows SvgaView; 15 moves it right with the view hidden; a missing offset
    // counts as 0 and does the same without a shift.
    if (offset < 0) {
        if (cell->SvgaView) {
            cell->SvgaView->Root().SetStyle({.backgroundImage = SeatBarSupport::CpPictureAddress(user.cp_grade)});
        }
        if (cell->CpGradeView) {
            cell->CpGradeView->Root().SetStyle({.backgroundImage = SeatBarSupport::CpGradeAddress(user.cp_grade)});
        }
        SetShown(cell->SvgaView.get(), true);
    } else {
        SetShown(cell->SvgaView.get(), false);
    }
    cell->Root().SetStyle({.left = Platform::Length::Px(static_cast<float>(offset))});
}

// Changes both the cell and the chat manager's seat. SetMiconphoneState alone touches only the
// cell and ignores an index that has no cell.
void RoomUserViewController::UpdateGuestMicophone(int index, int operate) {
    SetMiconphoneState(index, operate);
    _managers.chat.SetSeatMiconphone(index, static_cast<MiconphoneState>(operate));
}

void RoomUserViewController::SetMiconphoneState(int index, int state) {
    if (auto* cell = SeatCell(index)) {
        cell->ChangeMicophoneState(state);
    }
}

// ---- taps

void RoomUserViewController::ShowGuestPopup(int index, GuestClickState state, std::shared_ptr<const ChatSeat> seat) {
    // Only _guestPopup is kept here, for Destroy to close the popup. The microphone callback
    // passed on changes just the cell, as KeepMicrophone is given the chat manager itself.
    _guestPopup = GuestClickView::Open(
        index, std::move(seat), state, _managers, _presenter,
        GuestClickView::KeepMicrophone(_managers.chat, GetLifetime(),
                                       [this](int at, int value) { SetMiconphoneState(at, value); }));
}

void RoomUserViewController::TapHostSeat() {
    SeatBarSupport::TapHostSeat(_managers.roomInfo,
                                [this](GuestClickState state, std::shared_ptr<const ChatSeat> seat) {
                                    ShowGuestPopup(SeatBarSupport::HostIndex, state, std::move(seat));
                                });
}

// The checks run from seat to user: a pending invitation stops the owner, a taken seat opens its
// popup for anyone, and an empty seat lets the owner invite. Only a user who is not the owner gets
// as far as applying.
void RoomUserViewController::TapGuestSeat(int index) {
    auto seat = _managers.chat.GetSeat(index);
    if (!seat) {
        return;
    }
    const bool owner = _managers.roomInfo.IsOwner();
    if (owner && seat->State == ChatState::Inviting) {
        SeatBarSupport::ShowToast("当前贵宾席邀请中，请不要重复邀请!");
        return;
    }
    if (seat->ChattingUser) {
        ShowGuestPopup(index, SeatBarSupport::GuestSeatState(_managers.roomInfo, *seat), seat);
        return;
    }
    if (owner) {
        if (const auto main = callback.lock()) {
            main->ShowUserPicker(SeatUserPicker::VIPSeatInvite, index, std::nullopt);
        }
        return;
    }
    // An application for the empty seat.
    auto& chat = _managers.chat;
    // A user who already has a seat is turned away without a message.
    if (chat.GetSeatIndex(SeatBarSupport::OwnId()) != -1) {
        return;
    }
    if (chat.inRequest) {
        SeatBarSupport::ShowToast("您的上麦申请已提交，请勿重复操作");
        return;
    }
    // A device clock may start near 0: the first application is never held back.
    if (chat.lastChatRequestTime != 0 && NowMs() - chat.lastChatRequestTime < ApplyIntervalMs) {
        SeatBarSupport::ShowToast("三分钟之内只能申请一次上麦");
        return;
    }
    // OnChatStatus takes the seat from requestIndex, so it must be set before the request goes
    // out. Neither inRequest nor the time is touched yet; they change only once the user confirms.
    requestIndex = index;
    _presenter->RequestChatStatus();
}

// Runs for each posted value, including the empty one posted at its own end, which returns at the
// first check.
void RoomUserViewController::OnChatStatus(const std::optional<ChatStatusResponseBody>& status) {
    if (!status) {
        return;
    }
    if (status->is_chat) {
        const auto shown = requestChatView.lock();
        // A tap outside closes the popup without an answer, so requestChatView may still point to
        // it. IsShowing tells such a closed popup from an open one, which is not doubled.
        if (!shown || !shown->IsShowing()) {
            // The callback captures this and is therefore bound to the controller's lifetime.
            auto popup = RequestChatView::Create(
                requestIndex, GetLifetime().Bind([this](int index, bool apply) { AnswerRequestChat(index, apply); }));
            requestChatView = popup;
            popup->Show();
        }
    } else {
        SeatBarSupport::ShowToast(status->message.value_or(""));
    }
    // Every answer is used once, so an equal later answer is seen again.
    _presenter->chatStatus.Post(std::nullopt);
}

// Reached only through a button of the popup. Declining changes no chat state, so the user may
// apply again at once.
void RoomUserViewController::AnswerRequestChat(int index, bool apply) {
    requestChatView.reset();
    if (!apply) {
        return;
    }
    auto& chat = _managers.chat;
    auto& room = _managers.roomInfo;
    // Both marks are set before anything is sent; TapGuestSeat reads them to hold back a second
    // application.
    chat.inRequest = true;
    chat.lastChatRequestTime = NowMs();
    const auto info = room.GetRoomInfo();
    // The application goes to the owner if online, otherwise to the proxy owner, whose id may be 0
    // when there is nobody to ask.
    const int receiver = room.IsOwnerOnline() ? room.OwnerId() : info->proxy_owner_id;
    IMUserChatRequestAskData data{.seatIndex = index,
                                  .character = _managers.OwnCharacter(),
                                  .microphone_state = _managers.songs.RecordEnable ? 1 : 0,
                                  .cp_id = info->cp_info_id,
                                  .cp_icon = info->cp_info_icon,
                                  .cp_sex = info->cp_info_sex,
                                  .cp_grade = info->cp_grade,
                                  .avatar_frame_name = info->user_avatar_frame_name};
    // With no receiver, or with a virtual host, nobody can answer, so the application is accepted
    // on this device: responseApply is called with true and the chat is started directly. A
    // missing account gives an empty name and icon.
    if (receiver == 0 || room.IsVirtualHost()) {
        const auto account = AccountManager::Instance().GetAccount();
        const IMUserProfile profile{.name = account ? account->UserName : "",
                                    .icon = account ? account->UserImage : ""};
        chat.responseApply(data, SeatBarSupport::OwnId(), profile, true);
        chat.OnReceiveChatStart(index, data.character, data.microphone_state, info->cp_info_id, info->cp_info_icon,
                                info->cp_info_sex, info->cp_grade, info->user_avatar_frame_name.value_or(""));
    } else {
        _managers.im.SendGroupCommand(IMUserCommand::ChatRequestAsk, receiver, data);
    }
    SeatBarSupport::ShowToast("您已申请上麦!");
}

void RoomUserViewController::TapSingerSeat() {
    if (const auto& song = _managers.songs.CurrentSong()) {
        SeatBarSupport::ShowToast(StringExtension::EmojiString(song->user.name, NoticeLimit));
    }
}

void RoomUserViewController::TapAllUsers() {
    Platform::Log::Info("用户打开全部");
    if (const auto main = callback.lock()) {
        main->ShowUserPicker(SeatUserPicker::AllUser, -1, std::nullopt);
    }
}

// ---- invitations and applications

void RoomUserViewController::OnReceiveInviteAsk(ChatManager& /*manager*/, int /*seatIndex*/, InviteAnswer answer) {
    SeatBarSupport::AskInvitation(inviteAlertView, std::move(answer), _managers.OwnCharacter());
}

void RoomUserViewController::OnReceiveRequestAsk(ChatManager& /*manager*/, int seatIndex, int senderId,
                                                 const std::string& name, const std::string& icon,
                                                 RequestAnswer answer) {
    RequestChatAnswerView::Create(seatIndex, senderId, name, icon, [answer = std::move(answer)](int, bool apply) {
        // The answer is copied before the call, so it stays valid even if the popup releases this
        // closure meanwhile; an empty one is skipped.
        if (const auto reply = answer) {
            reply(apply);
        }
    })->Show();
}

// ---- speakers

void RoomUserViewController::OnAudioVolume(const std::vector<Platform::AudioVolumeInfo>& speakers, int totalVolume) {
    if (_managers.roomInfo.RoomType() == LiveRoom) {
        return;
    }
    if (_memberRow) {
        const int own = SeatBarSupport::OwnId();
        for (const auto& speaker : speakers) {
            // A uid of 0 stands for the own user and is replaced by the own id. If that is 0 as
            // well, the id check below keeps it from matching a member without an id.
            const int id = speaker.uid == 0 ? own : static_cast<int>(speaker.uid);
            for (std::size_t position = 0; position < userList.size(); ++position) {
                if (id != 0 && userList[position].userId == id) {
                    if (auto* cell = SeatCell(static_cast<int>(position))) {
                        // Negative volumes are raised to 0 before the cast; with a 32-bit
                        // unsigned, -1 would otherwise become 4294967295.
                        cell->UpdateVolumeEffect(static_cast<unsigned>(std::max(speaker.volume, 0)), totalVolume);
                    }
                }
            }
        }
        return;
    }
    for (const auto& speaker : SeatBarSupport::SpeakerSeats(speakers, _managers.roomInfo, _managers.chat)) {
        if (auto* cell = SeatCell(speaker.index)) {
            cell->UpdateVolumeEffect(speaker.volume, totalVolume);
        }
    }
}

// ---- notifications

void RoomUserViewController::OnNotification(const Notification& notification) {
    const int roomType = _managers.roomInfo.RoomType();
    // Private and live rooms have no singer and chorus seats to fill, so song notifications are
    // ignored there.
    const bool songSeats = roomType != PrivateRoom && roomType != LiveRoom;
    if (notification.Name == SongManager::CurrentSongChangeNotification) {
        if (songSeats) {
            // A notification without a song is not an error: it means that none is playing, and
            // ShowSong then clears both seats.
            const auto* song = notification.Data<ChoosenSongItem>();
            ShowSong(song != nullptr ? std::optional(*song) : std::nullopt);
        }
    } else if (notification.Name == SongManager::ChoosenSongListChangeNotification) {
        const auto* list = notification.Data<ChoosenSongListRequestResonse>();
        // Only an emptied list matters here; a list with songs left changes nothing, as the
        // current song has its own notification.
        if (songSeats && list != nullptr && list->total == 0) {
            ShowSong(std::nullopt);
        }
    } else if (notification.Name == RoomInfoManager::OwnerChangeNotification) {
        if (roomType != PrivateRoom) {
            RefreshHostSeat();
        }
    } else if (notification.Name == ChorusInviteNotification) {
        if (const auto* item = notification.Data<ChoosenSongItem>()) {
            if (const auto main = callback.lock()) {
                main->ShowUserPicker(SeatUserPicker::ChorusInvite, -1, *item);
            }
        }
    } else if (notification.Name == RoomInfoManager::PrivateRoomNotification) {
        auto members = SeatBarSupport::PrivateRoomMembers(notification);
        // If no members can be read from the notification, the row and userList stay as they were.
        if (!members) {
            return;
        }
        userList = std::move(*members);
        UpdateSeat();
    }
}

// ---- the private room's members

void RoomUserViewController::UpdateSeat() {
    ClearCells();
    _memberRow = true;
    _memberRebuild.Start(
        *this, [this] { return userList; },
        [this](int position, const VisibleUser& member) { PrivateRoomAddFriend(position, member); },
        [this] { AddCell(std::make_shared<InviteSeatView>(), [this] { AddInviteSeatRequest(); }); });
}

void RoomUserViewController::PrivateRoomAddFriend(int index, const VisibleUser& user) {
    // The tap keeps its own copy of the member, so it does not depend on userList, which the next
    // notification replaces.
    auto cell = AddSeatCell([this, index, user] { ShowPrivateMemberPopup(index, user); });
    cell->userId = user.userId;
    cell->ShowNameBar(StringExtension::SubString(user.userName, 2), false);
    cell->ShowIcon(user.icon);
    cell->PlayImageFrame(user.avatar_frame_name.value_or(""));
    cell->ChangeMicophoneState(user.microphoneState);
    SetShown(cell->SvgaView.get(), false);
    // Stored with its index because SeatCell finds member cells by that pair and not by their
    // place in _cells.
    _memberCells.emplace_back(index, cell);
    // Seated before the hook runs, so that a broadcast of the own seat names the new index.
    if (const auto seat = _managers.chat.GetSeat(index)) {
        seat->SetChatting(SeatBarSupport::MemberChatUser(user));
    }
    if (const auto scene = _managers.scene.lock()) {
        scene->MicphoneStateAct.Call(user.userId, user.microphoneState);
    }
}

// Opens the popup for another member; a tap on the own cell does nothing.
void RoomUserViewController::ShowPrivateMemberPopup(int index, const VisibleUser& user) {
    if (user.userId == SeatBarSupport::OwnId()) {
        return;
    }
    std::shared_ptr<const ChatSeat> seat = _managers.chat.GetSeat(index);
    // The chat manager's seat is used only if this very member sits in it. An empty seat or one
    // held by someone else would show the wrong user, so a seat is then made from the member's
    // data.
    if (!seat || !seat->ChattingUser || seat->ChattingUser->Id != user.userId) {
        seat = SeatBarSupport::MemberSeat(user);
    }
    const std::weak_ptr<RoomUserPresenter> presenter = _presenter;
    GuestClickView::FollowCallback follow = [presenter](int userId, Button& button) {
        if (const auto shared = presenter.lock()) {
            shared->FillFollowState(userId, std::static_pointer_cast<Button>(button.shared_from_this()));
        }
    };
    const bool owner = _managers.roomInfo.IsOwner();
    // The second argument has two meanings. For a visitor, or at index -1, it is the id of the
    // user to follow; for the owner at a seat it is the new microphone state, which goes to the
    // chat manager and then to the cell.
    GuestClickView::OperateCallback operate = GetLifetime().Bind([this, presenter, owner](int at, int value) {
        if (!owner || at == -1) {
            if (const auto shared = presenter.lock()) {
                shared->FollowUser(value);
            }
            return;
        }
        _managers.chat.SetSeatMiconphone(at, static_cast<MiconphoneState>(value));
        SetMiconphoneState(at, value);
    });
    auto popup =
        GuestClickView::Create(index, std::move(seat), owner ? GuestClickState::IsOwner : GuestClickState::Visitor,
                               _managers, std::move(follow), std::move(operate));
    _guestPopup = popup;
    popup->Show();
}

void RoomUserViewController::AddInviteSeatRequest() {
    // The callback captures nothing, so showing the invitation does not depend on this controller.
    // It is not called if the request fails.
    _presenter->RequestInvitation(
        [](const std::string& message) { PrivateRoomInviteViewController::Create(message)->Show(); });
}

void RoomUserViewController::ChooseAutoSong() {
    const int roomType = _managers.roomInfo.RoomType();
    const int songId = _managers.roomInfo.SongId();
    Platform::Log::Info("自动点歌 房间类型: {}", roomType);
    Platform::Log::Info("自动点歌 歌曲id: {}", songId);
    // Only a solo room that was opened with a song queues one by itself; a song id of 0 means that
    // there is none.
    if (roomType == SoloRoom && songId != 0) {
        Platform::Log::Info("开始点歌1");
        _presenter->ChooseSong(songId);
    }
}

}  // namespace Ulvane
