/*
 * Switches the user's microphone locally and reports the change outward. The full path is a
 * request, then the local switch, the seat icon and the group command, in that order, so a failed
 * request leaves all of them as they were. An owner's group command, the end of a song and a scene
 * change for an unseated guest go to the local switch without a request. The paths share the song
 * manager's RecordEnable flag, which a toggle reads back to choose its new state.
 */
#include "room/screens/main/RoomMicrophone.h"

#include "room/api/MicrophoneRequest.h"
#include "room/core/IMUserCommand.h"
#include "room/core/IMUserCommandActionOf.h"

#include "foundation/AccountManager.h"
#include "foundation/BaseException.h"
#include "foundation/Json.h"
#include "foundation/NetworkManager.h"
#include "foundation/NotificationCenter.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/channel/ChannelTypes.h"

#include <exception>
#include <string>
#include <utility>

namespace Ulvane {
namespace {

using Platform::Log;

constexpr int Broadcaster = static_cast<int>(Platform::ClientRole::Broadcaster);
constexpr int Audience = static_cast<int>(Platform::ClientRole::Audience);

}  // namespace

RoomMicrophone::RoomMicrophone(KaraokeManagers& managers, Hooks hooks)
    : _managers(managers), _hooks(std::move(hooks)) {}

// Asks the account manager on each call, so a sign-out counts at once. Callers have to handle the
// empty result, which keeps a missing account from being compared as if it were an id.
std::optional<int> RoomMicrophone::OwnId() {
    const auto account = AccountManager::Instance().GetAccount();
    if (!account) {
        return std::nullopt;
    }
    return account->Id;
}

int RoomMicrophone::SeatIndex() const {
    const auto own = OwnId();
    return own ? _managers.GetChatManager().GetSeatIndex(*own) : -1;
}

bool RoomMicrophone::IsSingerOrChorus() const {
    const auto own = OwnId();
    const auto& song = _managers.GetSongManager().CurrentSong();
    if (!own || !song) {
        return false;
    }
    // The partner is tested for presence before its id is read. With user 5 singing and user 8 as
    // partner both ids match; without a partner only 5 does.
    return song->user.id == *own || (song->chrous_user && song->chrous_user->id == *own);
}

void RoomMicrophone::ControlMicrophoneState(bool state) {
    auto& room = _managers.GetRoomInfoManager();
    auto& rtc = _managers.GetRtcManager();
    // A guest's channel role follows the state, and the role is switched before listeners are
    // notified. For the owner no role is touched: opening only posts the notification, closing
    // posts nothing.
    if (!room.IsOwner()) {
        if (state) {
            rtc.SwitchRole(Broadcaster, true);
            NotificationCenter::Default().Post(std::string(RoomInfoManager::SwitchRoleBroadCaster));
        } else {
            rtc.SwitchRole(Audience, false);
        }
    } else if (state) {
        NotificationCenter::Default().Post(std::string(RoomInfoManager::SwitchRoleBroadCaster));
    }
    // Owner and guest both end here. The flag has to agree with what the channel is told, because
    // the next toggle is computed from it.
    _managers.GetSongManager().RecordEnable = state;
    rtc.UpdateRecordEnable(state);
    if (_hooks.showRecordState) {
        _hooks.showRecordState(state);
    }
}

void RoomMicrophone::SendMicrophoneRequest(int index, std::optional<bool> state) {
    _lifetime.Start([this, index, state]() -> Platform::Task<> {
        try {
            co_await SendMicrophoneRequestTask(index, state);
        } catch (...) {
            // No caller awaits this task, so this is the last place where a failed request can be
            // reported.
            Log::Error("麦克风状态: {}", MessageOf(std::current_exception()));
        }
    });
}

Platform::Task<> RoomMicrophone::SendMicrophoneRequestTask(int index, std::optional<bool> state) {
    Log::Info("发送同步麦请求:{0} time:{1}", index, Platform::Clock::Current().Now());
    // Settled before the wait, so a flag that changes in the meantime does not alter what is
    // applied afterwards. With RecordEnable true and no state given, newState is false and operate
    // is 0.
    const bool newState = state.value_or(!_managers.GetSongManager().RecordEnable);
    const int operate = newState ? 1 : 0;
    const auto answer = co_await NetworkManager::Instance().SendAsync<EmptyModel>(
        MicrophoneRequest(_managers.GetRoomInfoManager().RoomId(), operate));
    // Value() throws on a failed answer, so this log line is also the guard that keeps the steps
    // below from running after a refusal.
    Log::Info("麦克风状态:{}", ToJsonString(answer.Value().Data));
    ControlMicrophoneState(newState);
    if (_hooks.updateGuestMicophone) {
        _hooks.updateGuestMicophone(index, operate);
    }
    Log::Info("***发送开闭麦3");
    SendGroupMicrophone(index, operate);
}

Platform::Task<> RoomMicrophone::UpdateMicrophoneRequest(int operate) {
    const auto answer = co_await NetworkManager::Instance().SendAsync<EmptyModel>(
        MicrophoneRequest(_managers.GetRoomInfoManager().RoomId(), operate));
    // Called only for its throw; without it a failed answer would go unnoticed by the caller.
    answer.Value();
}

void RoomMicrophone::SendGroupMicrophone(int index, int operate) {
    _managers.GetImManager().SendGroupCommand(IMUserCommand::MicophoneOperate, 0,
                                              MicophoneOperate{.index = index, .operate = operate});
}

void RoomMicrophone::OnMicophoneOperate(int senderId, const MicophoneOperate& data) {
    // The command is the owner's seat control; anybody else's would switch a real microphone.
    if (senderId != _managers.GetRoomInfoManager().OwnerId()) {
        return;
    }
    // The -1 needs its own test: a command sent from off the seats carries index -1 too, and would
    // otherwise match a user who sits nowhere.
    const int index = SeatIndex();
    if (index != -1 && data.index == index) {
        ControlMicrophoneState(data.operate == 1);
    }
}

void RoomMicrophone::MicphoneStateAct(int userid, int state) {
    const auto own = OwnId();
    if (!own || userid != *own) {
        return;
    }
    auto& room = _managers.GetRoomInfoManager();
    const int index = SeatIndex();
    // The index may still be -1 here, for an owner off the seats or in a room of type 3, and is
    // passed on as it is. A guest without a seat in another room type only switches locally.
    if (index != -1 || room.IsOwner() || room.RoomType() == 3) {
        SendMicrophoneRequest(index, state == 1);
    } else {
        ControlMicrophoneState(state == 1);
    }
}

void RoomMicrophone::OnEndOfSong(const ChoosenSongItem& song) {
    const auto own = OwnId();
    if (!own || song.user.id != *own) {
        return;
    }
    Log::Info("直接切歌");
    auto& room = _managers.GetRoomInfoManager();
    if (room.is_kg_mode()) {
        _managers.GetRtcManager().StopAudioRecord();
    }
    _managers.GetSongManager().SetAudioEffect(0);
    if (room.IsOwner()) {
        return;
    }
    // The owner has returned by now and keeps the microphone as it was. This path sends no request
    // to the back end.
    ControlMicrophoneState(false);
    if (const int index = SeatIndex(); index != -1) {
        if (_hooks.updateGuestMicophone) {
            _hooks.updateGuestMicophone(index, 0);
        }
        SendGroupMicrophone(index, 0);
    }
}

void RoomMicrophone::RegisterHandlers() {
    // The action is tied to _lifetime because the lambda holds a bare this, which must not be used
    // once the object is gone.
    _managers.GetImManager().CommandManager().RegisterUserCommand(
        IMUserCommand::MicophoneOperate,
        std::make_shared<IMUserCommandActionOf<MicophoneOperate>>(
            _lifetime,
            [this](int sendId, const IMUserProfile&, MicophoneOperate data) { OnMicophoneOperate(sendId, data); }));
}

}  // namespace Ulvane
