#pragma once
#include "foundation/Character3DData.h"
#include "platform/base/Lifetime.h"
#include "platform/channel/ChannelTypes.h"
#include "platform/render/Color.h"
#include "room/api/ChatUser.h"
#include "room/api/VisibleUser.h"
#include "room/core/ChatSeat.h"
#include "room/screens/seats/GuestClickState.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ulvane {

class AlertView;
class Button;
class ChatManager;
class ImManager;
class RoomInfoManager;
struct Notification;

// What the seat bars of the 3D room, the chat-mode room and the live room have in common: the
// role rules of a seat tap, the host record, the follow button, CP pictures, the microphone
// command, the speakers' seats and a private room's members. Main thread.
class SeatBarSupport {
public:
    static constexpr int HostIndex = -1;

    // The signed-in account's id; 0 without one.
    static int OwnId();
    // A short toast through the process's toast sink; an empty text shows nothing.
    static void ShowToast(const std::string& text);
    static void ShowToast(const std::exception_ptr& error);

    // The CP picture index 1..6 of a grade: 5 and below 1, then one more each five grades.
    static int GetPicGradeIndex(int grade);
    // "Cp_pic_k{index}" and "Cp_cp_v{grade}" of the common package; grade 1 when missing.
    static std::string CpPictureAddress(std::optional<int> grade);
    static std::string CpGradeAddress(std::optional<int> grade);

    // The host seat shown in the seat popup: a seated "主持人" with an open microphone.
    static std::shared_ptr<ChatSeat> MakeHostSeat(int userId, std::string icon);
    // The host seat that a tap in `state` shows: the owner for an administrator, otherwise the
    // acting owner.
    static std::shared_ptr<ChatSeat> HostSeatFor(const RoomInfoManager& room, GuestClickState state);

    // The popup state for a tap on the host seat, or none where the viewer may not manage it.
    static std::optional<GuestClickState> HostSeatState(const RoomInfoManager& room);
    // The popup state for a tap on an occupied guest seat.
    static GuestClickState GuestSeatState(const RoomInfoManager& room, const ChatSeat& seat);

    // Fills the follow button from a follow state: "已关注" or "相互关注" greyed and inert,
    // otherwise "关注" in red.
    static void ApplyFollowState(Button& button, int attentionStatus);
    // The button's text, text colour and whether it takes clicks.
    static void ShowFollowState(Button& button, const std::string& desc, Platform::Color color, bool clickable);

    // Calls `action(index, operate)` for every "room/micophone/operate" of the room while
    // `owner` lives. Any member's command is taken: it only moves icons.
    static void RegisterMicophoneOperate(ImManager& im, const Platform::Lifetime& owner,
                                         std::function<void(int index, int operate)> action);
    // The same with the sender's id, for a bar that records the state and so must check who
    // sent it.
    static void RegisterMicophoneOperateFrom(ImManager& im, const Platform::Lifetime& owner,
                                             std::function<void(int senderId, int index, int operate)> action);

    // The owner's invitation to a guest seat, asked in an alert whose either button answers
    // once with the own avatar's outfit `character` and then dismisses it. An invitation still
    // open in `open` is dismissed first; `open` then holds the new alert.
    static void AskInvitation(std::weak_ptr<AlertView>& open,
                              std::function<void(bool, std::optional<Character3DData>, int)> answer,
                              std::optional<Character3DData> character);

    // A tap on the host seat: `popup` shows it in the state the viewer's role gives, where the
    // viewer may manage it.
    using SeatPopup = std::function<void(GuestClickState, std::shared_ptr<const ChatSeat>)>;
    static void TapHostSeat(const RoomInfoManager& room, const SeatPopup& popup);

    // A tap on guest seat `seat` (index `index`) of the chat-mode or live seat area: the owner
    // is told that an invitation is pending, manages the occupant or invites to the empty seat
    // (`invite`); anyone else sees the occupant's popup, as guest on the own seat, or is told
    // that only the owner invites. `popup` shows the seat popup in a state.
    static void TapInvitingSeat(const RoomInfoManager& room, std::shared_ptr<const ChatSeat> seat,
                                const SeatPopup& popup, const std::function<void()>& invite);

    // The guest seat (0..7) of each reported speaker with its volume; the owner maps to the
    // host index. The local microphone (uid 0) is the own account.
    struct Speaker {
        int index = 0;
        unsigned volume = 0;
    };
    static std::vector<Speaker> SpeakerSeats(const std::vector<Platform::AudioVolumeInfo>& speakers,
                                             const RoomInfoManager& room, const ChatManager& chat);

    // The members that a "PrivateRoomNotification" carries; none when it carries no list.
    static std::optional<std::vector<VisibleUser>> PrivateRoomMembers(const Notification& notification);
    // The seat record of member `user` in a private room's strip.
    static ChatUser MemberChatUser(const VisibleUser& user);
    // The seat that a tap on member `user`'s cell shows when the seat list has none for it.
    static std::shared_ptr<ChatSeat> MemberSeat(const VisibleUser& user);
};

}  // namespace Ulvane
