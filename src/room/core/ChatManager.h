#pragma once
#include "foundation/Async.h"
#include "foundation/List.h"
#include "room/api/ChatUser.h"
#include "room/core/ChatManagerCallback.h"
#include "room/core/ChatSeat.h"
#include "room/core/IMUserChatInviteAnswerData.h"
#include "room/core/IMUserChatRequestAnswerData.h"
#include "room/core/IMUserChatRequestAskData.h"
#include "room/core/IMUserChatStateStartData.h"
#include "room/core/IMUserProfile.h"
#include "room/core/IRoomChannel.h"
#include "room/core/RoomScene.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Ulvane {

class ImManager;
class RoomInfoManager;
class SongManager;

// The room's eight guest seats and the protocol by which users take and leave them. There is
// no seat server: every device keeps its own copy and the devices agree through the seat
// commands of the room's group and the back end's seat list. The owner's device invites,
// grants and tells users to leave; a seated user broadcasts on the channel.
//
// Made after the room, song, channel and messaging managers, to which it keeps references, and
// dropped before them. Its handlers stay registered but go quiet with it; its two timers (the
// invitation's time-out, the force stop's second message) run on the main clock and end with
// it. The scene is held weakly. Main thread only.
class ChatManager {
public:
    static constexpr int SeatCount = 8;
    static constexpr int InviteTimeout = 60'000;    // ms until an unanswered invitation lapses
    static constexpr int ForceStopTimeout = 5'000;  // ms until a seated user who was told to leave is removed

    // Registers the ten seat commands and "/room/chat/list/update" with `imManager`.
    ChatManager(RoomInfoManager& roomInfoManager, SongManager& songManager, IRoomChannel& rtcManager,
                ImManager& imManager, std::weak_ptr<RoomScene> scene);
    ChatManager(const ChatManager&) = delete;
    ChatManager& operator=(const ChatManager&) = delete;
    ~ChatManager();

    // The last seat bar to load; held weakly.
    void SetCallback(std::weak_ptr<ChatManagerCallback> callback) { _callback = std::move(callback); }

    // Queries. A seat object lives as long as the manager (the scene may keep it longer); null
    // outside 0..7.
    std::shared_ptr<ChatSeat> GetSeat(int index) const;
    ChatState GetState(int index) const;  // None outside 0..7
    int GetSeatIndex(int userId) const;   // first seat with that user, else -1
    int FindInvitingSeatIndex(int userId) const;
    bool IsChatting(int id) const;
    bool IsInviting(int id) const;
    // The first seat of `userId`: true unless it is `Stopping` and `includeStoping` is false.
    bool IsChattingUser(int userId, bool includeStoping) const;
    bool IsChattingUser() const;  // the own account, Stopping included; false signed out
    // The last full seat list applied, eight entries with the partner marks; empty at first.
    const List<ChatUser>& GetAllChatUser() const { return _allGuestUser; }
    bool IsForceStopAnswer(int index, int userId) const;

    // The owner invites `userId` to a free seat. Throws BusinessException "只有房主可以邀请" or
    // "已经邀请过了"; an index outside 0..7 does nothing.
    void Invite(int userId, int index);
    // The owner tells the user on seat `index` to leave. Throws BusinessException
    // "只有房主可以操作" or "没有用户正在上麦".
    void ForceStop(int index);
    // The owner removes a user who did not leave after `ForceStop`; same refusals.
    void AgainForceStop(int index);
    // The own user leaves seat `index`; nothing without an account.
    void Stop(int index);
    void SetSeatMiconphone(int index, MiconphoneState state);
    // Fetches the back end's seat list in the manager's lifetime and applies it; `isIm` also
    // passes it on to every member. A failure is logged and changes nothing.
    void GetUserChatList(bool isIm);
    // Applies a full seat list: the first eight entries in seat order. Throws BaseException for
    // fewer than eight, changing nothing.
    void UpdateAllUser(const List<ChatUser>& userlist);

    // A grant of an application (`senderId`'s), by the owner, the proxy host or a self-granting
    // applicant.
    void responseApply(const IMUserChatRequestAskData& data, int senderId, const IMUserProfile& profile,
                       bool agree);  // NOLINT(readability-identifier-naming)
    // The own user takes seat `index`: seated, broadcaster, every member told.
    void OnReceiveChatStart(int index, std::optional<Character3DData> character, std::optional<int> microphone_state,
                            int cp_id, std::string cp_icon, std::string cp_sex, int cp_grade,
                            std::string avatar_frame_name);

    // Set by the applicant's seat screen: an application awaits its answer, and the local clock
    // time of the last one in ms.
    bool inRequest = false;
    std::int64_t lastChatRequestTime = 0;

private:
    void RegisterHandlers();
    void OnReceiveInviteAsk(int seatIndex);
    void OnReceiveInviteAnswer(int senderId, const IMUserProfile& profile, const IMUserChatInviteAnswerData& data);
    void OnReceiveRequestAsk(const IMUserChatRequestAskData& data, int senderId, const IMUserProfile& profile);
    void OnReceiveRequestAnswer(const IMUserChatRequestAnswerData& data);
    void OnReceiveChatStateStart(int senderId, const IMUserProfile& profile, const IMUserChatStateStartData& data);
    void OnReceiveChatStateStop(int senderId, int index);
    void OnReceiveChatForceStop(int senderId, int index);
    // `fromPeer`: a member's list, which never sets or reports the own account's seat.
    void ApplyAllUser(const List<ChatUser>& userlist, bool fromPeer);

    void UpdateOwnerState(int index);
    void UpdateUserState(int index);
    void VipGuestStateUpdate(int userId);
    void SwitchRole(bool broadcaster);
    bool IsSender(int senderId, int accountId) const { return accountId != 0 && senderId == accountId; }

    RoomInfoManager& _roomInfoManager;
    SongManager& _songManager;
    IRoomChannel& _rtcManager;
    ImManager& _imManager;
    std::weak_ptr<RoomScene> _scene;
    std::weak_ptr<ChatManagerCallback> _callback;
    std::array<std::shared_ptr<ChatSeat>, SeatCount> _seats;
    // Counts each seat's invitations, so that a time-out ends only its own invitation.
    std::array<std::uint64_t, SeatCount> _invitations{};
    List<ChatUser> _allGuestUser;
    Lifetime _lifetime;  // first to go: no handler or timer reaches a half-destroyed manager
};

}  // namespace Ulvane
