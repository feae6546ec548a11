#pragma once
#include "room/panels/settings/RoomSettingManagers.h"

#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/DataEvent.h"
#include "ui/LiveData.h"

#include <memory>
#include <string>

namespace Ulvane {

// The room settings' work: the owner's edits sent as room updates, the black-list count and
// leaving. Each operation returns at once and runs on the main thread, where the room record
// and its receivers live; results arrive through the observables. Made with `std::make_shared`
// by its sheet; its tasks outlive the sheet.
class RoomSettingPresenter : public BaseNoneArgumentsPresenter {
public:
    static constexpr std::string_view LiveOwnerLeaveMessage = "主播已离开， 确定退出房间。";

    explicit RoomSettingPresenter(const RoomSettingManagers& managers);

    bool _isChangeRoomName = false;  // the keyboard edits the name, else the notice
    LiveData<std::string> _changeRoomName;
    LiveData<std::string> _changeRoomNotice;
    LiveData<int> _nextSongType;
    DataEvent<bool> _muteState;
    LiveData<int> _blackUserAmount{-1};

    // The name or the notice (by `_isChangeRoomName`).
    void UpdateRoomInfo(std::string text);
    // On failure the shown value is delivered again, so the switch goes back.
    void UpdateNextSongType(int nextSongType);
    // On failure the opposite state is delivered, so the switch goes back.
    void UpdateMuteState(bool mute);
    // Leaves whatever the request answers, then asks the host to close the module.
    void LeaveRoom();
    void GetRoomInfo();

    RoomInfoManager& RoomInfo() const { return _roomInfoManager; }
    const std::weak_ptr<RoomScene>& KaraokeScene() const { return _scene; }
    // Room updates sent by this sheet so far (each carries the record's game type).
    int UpdatesSent() const { return _updatesSent; }
    // Of those, the ones that carried a next-song value.
    int NextSongUpdatesSent() const { return _nextSongUpdatesSent; }

private:
    RoomInfoManager& _roomInfoManager;
    ImManager& _imManager;
    RtcManager* _rtcManager;
    std::weak_ptr<RoomScene> _scene;
    int _updatesSent = 0;
    int _nextSongUpdatesSent = 0;
};

}  // namespace Ulvane
