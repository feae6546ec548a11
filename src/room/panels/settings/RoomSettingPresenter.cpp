/*
 * Sends the settings edits as room updates and publishes each new value only after its request
 * succeeds. The update counters rise before the task starts, so on closing the page can tell that
 * a request went out even if its answer is still pending. Leaving and the black-list count are
 * separate requests that touch neither counter.
 */
#include "room/panels/settings/RoomSettingPresenter.h"

#include "room/api/RoomInfoRequest.h"
#include "room/api/RoomLeaveRequst.h"
#include "room/core/IMUserCommand.h"
#include "room/core/RoomForceLeaveCmdData.h"

#include "host/NativeUtils.h"

#include "foundation/Model.h"
#include "ui/Toast.h"

#include <exception>
#include <utility>

namespace Ulvane {

RoomSettingPresenter::RoomSettingPresenter(const RoomSettingManagers& managers)
    : _changeRoomName(managers.roomInfoManager.RoomName()),
      _changeRoomNotice(managers.roomInfoManager.Notice()),
      _nextSongType(managers.roomInfoManager.NextSongType()),
      _muteState(managers.roomInfoManager.Mute()),
      _roomInfoManager(managers.roomInfoManager),
      _imManager(managers.imManager),
      _rtcManager(managers.rtcManager),
      _scene(managers.karaokeScene) {}

void RoomSettingPresenter::UpdateRoomInfo(std::string text) {
    ++_updatesSent;
    // `isName` is fixed at the call, so opening the other field's keyboard while the request runs
    // does not redirect the answer.
    MainScope([this, text = std::move(text), isName = _isChangeRoomName]() -> Task<> {
        try {
            // The field that is not edited goes out as an empty string.
            co_await _roomInfoManager.UpdateRoomInfo(isName ? text : "", isName ? "" : text, std::nullopt,
                                                     std::nullopt);
            (isName ? _changeRoomName : _changeRoomNotice).Post(text);
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

void RoomSettingPresenter::UpdateNextSongType(int nextSongType) {
    ++_updatesSent;
    // Counted apart as well, because the other updates carry no next-song value.
    ++_nextSongUpdatesSent;
    MainScope([this, nextSongType]() -> Task<> {
        try {
            co_await _roomInfoManager.UpdateRoomInfo("", "", nextSongType, std::nullopt);
            _nextSongType.Post(nextSongType);
        } catch (...) {
            // The switch has already moved, but the observable still holds the old value: from 0,
            // a failed change to 1 delivers 0 again.
            _nextSongType.ForceNotifyAsync();
            ShowToast(std::current_exception());
        }
    });
}

void RoomSettingPresenter::UpdateMuteState(bool mute) {
    ++_updatesSent;
    MainScope([this, mute]() -> Task<> {
        try {
            co_await _roomInfoManager.UpdateRoomInfo("", "", std::nullopt, mute);
            _muteState.Post(mute);
        } catch (...) {
            // A failed switch to true posts false.
            _muteState.Post(!mute);
            ShowToast(std::current_exception());
        }
    });
}

// A failure is shown as a toast but stops nothing after the `try`: the recording is cleared, the
// loading view hidden and the module closed in either case.
void RoomSettingPresenter::LeaveRoom() {
    MainScope([this]() -> Task<> {
        ShowLoadingView();
        try {
            co_await Send<EmptyModel>(RoomLeaveRequst(_roomInfoManager.RoomId()));
            // The group command follows the leave request, so a request that throws also skips the
            // command.
            if (_roomInfoManager.RoomType() == 4 && _roomInfoManager.IsOwner()) {
                _imManager.SendGroupCommand(IMUserCommand::LiveRoomOwnerLeave, 0,
                                            RoomForceLeaveCmdData{.message = std::string(LiveOwnerLeaveMessage)});
            }
        } catch (...) {
            Toast::Show(std::current_exception(), Toast::Duration::Short);
        }
        if (_rtcManager != nullptr) {
            _rtcManager->ClearTempAudioRecord();
        }
        HideLoadingView();
        NativeUtils::Close();
    });
}

void RoomSettingPresenter::GetRoomInfo() {
    MainScope([this]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            const auto answer = co_await Send<RoomInfoResponse>(RoomInfoRequest(_roomInfoManager.RoomId()));
            // On failure nothing is posted, and the count keeps its last value, at first -1.
            _blackUserAmount.Post(answer.Value().Data.black_user_amount);
        } catch (...) {
            Toast::Show(std::current_exception(), Toast::Duration::Short);
        }
    });
}

}  // namespace Ulvane
