/*
 * Keeps the live room's strip of cells in step with the room's seats and turns taps into popups,
 * pickers and requests. It works in two ways: seat changes from the chat manager create, fill and
 * free cells one by one, until a private room notification rebuilds the strip from the member
 * list, after which seat changes leave the cells alone. The list _cells holds the whole strip in
 * display order, while _seatCells ties some of the same cells to seat indexes, so a removal must
 * touch both. ViewDidLoad connects the callbacks and observers, and Destroy disconnects them
 * before it drops the cells.
 */
#include "live/LiveRoomUserViewController.h"

#include "live/LivebroadcastVideoManager.h"

#include "foundation/Notification.h"
#include "foundation/NotificationCenter.h"
#include "platform/base/Future.h"
#include "platform/base/Log.h"
#include "room/api/OnlinePlayerCountRequest.h"
#include "room/core/ChatManager.h"
#include "room/core/ILiveEngine.h"
#include "room/core/ImManager.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/screens/KaraokeSeatManagers.h"
#include "room/screens/RoomSheetOpener.h"
#include "room/screens/seats/GuestClickView.h"
#include "room/screens/seats/InviteSeatView.h"
#include "room/screens/seats/PrivateRoomInviteViewController.h"
#include "room/screens/seats/SeatBarSupport.h"
#include "room/screens/seats/VIPSeatView.h"
#include "ui/AlertView.h"
#include "ui/StringExtension.h"

#include <algorithm>

namespace Ulvane {
namespace {

constexpr int LiveRoom = 4;
constexpr int NameLimit = 5;        // characters of a seated user's name
constexpr int MemberNameLimit = 2;  // characters of a member's name in a private room

}  // namespace

LiveRoomUserViewController::LiveRoomUserViewController(KaraokeManagers& karaokeManagers,
                                                       std::weak_ptr<OnChatUserChangeCallback> callback)
    : LiveRoomUserViewController(KaraokeSeatManagers(karaokeManagers), std::move(callback)) {
    // Set by this constructor alone; when the other one is used directly, ShowPickerFor goes
    // straight to the callback.
    _bundle = &karaokeManagers;
}

// The base class is initialised first, so the presenter gets its copy of the managers before
// _managers takes them by move.
LiveRoomUserViewController::LiveRoomUserViewController(SeatManagers karaokeManagers,
                                                       std::weak_ptr<OnChatUserChangeCallback> callback)
    : BaseNoneArgumentsViewController(std::make_shared<RoomUserPresenter>(karaokeManagers)),
      _managers(std::move(karaokeManagers)),
      _callback(std::move(callback)) {
    SetContentView(std::string(Layout), "Live");
}

LiveRoomUserViewController::~LiveRoomUserViewController() {
    // Repeated here for a controller that ends without Destroy, since the notification centre was
    // given a bare this.
    NotificationCenter::Default().RemoveObserver(this);
}

void LiveRoomUserViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    _seatScrollView = GetView().FindViewByName<ScrollView>("seat_scroll_view");
    SeatBarSupport::RegisterMicophoneOperateFrom(
        _managers.im, GetLifetime(), [this](int senderId, int index, int operate) {
            // The state is recorded on the seat, so only the owner or the seated user may set it.
            if (!IsFromOwnerOrOccupant(senderId, index)) {
                Platform::Log::Warning("room/micophone/operate from {} for seat {} ignored", senderId, index);
                return;
            }
            UpdateGuestMicophone(index, operate);
        });
    auto& center = NotificationCenter::Default();
    for (const auto name : {SongManager::ChoosenSongListChangeNotification, SongManager::CurrentSongChangeNotification,
                            RoomInfoManager::OwnerChangeNotification, RoomInfoManager::PrivateRoomNotification,
                            RoomInfoManager::UpdateRoomUserCount, ChorusInviteNotification}) {
        center.AddObserver(this, name);
    }
    // Needs a shared pointer to own the controller already, which is why the callbacks are set
    // here and not in the constructor.
    const auto self = std::static_pointer_cast<LiveRoomUserViewController>(shared_from_this());
    const std::weak_ptr<RtcManager::AudioVolumeCallback> volumes = self;
    // In a live room the speaker volumes come from the live engine. When there is none, the
    // callback stays unset and the rtc manager is not tried instead.
    if (_managers.roomInfo.RoomType() == LiveRoom) {
        if (auto* live = ILiveEngine::Current()) {
            live->SetAudioVolumeCallback(volumes);
        }
    } else if (_managers.rtc != nullptr) {
        _managers.rtc->SetAudioVolumeCallback(volumes);
    }
    // The callback is set before the seat list is asked for, so that the seats reported in answer
    // reach this strip.
    _managers.chat.SetCallback(std::weak_ptr<ChatManagerCallback>(self));
    _managers.chat.GetUserChatList(false);
}

void LiveRoomUserViewController::Destroy() {
    if (const auto popup = _guestPopup.lock()) {
        popup->Destroy();
    }
    BaseNoneArgumentsViewController::Destroy();
    NotificationCenter::Default().RemoveObserver(this);
    // Taken off before the cells go, so that no seat change can build a new cell in a strip that
    // is being torn down.
    _managers.chat.SetCallback({});
    ClearCells();
}

bool LiveRoomUserViewController::IsFromOwnerOrOccupant(int senderId, int index) const {
    // Refused first, because 0 could otherwise match an owner id or a user id that is not filled
    // in.
    if (senderId == 0) {
        return false;
    }
    if (senderId == _managers.roomInfo.OwnerId()) {
        return true;
    }
    // On a free seat nobody but the owner passes.
    const auto seat = _managers.chat.GetSeat(index);
    return seat && seat->ChattingUser && seat->ChattingUser->Id == senderId;
}

// ---- cells

void LiveRoomUserViewController::AddCell(const std::shared_ptr<View>& cell, std::function<void()> tap,
                                         std::size_t position) {
    if (!_seatScrollView) {
        return;
    }
    _seatScrollView->AddSubView(cell);
    // Appended last; moved back to its place in the strip.
    position = std::min(position, _cells.size());
    // The same number serves as the index in _cells and among the parent's children, so the
    // strip's parent must hold these cells alone and in this order.
    if (position < _cells.size()) {
        if (auto* parent = cell->Root().Parent()) {
            parent->Insert(position, cell->RootPointer());
        }
    }
    _cells.insert(_cells.begin() + static_cast<std::ptrdiff_t>(position), cell);
    cell->Root().AddListener(Platform::PointerEventType::Click, [tap = std::move(tap)](Platform::PointerEvent&) {
        // Runs a copy, because the action may remove its own cell, and with it the listener that
        // holds the original.
        if (const auto action = tap) {
            action();
        }
    });
}

void LiveRoomUserViewController::ClearCells() {
    for (auto cell = _cells.rbegin(); cell != _cells.rend(); ++cell) {
        if (_seatScrollView) {
            _seatScrollView->RemoveSubView(**cell);
        }
        (*cell)->Destroy();
    }
    // Both lists are emptied together; an entry left in _seatCells would let SeatCell return a
    // destroyed cell.
    _cells.clear();
    _seatCells.clear();
}

// Gives null when the seat has no cell. The pointer is valid until the cell is removed, so don't
// keep it.
VIPSeatView* LiveRoomUserViewController::SeatCell(int index) const {
    const auto found = std::find_if(_seatCells.begin(), _seatCells.end(),
                                    [index](const SeatCellEntry& entry) { return entry.index == index; });
    return found != _seatCells.end() ? found->cell.get() : nullptr;
}

VIPSeatView& LiveRoomUserViewController::GetSeatView(int index) {
    if (auto* cell = SeatCell(index)) {
        return *cell;
    }
    // Seats come in any order: each cell goes before the first cell of a higher seat.
    const auto next = std::find_if(_seatCells.begin(), _seatCells.end(),
                                   [index](const SeatCellEntry& entry) { return entry.index > index; });
    // With cells for seats 0 and 2, a call for seat 1 finds seat 2's entry, gets position 1 and
    // lands between them. With no higher seat the cell goes to the end. This holds as long as
    // _seatCells is sorted by index.
    std::size_t position = _cells.size();
    if (next != _seatCells.end()) {
        position = static_cast<std::size_t>(
            std::find(_cells.begin(), _cells.end(), std::static_pointer_cast<View>(next->cell)) - _cells.begin());
    }
    auto cell = std::make_shared<VIPSeatView>(true);
    // The position is worked out before this insert, since next may be invalid after it.
    _seatCells.insert(next, SeatCellEntry{.index = index, .cell = cell});
    AddCell(
        cell,
        [this, index] {
            Platform::Log::Info("点击贵宾位1");
            InviteUser(index);
        },
        position);
    return *cell;
}

void LiveRoomUserViewController::InviteVipSeat(int index) {
    auto& cell = GetSeatView(index);
    // Zero marks the cell as free. OnChatStateChanged tests it, so a second report of the same
    // free seat deletes no song.
    cell.userId = 0;
    if (cell.userNameLabel) {
        cell.userNameLabel->SetText("邀请上麦");
    }
    cell.ShowAddUser();
    cell.ResetMicophoneState();
}

// ---- seats

void LiveRoomUserViewController::OnChatStateChanged(ChatManager& /*manager*/, const ChatSeat& seat, int index) {
    // The main screen hears of each change, in a private room too, so this stands before the check
    // below.
    if (const auto main = _callback.lock()) {
        main->ChatUserChange();
    }
    // A private room's strip belongs to its members: seat lists leave it alone.
    if (_memberRow) {
        return;
    }
    if (!seat.ChattingUser) {
        if (index >= liveMaxMicrophone) {
            // A seat beyond the invite cells keeps no cell once free, so no stale occupant shows.
            const auto found = std::find_if(_seatCells.begin(), _seatCells.end(),
                                            [index](const SeatCellEntry& entry) { return entry.index == index; });
            if (found != _seatCells.end()) {
                // This copy keeps the cell alive after both lists have dropped it, until Destroy
                // has run.
                const auto cell = found->cell;
                _seatCells.erase(found);
                std::erase(_cells, std::static_pointer_cast<View>(cell));
                if (_seatScrollView) {
                    _seatScrollView->RemoveSubView(*cell);
                }
                cell->Destroy();
            }
            return;
        }
        // The cell still holds the id of the user who left, and the seat no longer does. The
        // comparison with the current song's user must therefore come before InviteVipSeat, which
        // sets that id to 0.
        const auto* cell = SeatCell(index);
        const auto& song = _managers.songs.CurrentSong();
        if (song && cell != nullptr && cell->userId != 0 && cell->userId == song->user.id) {
            // The task gets its own copy of the song, because the current song may be another one
            // by the time the deletion runs. A failure is just logged, as the seat is free either
            // way.
            MainScope([&songs = _managers.songs, song = *song]() -> Task<> {
                try {
                    co_await songs.DeleteSong(song);
                } catch (const std::exception& error) {
                    Platform::Log::Warning("the freed guest's song was not deleted: {}", error.what());
                }
            });
        }
        InviteVipSeat(index);
        return;
    }
    const auto& user = *seat.ChattingUser;
    // Creates the cell on first use, so an occupied seat beyond the invite cells gets one too.
    auto& cell = GetSeatView(index);
    cell.userId = user.Id;
    if (cell.userNameLabel) {
        cell.userNameLabel->SetText(StringExtension::EmojiString(user.Name, NameLimit));
    }
    cell.ShowIcon(user.Icon);
    // A user without a microphone state is shown as state 0.
    cell.ChangeMicophoneState(user.microphone_state.value_or(0));
}

void LiveRoomUserViewController::UpdateGuestMicophone(int index, int operate) {
    // The index can come from another user's message, so it is checked before it reaches the chat
    // manager.
    if (index < 0 || index >= ChatManager::SeatCount) {
        return;
    }
    _managers.chat.SetSeatMiconphone(index, static_cast<MiconphoneState>(operate));
    // A seat without a cell still has its state recorded above; there is just nothing to redraw.
    if (auto* cell = SeatCell(index)) {
        cell->ChangeMicophoneState(operate);
    }
}

// ---- taps

void LiveRoomUserViewController::ShowGuestPopup(int index, GuestClickState state,
                                                std::shared_ptr<const ChatSeat> seat) {
    // Held weakly, because the popup's callbacks may run after this controller and its presenter
    // are gone; they then do nothing.
    const std::weak_ptr<RoomUserPresenter> presenter = _presenter;
    // The owner's operation: a follow for the index -1, a microphone state for a seat.
    GuestClickView::OperateCallback microphone = GetLifetime().Bind([this, presenter](int at, int value) {
        if (at == SeatBarSupport::HostIndex) {
            if (const auto shared = presenter.lock()) {
                shared->FollowUser(value);
            }
            return;
        }
        UpdateGuestMicophone(at, value);
    });
    // The ordinary popup serves the seat strip, and in a private room everyone but the owner.
    if (!_memberRow || state != GuestClickState::IsOwner) {
        _guestPopup = GuestClickView::Open(index, std::move(seat), state, _managers, presenter, std::move(microphone));
        return;
    }
    // A private room's owner also sees whether the member is followed.
    GuestClickView::FollowCallback follow = [presenter](int userId, Button& button) {
        if (const auto shared = presenter.lock()) {
            shared->FillFollowState(userId, std::static_pointer_cast<Button>(button.shared_from_this()));
        }
    };
    auto popup =
        GuestClickView::Create(index, std::move(seat), state, _managers, std::move(follow), std::move(microphone));
    // Recorded before the popup is shown, so that Destroy can close it; the weak pointer does not
    // keep a closed popup alive.
    _guestPopup = popup;
    popup->Show();
}

void LiveRoomUserViewController::ShowPickerFor(SeatUserPicker type, int seatIndex,
                                               std::optional<ChoosenSongItem> item) {
    const auto parent = Parent();
    // The sheet is tried first and needs both the managers bundle and a parent controller. The
    // item is copied into this request, so it is still whole for the callback below when the
    // opener returns false.
    if (_bundle != nullptr && parent &&
        RoomSheetOpener::OpenUserPicker({.type = type, .seatIndex = seatIndex, .choosenSongItem = item}, *parent,
                                        *_bundle)) {
        return;
    }
    if (const auto main = _callback.lock()) {
        main->ShowUserPicker(type, seatIndex, std::move(item));
    }
}

void LiveRoomUserViewController::InviteUser(int index) {
    // The seat is read at the moment of the tap, not when the cell was made, so the choice between
    // popup and picker follows its present occupant.
    SeatBarSupport::TapInvitingSeat(
        _managers.roomInfo, _managers.chat.GetSeat(index),
        [this, index](GuestClickState state, std::shared_ptr<const ChatSeat> seat) {
            ShowGuestPopup(index, state, std::move(seat));
        },
        [this, index] { ShowPickerFor(SeatUserPicker::VIPSeatInvite, index, std::nullopt); });
}

// ---- invitations, requests, speakers

void LiveRoomUserViewController::OnReceiveInviteAsk(ChatManager& /*manager*/, int /*seatIndex*/, InviteAnswer answer) {
    SeatBarSupport::AskInvitation(inviteAlertView, std::move(answer), _managers.OwnCharacter());
}

void LiveRoomUserViewController::OnReceiveRequestAsk(ChatManager& /*manager*/, int /*seatIndex*/, int /*senderId*/,
                                                     const std::string& /*name*/, const std::string& /*icon*/,
                                                     RequestAnswer /*answer*/) {}

void LiveRoomUserViewController::OnAudioVolume(const std::vector<Platform::AudioVolumeInfo>& /*speakers*/,
                                               int /*totalVolume*/) {}

// ---- notifications

void LiveRoomUserViewController::OnNotification(const Notification& notification) {
    const auto& name = notification.Name;
    if (name == RoomInfoManager::OwnerChangeNotification) {
        // Asks for the seats again, and the answer comes back through OnChatStateChanged.
        _managers.chat.GetUserChatList(false);
    } else if (name == ChorusInviteNotification) {
        if (const auto* item = notification.Data<ChoosenSongItem>()) {
            // A chorus invitation concerns a song and not a seat, hence the index -1.
            ShowPickerFor(SeatUserPicker::ChorusInvite, -1, *item);
        }
    } else if (name == RoomInfoManager::PrivateRoomNotification) {
        // A notification without a member list counts as an empty one, so members shown before do
        // not stay on the strip.
        userList = SeatBarSupport::PrivateRoomMembers(notification).value_or(std::vector<VisibleUser>{});
        UpdateSeat();
    } else if (name == RoomInfoManager::UpdateRoomUserCount) {
        const auto* count = notification.Data<OnlinePlayerResponse>();
        auto* video = LivebroadcastVideoManager::Instane();
        // The count is passed on just when the payload has the expected type and a video manager
        // exists.
        if (count != nullptr && video != nullptr) {
            video->UpdateLivePlayerCount(count->online);
        }
    }
    // The song notifications change nothing on the live strip.
}

// ---- a private room's members

void LiveRoomUserViewController::UpdateSeat() {
    ClearCells();
    // From here on OnChatStateChanged leaves the strip alone, and the owner's popup also shows the
    // follow state.
    _memberRow = true;
    // The list is handed over as a function, so the rebuild reads userList when it asks for it and
    // not a copy made now. The last function adds the invite cell, whose position is the strip's
    // length at that moment, which puts it behind the members added so far.
    _memberRebuild.Start(
        *this, [this] { return userList; },
        [this](int position, const VisibleUser& member) { PrivateRoomAddFriend(position, member); },
        [this] {
            AddCell(
                std::make_shared<InviteSeatView>(),
                [this] {
                    _presenter->RequestInvitation(
                        [](const std::string& message) { PrivateRoomInviteViewController::Create(message)->Show(); });
                },
                _cells.size());
        });
}

void LiveRoomUserViewController::PrivateRoomAddFriend(int index, const VisibleUser& user) {
    auto cell = std::make_shared<VIPSeatView>();
    cell->userId = user.userId;
    cell->ShowNameBar(StringExtension::SubString(user.userName, MemberNameLimit), false);
    cell->ShowIcon(user.icon);
    cell->ChangeMicophoneState(user.microphoneState);
    SetShown(cell->SvgaView.get(), false);
    // Writes the member onto the seat as its occupant. IsFromOwnerOrOccupant and the tap below
    // both read the seat, so without this a member's own microphone message would be ignored
    // unless the seat already named that member.
    if (const auto seat = _managers.chat.GetSeat(index)) {
        auto member = SeatBarSupport::MemberChatUser(user);
        member.is_cp = false;
        seat->SetChatting(std::move(member));
    }
    // This entry lets UpdateGuestMicophone find the member's cell by its seat index.
    _seatCells.push_back(SeatCellEntry{.index = index, .cell = cell});
    AddCell(
        cell,
        [this, index, user] {
            // Read again at each tap, because the occupant may have changed since the cell was
            // built; the captured user is the member as first listed.
            std::shared_ptr<const ChatSeat> seat = _managers.chat.GetSeat(index);
            // A missing or free seat gives 0 and goes on to the popup, while a tap on one's own
            // cell opens nothing.
            const int occupant = seat && seat->ChattingUser ? seat->ChattingUser->Id : 0;
            if (occupant == SeatBarSupport::OwnId()) {
                return;
            }
            // Builds a seat from the listed member, so that the popup has a user to show.
            if (!seat || !seat->ChattingUser) {
                seat = SeatBarSupport::MemberSeat(user);
            }
            ShowGuestPopup(index, _managers.roomInfo.IsOwner() ? GuestClickState::IsOwner : GuestClickState::Visitor,
                           std::move(seat));
        },
        _cells.size());
}

}  // namespace Ulvane
