/*
 * Keeps the guest seats of a room in step between its members. Handlers registered by the
 * constructor turn incoming commands into changes of the shared seat objects, report these to the
 * scene and the callback, and often send the command that drives the next step. An accepted
 * invitation or request makes the approving side send ChatStart; the seated user then takes the
 * broadcaster role and announces itself with ChatStateStart, from which the others fill the same
 * seat. Leaving runs the other way through ChatStateStop, and a fetched or forwarded list can
 * reset the whole table at once.
 */
#include "room/core/ChatManager.h"

#include "foundation/AccountManager.h"
#include "foundation/BaseException.h"
#include "foundation/BusinessException.h"
#include "foundation/NetworkManager.h"
#include "platform/base/Log.h"
#include "room/api/RoomUserChatListRequest.h"
#include "room/core/IMServerCommand.h"
#include "room/core/IMServerCommandAction.h"
#include "room/core/IMUserChatAllSeatData.h"
#include "room/core/IMUserChatForceStopData.h"
#include "room/core/IMUserChatInviteAskData.h"
#include "room/core/IMUserChatStartData.h"
#include "room/core/IMUserChatStateStopData.h"
#include "room/core/IMUserChatStopData.h"
#include "room/core/IMUserCommand.h"
#include "room/core/IMUserCommandActionOf.h"
#include "room/core/ImManager.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "ui/ToastDelegate.h"

#include <fmt/format.h>

namespace Ulvane {

using Platform::Log;

namespace {

// The two role values `SwitchRole` passes on to the music player or the room channel.
constexpr int Broadcaster = 1;
constexpr int Audience = 2;
// Compared with `RoomType()`; it changes how seats map to scene places and when an invited guest
// is seated.
constexpr int LiveRoom = 4;

// Gives 0 when no account is present, so callers that must tell "nobody" from a real user test for
// 0 first.
int OwnId() {
    const auto account = AccountManager::Instance().GetAccount();
    return account ? account->Id : 0;
}

// The partner record of a seat user made from a seat command's partner members.
GiftSendCmdDataUser GetGiftSendCmdData(int cpid, std::string cpicon, std::string cpsex) {
    // The partner's name stays empty and its character carries nothing but the sex, because a seat
    // command supplies just an id, an icon and a sex.
    return {.id = cpid, .name = "", .icon = std::move(cpicon), .character = Character3DData{.sex = std::move(cpsex)}};
}

// The seated user built from a seat command's profile members.
template <typename Data>
ChatUser UserOf(int id, std::string name, std::string icon, const Data& data) {
    // An absent `cp_id` and a `cp_id` of 0 both mean no partner: `cp_info` stays empty and `is_cp`
    // is false. With `cp_id` 7, `cp_info` holds id 7 and `is_cp` is true.
    const int cpId = data.cp_id.value_or(0);
    std::optional<GiftSendCmdDataUser> cp;
    if (cpId != 0) {
        cp = GetGiftSendCmdData(cpId, data.cp_icon.value_or(""), data.cp_sex.value_or(""));
    }
    const bool isCp = cp.has_value();
    // Follow state, diamonds and offset are not taken from `data` and start at 0; `ApplyAllUser`
    // is where a pair of partners gets its offsets.
    return {.Id = id,
            .Name = std::move(name),
            .Icon = std::move(icon),
            .follow_state = 0,
            .character = data.character,
            .microphone_state = data.microphone_state,
            .cp_info = std::move(cp),
            .is_cp = isCp,
            .cp_grade = data.cp_grade,
            .receive_diamond_amount = 0,
            .offset_position = 0,
            .avatar_frame_name = data.avatar_frame_name.value_or("")};
}

// Names the payload type once per command and hands the owner's lifetime over with the action,
// since the actions registered here capture `this`.
template <Record T, typename Action>
void On(ImCommandManager& router, const Lifetime& owner, std::string_view name, Action action) {
    router.RegisterUserCommand(name, std::make_shared<IMUserCommandActionOf<T>>(owner, std::move(action)));
}

}  // namespace

ChatManager::ChatManager(RoomInfoManager& roomInfoManager, SongManager& songManager, IRoomChannel& rtcManager,
                         ImManager& imManager, std::weak_ptr<RoomScene> scene)
    : _roomInfoManager(roomInfoManager),
      _songManager(songManager),
      _rtcManager(rtcManager),
      _imManager(imManager),
      _scene(std::move(scene)) {
    // Each place gets its seat object here and keeps it from then on; later changes alter the
    // object in place. That is why the lookups below dereference `_seats` without a null check,
    // and why a coroutine may hold on to a seat.
    for (auto& seat : _seats) {
        seat = std::make_shared<ChatSeat>();
    }
    // Comes after the seats are made, because a handler may reach for one as soon as it is
    // registered.
    RegisterHandlers();
}

ChatManager::~ChatManager() = default;

void ChatManager::RegisterHandlers() {
    auto& router = _imManager.CommandManager();
    On<IMUserChatInviteAskData>(router, _lifetime, IMUserCommand::ChatInviteAsk,
                                [this](int sender, const IMUserProfile&, IMUserChatInviteAskData data) {
                                    // An invitation counts just when the room's owner sent it;
                                    // others are dropped without an answer.
                                    if (sender == _roomInfoManager.OwnerId()) {
                                        OnReceiveInviteAsk(data.seatIndex);
                                    }
                                });
    On<IMUserChatInviteAnswerData>(router, _lifetime, IMUserCommand::ChatInviteAnswer,
                                   [this](int sender, const IMUserProfile& profile, IMUserChatInviteAnswerData data) {
                                       OnReceiveInviteAnswer(sender, profile, data);
                                   });
    On<IMUserChatRequestAskData>(router, _lifetime, IMUserCommand::ChatRequestAsk,
                                 [this](int sender, const IMUserProfile& profile, IMUserChatRequestAskData data) {
                                     OnReceiveRequestAsk(data, sender, profile);
                                 });
    On<IMUserChatRequestAnswerData>(
        router, _lifetime, IMUserCommand::ChatRequestAnswer,
        [this](int, const IMUserProfile&, IMUserChatRequestAnswerData data) { OnReceiveRequestAnswer(data); });
    On<IMUserChatStartData>(router, _lifetime, IMUserCommand::ChatStart,
                            [this](int sender, const IMUserProfile&, IMUserChatStartData data) {
                                const auto& room = *_roomInfoManager.GetRoomInfo();
                                // The proxy owner may seat people while the owner is offline. Once
                                // `owner_online` is true, a start from the proxy no longer passes
                                // by this rule.
                                const bool proxy = !room.owner_online && sender == room.proxy_owner_id;
                                if (sender == _roomInfoManager.OwnerId() || proxy || IsSender(sender, OwnId())) {
                                    // Absent partner members become 0 or "" here, which `UserOf`
                                    // later reads as no partner.
                                    OnReceiveChatStart(data.index, data.character, data.microphone_state,
                                                       data.cp_id.value_or(0), data.cp_icon.value_or(""),
                                                       data.cp_sex.value_or(""), data.cp_grade.value_or(0),
                                                       data.avatar_frame_name.value_or(""));
                                }
                            });
    On<IMUserChatStateStartData>(router, _lifetime, IMUserCommand::ChatStateStart,
                                 [this](int sender, const IMUserProfile& profile, IMUserChatStateStartData data) {
                                     OnReceiveChatStateStart(sender, profile, data);
                                 });
    On<IMUserChatAllSeatData>(router, _lifetime, IMUserCommand::ChatStateAllStart,
                              [this](int, const IMUserProfile&, IMUserChatAllSeatData data) {
                                  Log::Info("收到Im转发 {}", ToJsonString(data));
                                  // Passed as a member's list, so an entry for this user is
                                  // skipped rather than applied.
                                  ApplyAllUser(data.userlist, true);
                              });
    On<IMUserChatStopData>(router, _lifetime, IMUserCommand::ChatStop,
                           [this](int sender, const IMUserProfile&, IMUserChatStopData data) {
                               // Here the owner asks the guest to leave; `Stop` then performs the
                               // same steps as a leave of the guest's own.
                               if (sender == _roomInfoManager.OwnerId()) {
                                   Stop(data.index);
                               }
                           });
    On<IMUserChatStateStopData>(router, _lifetime, IMUserCommand::ChatStateStop,
                                [this](int sender, const IMUserProfile&, IMUserChatStateStopData data) {
                                    // The sender is not checked against the owner: a user reports
                                    // its own leave, and the callee compares the sender with the
                                    // seat's occupant.
                                    OnReceiveChatStateStop(sender, data.index);
                                });
    On<IMUserChatForceStopData>(router, _lifetime, IMUserCommand::ChatForceStop,
                                [this](int sender, const IMUserProfile&, IMUserChatForceStopData data) {
                                    OnReceiveChatForceStop(sender, data.index);
                                });
    // The server's notice carries no list to this action, so the list is fetched again and,
    // because of `true`, also forwarded to the group.
    router.RegisterServerCommand(IMServerCommand::ChatUserListUpdate,
                                 std::make_shared<IMServerCommandAction>(_lifetime, [this] { GetUserChatList(true); }));
}

// An index outside 0 to `SeatCount` - 1 gives null. The -1 of the index searches below can
// therefore be passed straight in, and one null check covers both cases.
std::shared_ptr<ChatSeat> ChatManager::GetSeat(int index) const {
    return index >= 0 && index < SeatCount ? _seats[static_cast<std::size_t>(index)] : nullptr;
}

// `None` stands for a free seat as well as for an index that has no seat.
ChatState ChatManager::GetState(int index) const {
    const auto seat = GetSeat(index);
    return seat ? seat->State : ChatState::None;
}

// Goes by the occupant alone, whatever the seat's state, and gives the lowest matching index or
// -1.
int ChatManager::GetSeatIndex(int userId) const {
    for (int index = 0; index < SeatCount; ++index) {
        const auto& user = _seats[static_cast<std::size_t>(index)]->ChattingUser;
        if (user && user->Id == userId) {
            return index;
        }
    }
    return -1;
}

// Matches the invited user, not the occupant, so an answer can be traced to its seat although it
// names none.
int ChatManager::FindInvitingSeatIndex(int userId) const {
    for (int index = 0; index < SeatCount; ++index) {
        if (_seats[static_cast<std::size_t>(index)]->InvitingUserId == userId) {
            return index;
        }
    }
    return -1;
}

// Stricter than `IsChattingUser`: the seat's state must be Chatting, so an occupant whose seat is
// Stopping does not count.
bool ChatManager::IsChatting(int id) const {
    return std::ranges::any_of(_seats, [id](const auto& seat) {
        return seat->State == ChatState::Chatting && seat->ChattingUser && seat->ChattingUser->Id == id;
    });
}

bool ChatManager::IsInviting(int id) const {
    return std::ranges::any_of(
        _seats, [id](const auto& seat) { return seat->State == ChatState::Inviting && seat->InvitingUserId == id; });
}

// A user without a seat yields index -1, then a null seat, then false. With `includeStoping`
// false, a user already asked to leave counts as gone.
bool ChatManager::IsChattingUser(int userId, bool includeStoping) const {
    const auto seat = GetSeat(GetSeatIndex(userId));
    return seat && (includeStoping || seat->State != ChatState::Stopping);
}

// The test for 0 keeps a missing account from being looked up as a user; a seat that is being
// stopped still counts as occupied.
bool ChatManager::IsChattingUser() const {
    const int own = OwnId();
    return own != 0 && IsChattingUser(own, true);
}

// Both seat and user must match. If user 7 was told to leave seat 2 and user 9 sits there by now,
// the result is false and user 9 is left alone.
bool ChatManager::IsForceStopAnswer(int index, int userId) const {
    const auto seat = GetSeat(index);
    return seat && seat->ChattingUser && seat->ChattingUser->Id == userId;
}

// Refusals come before any change: a caller who is not the owner or a seat already in use throws,
// while an index without a seat is ignored silently. The seat then waits for an answer or for its
// time-out.
void ChatManager::Invite(int userId, int index) {
    if (!_roomInfoManager.IsOwner()) {
        throw BusinessException("只有房主可以邀请");
    }
    const auto seat = GetSeat(index);
    if (!seat) {
        return;
    }
    if (seat->State != ChatState::None) {
        throw BusinessException("已经邀请过了");
    }
    seat->SetInviting(userId);
    // Numbers the invitations of this seat so that an old timer can recognise it is outdated. If
    // the first invitation is number 1, is declined, and the seat is offered again as number 2,
    // the first timer finds 2 instead of 1 and leaves the seat alone.
    const auto invitation = ++_invitations[static_cast<std::size_t>(index)];
    UpdateOwnerState(index);
    Log::Info("邀请用户Id: {}", userId);
    // Sent after `SetInviting`, because the answer is matched by the user id stored in the seat.
    _imManager.SendGroupCommand(IMUserCommand::ChatInviteAsk, userId, IMUserChatInviteAskData{.seatIndex = index});
    _lifetime.Start([this, seat, index, invitation]() -> Task<> {
        // The floating-point divisor keeps fractions: a constant of 1500 would wait 1.5, not 1.
        co_await Delay(InviteTimeout / 1000.0);
        // A later invitation of this seat has its own time-out.
        if (seat->State == ChatState::Inviting && _invitations[static_cast<std::size_t>(index)] == invitation) {
            seat->SetNone();
            UpdateOwnerState(index);
        }
    });
}

// Runs on the invited user's side. With no callback left to ask, nothing is sent back, and the
// inviter's own time-out ends the invitation.
void ChatManager::OnReceiveInviteAsk(int seatIndex) {
    Log::Info("接受邀请:{}", seatIndex);
    const auto callback = _callback.lock();
    if (!callback) {
        return;
    }
    // The user may decide much later, so the answer function is bound to `_lifetime` and looks up
    // room, account and seat when it runs rather than now.
    callback->OnReceiveInviteAsk(
        *this, seatIndex, _lifetime.Bind([this, seatIndex](bool agree, std::optional<Character3DData> character, int) {
            const auto room = _roomInfoManager.GetRoomInfo();
            // Read once, so the answer sent to the owner and the seat filled below show the same
            // microphone state.
            const int microphone = _songManager.RecordEnable ? 1 : 0;
            // Sent for a refusal too, since the owner frees the seat on it. `character` is copied
            // here because the local seat may still need it below.
            _imManager.SendGroupCommand(IMUserCommand::ChatInviteAnswer, _roomInfoManager.OwnerId(),
                                        IMUserChatInviteAnswerData{.agree = agree,
                                                                   .character = character,
                                                                   .microphone_state = microphone,
                                                                   .cp_id = room->cp_info_id,
                                                                   .cp_icon = room->cp_info_icon,
                                                                   .cp_sex = room->cp_info_sex,
                                                                   .cp_grade = room->cp_grade,
                                                                   .avatar_frame_name = room->user_avatar_frame_name});
            if (!agree) {
                return;
            }
            if (const auto scene = _scene.lock()) {
                // The counterpart with 0 is in `VipGuestStateUpdate`, when this user leaves.
                scene->VipGuestAct.Call(1);
            }
            const auto account = AccountManager::Instance().GetAccount();
            const auto seat = GetSeat(seatIndex);
            // In a `LiveRoom` the guest fills its seat at once; in other rooms the seat waits for
            // ChatStart. No partner is set here, but the ChatStart that follows rebuilds the user
            // with the partner data.
            if (_roomInfoManager.RoomType() == LiveRoom && seat && account) {
                seat->SetChatting(ChatUser{.Id = account->Id,
                                           .Name = account->UserName,
                                           .Icon = account->UserImage,
                                           .follow_state = 0,
                                           .character = std::move(character),
                                           .microphone_state = microphone,
                                           .is_cp = false,
                                           .cp_grade = 0,
                                           .receive_diamond_amount = 0,
                                           .offset_position = 0,
                                           .avatar_frame_name = room->user_avatar_frame_name});
            }
        }));
}

void ChatManager::OnReceiveInviteAnswer(int senderId, const IMUserProfile& profile,
                                        const IMUserChatInviteAnswerData& data) {
    // The answer carries no seat, so it is found by the sender's open invitation. Without one the
    // index is -1, and that is the position the toast shows.
    const int index = FindInvitingSeatIndex(senderId);
    const auto seat = GetSeat(index);
    if (!seat) {
        if (const auto toasts = ToastDelegate::Current()) {
            toasts->ShowToast(fmt::format("没找到座位信息 位置:{}", index), ToastDelegate::ShortDuration);
        }
        return;
    }
    if (!data.agree) {
        seat->SetNone();
        UpdateOwnerState(index);
        return;
    }
    // The owner's own table is filled before ChatStart goes out; the guest's later ChatStateStart
    // fills the same seat again with the same user.
    seat->SetChatting(UserOf(senderId, profile.name, profile.icon, data));
    UpdateOwnerState(index);
    // Returns the guest's own details to it, because `OnReceiveChatStart` builds the seat from the
    // command and not from what the guest sent earlier.
    _imManager.SendGroupCommand(IMUserCommand::ChatStart, senderId,
                                IMUserChatStartData{.index = index,
                                                    .character = data.character,
                                                    .microphone_state = data.microphone_state,
                                                    .cp_id = data.cp_id,
                                                    .cp_icon = data.cp_icon,
                                                    .cp_sex = data.cp_sex,
                                                    .cp_grade = data.cp_grade,
                                                    .avatar_frame_name = data.avatar_frame_name});
}

// Handles a user asking for a seat. The owner is asked through the callback, a virtual host
// accepts straight away, and other members do nothing with a free seat.
void ChatManager::OnReceiveRequestAsk(const IMUserChatRequestAskData& data, int senderId,
                                      const IMUserProfile& profile) {
    const auto seat = GetSeat(data.seatIndex);
    if (!seat) {
        return;
    }
    // A seat held for an invited user is refused without asking, so a request cannot displace an
    // open invitation.
    if (seat->InvitingUserId != 0) {
        _imManager.SendGroupCommand(IMUserCommand::ChatRequestAnswer, senderId,
                                    IMUserChatRequestAnswerData{.seatIndex = data.seatIndex, .agree = false});
        return;
    }
    if (_roomInfoManager.IsOwner()) {
        if (const auto callback = _callback.lock()) {
            // `data` and `profile` are captured by value, as the owner may answer after this
            // handler has returned and its arguments are gone.
            callback->OnReceiveRequestAsk(*this, data.seatIndex, senderId, profile.name, profile.icon,
                                          _lifetime.Bind([this, data, senderId, profile](bool agree) {
                                              responseApply(data, senderId, profile, agree);
                                          }));
        }
    } else if (_roomInfoManager.IsVirtualHost()) {
        responseApply(data, senderId, profile, true);
    }
}

// Shared end of both approval paths. The answer goes out in either case; a yes then seats the user
// locally and sends ChatStart, which makes the applicant take the seat.
void ChatManager::responseApply(const IMUserChatRequestAskData& data, int senderId, const IMUserProfile& profile,
                                bool agree) {
    const auto seat = GetSeat(data.seatIndex);
    if (!seat) {
        return;
    }
    _imManager.SendGroupCommand(IMUserCommand::ChatRequestAnswer, senderId,
                                IMUserChatRequestAnswerData{.seatIndex = data.seatIndex, .agree = agree});
    if (!agree) {
        return;
    }
    seat->SetChatting(UserOf(senderId, profile.name, profile.icon, data));
    UpdateOwnerState(data.seatIndex);
    _imManager.SendGroupCommand(IMUserCommand::ChatStart, senderId,
                                IMUserChatStartData{.index = data.seatIndex,
                                                    .character = data.character,
                                                    .microphone_state = data.microphone_state,
                                                    .cp_id = data.cp_id,
                                                    .cp_icon = data.cp_icon,
                                                    .cp_sex = data.cp_sex,
                                                    .cp_grade = data.cp_grade,
                                                    .avatar_frame_name = data.avatar_frame_name});
}

void ChatManager::OnReceiveRequestAnswer(const IMUserChatRequestAnswerData& data) {
    // Any answer ends the pending request, but just a yes clears the time, so after a refusal the
    // time of the last request stands.
    inRequest = false;
    if (data.agree) {
        lastChatRequestTime = 0;
    }
}

// Runs on the side of the user being seated: it fills the seat from the own account, switches to
// broadcasting and announces the result to the group.
void ChatManager::OnReceiveChatStart(int index, std::optional<Character3DData> character,
                                     std::optional<int> microphone_state, int cp_id, std::string cp_icon,
                                     std::string cp_sex, int cp_grade, std::string avatar_frame_name) {
    // Cleared before the checks, so the request counts as finished even if a missing account or
    // unknown index stops the seating.
    inRequest = false;
    lastChatRequestTime = 0;
    const auto account = AccountManager::Instance().GetAccount();
    const auto seat = GetSeat(index);
    if (!account || !seat) {
        return;
    }
    // One record feeds both the local seat and the announcement, so the other members build the
    // user from the same values.
    const IMUserChatStateStartData state{.index = index,
                                         .character = std::move(character),
                                         .microphone_state = microphone_state,
                                         .cp_id = cp_id,
                                         .cp_icon = std::move(cp_icon),
                                         .cp_sex = std::move(cp_sex),
                                         .cp_grade = cp_grade,
                                         .avatar_frame_name = std::move(avatar_frame_name)};
    seat->SetChatting(UserOf(account->Id, account->UserName, account->UserImage, state));
    UpdateUserState(index);
    SwitchRole(true);
    // The target is 0 because this concerns the group and not one user; `OnReceiveChatStateStart`
    // takes the identity from the sender.
    _imManager.SendGroupCommand(IMUserCommand::ChatStateStart, 0, state);
}

void ChatManager::OnReceiveChatStateStart(int senderId, const IMUserProfile& profile,
                                          const IMUserChatStateStartData& data) {
    const auto seat = GetSeat(data.index);
    if (!seat) {
        return;
    }
    // Replaces whatever the seat held. The user comes from the sender's id and profile, while
    // `data` adds character, microphone and partner.
    seat->SetChatting(UserOf(senderId, profile.name, profile.icon, data));
    UpdateUserState(data.index);
    UpdateOwnerState(data.index);
}

void ChatManager::Stop(int index) {
    const int own = OwnId();
    const auto seat = GetSeat(index);
    if (own == 0 || !seat) {
        return;
    }
    // Must precede `SetNone`, as it needs the occupant's id; an empty seat passes 0.
    VipGuestStateUpdate(seat->ChattingUser ? seat->ChattingUser->Id : 0);
    // Leaving never frees a seat that another user has taken meanwhile.
    if (!seat->ChattingUser || seat->ChattingUser->Id == own) {
        seat->SetNone();
        UpdateUserState(index);
    }
    // The singer and the chorus partner keep broadcasting to the song's end.
    if (!_songManager.IsCurrentSing()) {
        SwitchRole(false);
    }
    // Members free the seat on this message if the sender is its occupant, so it is sent even when
    // the local seat was left untouched.
    _imManager.SendGroupCommand(IMUserCommand::ChatStateStop, 0, IMUserChatStateStopData{.index = index});
}

void ChatManager::OnReceiveChatStateStop(int senderId, int index) {
    const auto seat = GetSeat(index);
    // Guards against a late leave: if seat 3 has passed from user 7 to user 9, a stop from user 7
    // changes nothing.
    if (!seat || !seat->ChattingUser || seat->ChattingUser->Id != senderId) {
        return;
    }
    seat->SetNone();
    UpdateOwnerState(index);
    UpdateUserState(index);
}

// First of two stages. The guest is asked to leave and the seat becomes Stopping; if the same user
// still sits there after `ForceStopTimeout`, `AgainForceStop` clears it without waiting for
// cooperation.
void ChatManager::ForceStop(int index) {
    if (!_roomInfoManager.IsOwner()) {
        throw BusinessException("只有房主可以操作");
    }
    const auto seat = GetSeat(index);
    if (!seat || !seat->ChattingUser) {
        throw BusinessException("没有用户正在上麦");
    }
    // Kept as a value because the timer compares it later, when the seat may hold someone else.
    const int userId = seat->ChattingUser->Id;
    _imManager.SendGroupCommand(IMUserCommand::ChatStop, userId, IMUserChatStopData{.index = index});
    seat->SetStopping(*seat->ChattingUser);
    UpdateOwnerState(index);
    _lifetime.Start([this, index, userId]() -> Task<> {
        co_await Delay(ForceStopTimeout / 1000.0);
        // False once the guest has left or been replaced, which ends the second stage quietly.
        if (!IsForceStopAnswer(index, userId)) {
            co_return;
        }
        // Ownership may have changed during the wait, and then `AgainForceStop` throws. No caller
        // is left to receive that, so it ends as a log line.
        try {
            AgainForceStop(index);
        } catch (const BusinessException& refusal) {
            Log::Info("{}", refusal.Message());
        }
    });
}

// Frees the seat first and then tells the group. An index without a seat is ignored, whereas an
// empty seat throws.
void ChatManager::AgainForceStop(int index) {
    if (!_roomInfoManager.IsOwner()) {
        throw BusinessException("只有房主可以操作");
    }
    const auto seat = GetSeat(index);
    if (!seat) {
        return;
    }
    if (!seat->ChattingUser) {
        throw BusinessException("没有用户正在上麦");
    }
    // Read before `SetNone`, since the command at the end still has to name the removed user.
    const int userId = seat->ChattingUser->Id;
    seat->SetNone();
    UpdateOwnerState(index);
    // The owner's 3D chair lets the avatar go too.
    UpdateUserState(index);
    _imManager.SendGroupCommand(IMUserCommand::ChatForceStop, userId, IMUserChatForceStopData{.index = index});
}

// Each member receives the removal: the removed user goes through `Stop`, the others just clear
// the seat. A command from anyone but the owner, or for an empty seat, has no effect.
void ChatManager::OnReceiveChatForceStop(int senderId, int index) {
    const auto seat = GetSeat(index);
    if (!seat || !seat->ChattingUser || senderId != _roomInfoManager.OwnerId()) {
        return;
    }
    // The removed guest stops broadcasting and tells the others, as a leave would.
    if (IsSender(seat->ChattingUser->Id, OwnId())) {
        Stop(index);
        return;
    }
    seat->SetNone();
    UpdateOwnerState(index);
    UpdateUserState(index);
}

// Changes the seat object alone and notifies neither scene nor callback; an index without a seat
// is ignored.
void ChatManager::SetSeatMiconphone(int index, MiconphoneState state) {
    if (const auto seat = GetSeat(index)) {
        seat->SetMicophone(state);
    }
}

// Fetches the seat list in the background and applies it. `isIm` also passes the result on to the
// group, for members that did not fetch it themselves.
void ChatManager::GetUserChatList(bool isIm) {
    _lifetime.Start([this, isIm]() -> Task<> {
        try {
            const auto answer = co_await NetworkManager::Instance().SendAsync<RoomUserChatListResponse>(
                RoomUserChatListRequest(_roomInfoManager.RoomId(), SeatCount));
            const auto& data = answer.Value().Data;
            Log::Info("获取贵宾位置的用户列表:{}", ToJsonString(data));
            UpdateAllUser(data.list);
            if (isIm) {
                // `UpdateAllUser` has just refreshed `_allGuestUser`, so the group gets exactly
                // `SeatCount` entries with their pair offsets set.
                _imManager.SendGroupCommand(IMUserCommand::ChatStateAllStart, 0,
                                            IMUserChatAllSeatData{.userlist = _allGuestUser});
            }
        } catch (...) {
            // A failed request or a list that is too short ends here; the length check throws
            // before any seat is touched, so the old table stays.
            Log::Warning("获取贵宾位置的用户列表 {}", MessageOf(std::current_exception()));
        }
    });
}

// Not marked as a member's list, so the entry of this user is applied as well.
void ChatManager::UpdateAllUser(const List<ChatUser>& userlist) {
    ApplyAllUser(userlist, false);
}

void ChatManager::ApplyAllUser(const List<ChatUser>& userlist, bool fromPeer) {
    // A short list is refused as a whole, because the loop below reads one entry for each seat.
    // Longer lists are accepted and cut.
    if (userlist.size() < SeatCount) {
        throw BaseException(fmt::format("seat list of {} entries", userlist.size()));
    }
    // Only the seats are kept: later entries would reach the gift panel unseen.
    std::vector<ChatUser> seats(userlist.begin(), userlist.begin() + SeatCount);
    // Moves neighbouring partners towards each other, each seat belonging to one pair at most.
    // With ids 11, 12, 13, where 12 names 11 and 13 names 12, seats 0 and 1 get 5 and -5; seat 2
    // gets nothing because seat 1 is already taken.
    bool previousIsSecond = false;
    for (std::size_t i = 1; i < seats.size(); ++i) {
        const auto& partner = seats[i].cp_info;
        // The partner is read from the later entry of the two. The test for 0 stops a blank
        // partner record from pairing with an empty seat, whose id is also 0.
        const bool pairs = !previousIsSecond && partner && partner->id != 0 && partner->id == seats[i - 1].Id;
        if (pairs) {
            seats[i - 1].offset_position = 5;
            seats[i].offset_position = -5;
        }
        previousIsSecond = pairs;
    }
    // Stored before the loop, so it keeps the entry of this user even when the loop skips it.
    _allGuestUser = List<ChatUser>(seats);
    const int own = OwnId();
    for (int index = 0; index < SeatCount; ++index) {
        const auto& entry = seats[static_cast<std::size_t>(index)];
        // A member's list never seats this user (and so never opens its microphone): the own
        // fetch and the seat commands do.
        if (fromPeer && IsSender(entry.Id, own)) {
            continue;
        }
        auto& seat = *_seats[static_cast<std::size_t>(index)];
        // Id 0 marks an empty place and frees the seat; any other id overwrites the occupant.
        if (entry.Id != 0) {
            seat.SetChatting(entry);
        } else {
            seat.SetNone();
        }
        UpdateOwnerState(index);
        UpdateUserState(index);
    }
}

// Tells the callback on the owner's side only. It indexes `_seats` directly, so callers must have
// checked the index, as `GetSeat` does for them.
void ChatManager::UpdateOwnerState(int index) {
    if (!_roomInfoManager.IsOwner()) {
        return;
    }
    if (const auto callback = _callback.lock()) {
        callback->OnChatStateChanged(*this, *_seats[static_cast<std::size_t>(index)], index);
    }
}

// Updates the scene for everyone, then the callback for those `UpdateOwnerState` does not serve.
// The index must be valid here too.
void ChatManager::UpdateUserState(int index) {
    const auto& seat = _seats[static_cast<std::size_t>(index)];
    const bool live = _roomInfoManager.RoomType() == LiveRoom;
    if (const auto scene = _scene.lock()) {
        // Outside a `LiveRoom` the scene's places are shifted by one: seat 2 goes to place 3, and
        // place 0 is not written from here. In a `LiveRoom` seat 2 is place 2.
        scene->UpdateUserSeat(live ? index : index + 1, seat);
    }
    // Here the owner's callback is left to `UpdateOwnerState`; most changes call both methods and
    // would otherwise report twice.
    if (!live && _roomInfoManager.IsOwner()) {
        return;
    }
    if (const auto callback = _callback.lock()) {
        callback->OnChatStateChanged(*this, *seat, index);
    }
}

// Acts just when the leaving user is this one; the departure of another guest does not touch the
// scene's flag.
void ChatManager::VipGuestStateUpdate(int userId) {
    if (!IsSender(userId, OwnId())) {
        return;
    }
    if (const auto scene = _scene.lock()) {
        scene->VipGuestAct.Call(0);
    }
}

void ChatManager::SwitchRole(bool broadcaster) {
    const int role = broadcaster ? Broadcaster : Audience;
    // Recording needs both the broadcaster role and `RecordEnable`, so a switch to audience passes
    // false whatever the setting.
    const bool record = broadcaster && _songManager.RecordEnable;
    // When a music player exists it carries out the switch and the channel is not called; the
    // channel is used when there is none.
    if (auto* player = _songManager.MusicPlayer()) {
        if (broadcaster) {
            Log::Info("设为主播4");
        }
        player->SwitchRole(role, record);
        return;
    }
    if (broadcaster) {
        Log::Info("设为主播3");
    }
    _rtcManager.SwitchRole(role, record);
}

}  // namespace Ulvane
