#include "app/RoomSheets.h"

#include "room/panels/settings/RoomSettingBottomPopupView.h"

#include <memory>

namespace Ulvane {

void RoomSheets::ShowRoomSetting(BaseViewController& parent, KaraokeManagers& managers) {
    parent.ShowBottomPopupView(std::make_shared<RoomSettingBottomPopupView>(
        RoomSettingManagers{.roomInfoManager = managers.GetRoomInfoManager(),
                            .imManager = managers.GetImManager(),
                            .rtcManager = &managers.GetRtcManager(),
                            .karaokeScene = managers.Scene()}));
}

}  // namespace Ulvane
