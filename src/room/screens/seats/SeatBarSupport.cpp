/*
 * Turns the viewer's role, the room's state and incoming events into what a seat bar shows or
 * does, keeping no state of its own. A tap on the host seat goes from the role check to a seat
 * record built for the popup. A tap on a guest seat is sorted by role and seat state, and ends in
 * a toast, an invitation or the caller's popup. Volume reports and member notifications become
 * seat indexes and records that a bar can use directly. Anything that must last, such as the open
 * invitation alert, is held by the caller.
 */
#include "room/screens/seats/SeatBarSupport.h"

#include "foundation/AccountManager.h"
#include "foundation/List.h"
#include "foundation/Notification.h"
#include "platform/base/Log.h"
#include "room/core/ChatManager.h"
#include "room/core/IMUserCommandActionOf.h"
#include "room/core/ImManager.h"
#include "room/core/MicophoneOperate.h"
#include "room/core/RoomInfoManager.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/ToastDelegate.h"

#include <fmt/format.h>

#include <utility>

namespace Ulvane {

int SeatBarSupport::OwnId() {
    const auto account = AccountManager::Instance().GetAccount();
    return account ? account->Id : 0;
}

// Without a current toast sink the text is dropped, so callers need no check of their own.
void SeatBarSupport::ShowToast(const std::string& text) {
    if (const auto toasts = ToastDelegate::Current(); toasts && !text.empty()) {
        toasts->ShowToast(text, ToastDelegate::ShortDuration);
    }
}

void SeatBarSupport::ShowToast(const std::exception_ptr& error) {
    if (const auto toasts = ToastDelegate::Current(); toasts && error) {
        toasts->ShowToast(error, ToastDelegate::ShortDuration);
    }
}

// Bands end on multiples of five, which is why 1 is taken off before dividing: grade 10 gives 9 /
// 5 + 1 = 2 and grade 11 gives 10 / 5 + 1 = 3. The lower bound also catches zero and negative
// grades.
int SeatBarSupport::GetPicGradeIndex(int grade) {
    if (grade <= 5) {
        return 1;
    }
    if (grade >= 26) {
        return 6;
    }
    return (grade - 1) / 5 + 1;
}

std::string SeatBarSupport::CpPictureAddress(std::optional<int> grade) {
    return fmt::format("Cp_pic_k{}", GetPicGradeIndex(grade.value_or(1)));
}

// The grade goes in as it is, unlike the banded picture index: grade 12 gives Cp_cp_v12 here and
// Cp_pic_k3 above.
std::string SeatBarSupport::CpGradeAddress(std::optional<int> grade) {
    return fmt::format("Cp_cp_v{}", grade.value_or(1));
}

// Each call makes a new record, separate from the chat manager's seats, so changing it changes
// nothing in the room.
std::shared_ptr<ChatSeat> SeatBarSupport::MakeHostSeat(int userId, std::string icon) {
    auto seat = std::make_shared<ChatSeat>();
    seat->SetChatting(ChatUser{.Id = userId,
                               .Name = "主持人",
                               .Icon = std::move(icon),
                               .follow_state = 0,
                               .microphone_state = 1,
                               .cp_grade = 0,
                               .receive_diamond_amount = 0,
                               .offset_position = 0,
                               .avatar_frame_name = std::string()});
    return seat;
}

// Pass the state that `HostSeatState` gave for the same room. Administrator is given only while
// the owner is online, so the owner's own record is shown then and the acting owner's otherwise.
std::shared_ptr<ChatSeat> SeatBarSupport::HostSeatFor(const RoomInfoManager& room, GuestClickState state) {
    const auto info = room.GetRoomInfo();
    return state == GuestClickState::Administrator ? MakeHostSeat(info->owner_id, info->owner_icon)
                                                   : MakeHostSeat(info->proxy_owner_id, info->proxy_owner_icon);
}

// The KTV owner role alone counts only while the owner is offline; with the owner online it gives
// none, and the tap does nothing.
std::optional<GuestClickState> SeatBarSupport::HostSeatState(const RoomInfoManager& room) {
    const bool manager = room.IsSuperAdmin() || room.IsCreated() || room.IsViceLeader();
    if (room.IsOwnerOnline()) {
        return manager ? std::optional(GuestClickState::Administrator) : std::nullopt;
    }
    return manager || room.IsKtvOwner() ? std::optional(GuestClickState::KtvHost) : std::nullopt;
}

// The owner role is tested first, so an owner gets IsOwner for every seat, whoever sits there.
GuestClickState SeatBarSupport::GuestSeatState(const RoomInfoManager& room, const ChatSeat& seat) {
    if (room.IsOwner()) {
        return GuestClickState::IsOwner;
    }
    const int own = OwnId();
    // Without an account the own id is 0, which must not match a seated user whose id is also 0.
    const bool mine = own != 0 && seat.ChattingUser && seat.ChattingUser->Id == own;
    return mine ? GuestClickState::Guest : GuestClickState::Visitor;
}

// Any status other than 1 or 2 counts as not following and leaves a button that can be pressed.
void SeatBarSupport::ApplyFollowState(Button& button, int attentionStatus) {
    constexpr Platform::Color grey{0.5F, 0.5F, 0.5F, 1}, red{1, 0.33F, 0.26F, 1};
    if (attentionStatus == 1 || attentionStatus == 2) {
        ShowFollowState(button, attentionStatus == 1 ? "已关注" : "相互关注", grey, false);
    } else {
        ShowFollowState(button, "关注", red, true);
    }
}

void SeatBarSupport::ShowFollowState(Button& button, const std::string& desc, Platform::Color color, bool clickable) {
    button.SetText(desc);
    button.Root().SetStyle({.color = color});
    button.SetUserInteractionEnabled(clickable);
}

void SeatBarSupport::RegisterMicophoneOperate(ImManager& im, const Lifetime& owner,
                                              std::function<void(int index, int operate)> action) {
    RegisterMicophoneOperateFrom(im, owner,
                                 [action = std::move(action)](int, int index, int operate) { action(index, operate); });
}

// The registered command keeps `action`, so whatever it captures must stay valid while `owner`
// lives. The index and operate values are handed over as received; bounding them is left to
// `action`.
void SeatBarSupport::RegisterMicophoneOperateFrom(ImManager& im, const Lifetime& owner,
                                                  std::function<void(int senderId, int index, int operate)> action) {
    im.CommandManager().RegisterUserCommand(
        "room/micophone/operate",
        std::make_shared<IMUserCommandActionOf<MicophoneOperate>>(
            owner, [action = std::move(action)](int senderId, const IMUserProfile&, MicophoneOperate data) {
                Platform::Log::Info("room/micophone/operate {}", ToJsonString(data));
                action(senderId, data.index, data.operate);
            }));
}

void SeatBarSupport::AskInvitation(std::weak_ptr<AlertView>& open,
                                   std::function<void(bool, std::optional<Character3DData>, int)> answer,
                                   std::optional<Character3DData> character) {
    // `open` is emptied before the old alert is dismissed, so code run by the dismissal no longer
    // finds it there.
    if (const auto old = std::exchange(open, {}).lock()) {
        old->Dismiss();
    }
    // Each button handler holds its own copy of `reply`, so the answer sits behind a shared
    // pointer: using it from one button empties it for the other.
    const auto once = std::make_shared<decltype(answer)>(std::move(answer));
    const auto reply = [once, character = std::move(character)](bool agree) {
        // The answer is taken out before it is called, so a second tap, even one during the call,
        // finds nothing to run.
        if (const auto pending = std::exchange(*once, {})) {
            pending(agree, character, 0);
        }
    };
    auto alert = AlertView::Create(
        "提示", "房主邀请你成为贵宾，成为贵宾可随时发言~", "不接受",
        [reply](AlertView& shown) {
            reply(false);
            shown.Dismiss();
        },
        "接受",
        [reply](AlertView& shown) {
            reply(true);
            shown.Dismiss();
        });
    open = alert;
    alert->Show();
}

void SeatBarSupport::TapHostSeat(const RoomInfoManager& room, const SeatPopup& popup) {
    if (const auto state = HostSeatState(room)) {
        popup(*state, HostSeatFor(room, *state));
    }
}

void SeatBarSupport::TapInvitingSeat(const RoomInfoManager& room, std::shared_ptr<const ChatSeat> seat,
                                     const SeatPopup& popup, const std::function<void()>& invite) {
    if (!seat) {
        return;
    }
    if (room.IsOwner()) {
        // The pending invitation is tested before the occupant, so an inviting seat gets the toast
        // and never a second invitation.
        if (seat->State == ChatState::Inviting) {
            ShowToast("当前贵宾席邀请中，请不要重复邀请!");
        } else if (seat->ChattingUser) {
            popup(GuestClickState::IsOwner, std::move(seat));
        } else {
            invite();
        }
        return;
    }
    if (!seat->ChattingUser) {
        ShowToast("只有房主能邀请上贵宾席!");
        return;
    }
    // A missing id is nobody's, not the own seat of a user without an account.
    const bool own = seat->ChattingUser->Id != 0 && seat->ChattingUser->Id == OwnId();
    popup(own ? GuestClickState::Guest : GuestClickState::Visitor, std::move(seat));
}

// Results keep the order of the reports, and speakers without a seat are left out. The owner is
// tested before the seat lookup, so the owner's voice goes to the host seat only.
std::vector<SeatBarSupport::Speaker> SeatBarSupport::SpeakerSeats(
    const std::vector<Platform::AudioVolumeInfo>& speakers, const RoomInfoManager& room, const ChatManager& chat) {
    std::vector<Speaker> seats;
    const int own = OwnId();
    for (const auto& speaker : speakers) {
        const int id = speaker.uid == 0 ? own : static_cast<int>(speaker.uid);
        // This is the local microphone of a viewer without an account, who has no seat to pulse.
        if (id == 0) {
            continue;
        }
        // Negative volumes become 0 first; a plain cast would turn -1 into a huge unsigned number
        // that passes the pulse threshold.
        const unsigned volume = static_cast<unsigned>(std::max(speaker.volume, 0));
        if (id == room.OwnerId()) {
            seats.push_back({.index = HostIndex, .volume = volume});
            continue;
        }
        if (const int index = chat.GetSeatIndex(id); index != -1) {
            seats.push_back({.index = index, .volume = volume});
        }
    }
    return seats;
}

// Two payload types are accepted. An empty list still gives a value, so the caller can tell a room
// without members from a notification that carries no list.
std::optional<std::vector<VisibleUser>> SeatBarSupport::PrivateRoomMembers(const Notification& notification) {
    if (const auto* members = notification.Data<List<VisibleUser>>()) {
        return std::vector<VisibleUser>(members->begin(), members->end());
    }
    if (const auto* plain = notification.Data<std::vector<VisibleUser>>()) {
        return *plain;
    }
    return std::nullopt;
}

ChatUser SeatBarSupport::MemberChatUser(const VisibleUser& user) {
    return ChatUser{.Id = user.userId,
                    .Name = user.userName,
                    .Icon = user.icon,
                    .follow_state = 0,
                    .character = user.character,
                    .microphone_state = user.microphoneState,
                    .cp_grade = 0,
                    .receive_diamond_amount = 0,
                    .offset_position = 0,
                    .avatar_frame_name = std::string()};
}

// Unlike `MemberChatUser`, this sets only four fields and leaves `character` and the rest at their
// defaults.
std::shared_ptr<ChatSeat> SeatBarSupport::MemberSeat(const VisibleUser& user) {
    auto seat = std::make_shared<ChatSeat>();
    seat->SetChatting(ChatUser{
        .Id = user.userId, .Name = user.userName, .Icon = user.icon, .microphone_state = user.microphoneState});
    return seat;
}

}  // namespace Ulvane
