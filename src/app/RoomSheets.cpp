#include "app/RoomSheets.h"

#include "room/panels/settings/RoomSettingBottomPopupView.h"
#include "room/panels/song/ChooseRecommendSongParentBottomPopupView.h"

#include <memory>

namespace Ulvane {

void RoomSheets::Install() {
    RoomSheetOpener::Install(&RoomSheets::Show);
}

void RoomSheets::Show(RoomSheet sheet, BaseViewController& parent, KaraokeManagers& managers) {
    switch (sheet) {
        case RoomSheet::RoomSetting:
            ShowRoomSetting(parent, managers);
            break;
        case RoomSheet::ChooseRecommendSong:
            ShowChooseRecommendSong(parent, managers);
            break;
        case RoomSheet::Gift:
        case RoomSheet::ActionList:
        case RoomSheet::BlackList:
            break;
    }
}

void RoomSheets::ShowRoomSetting(BaseViewController& parent, KaraokeManagers& managers) {
    parent.ShowBottomPopupView(std::make_shared<RoomSettingBottomPopupView>(
        RoomSettingManagers{.roomInfoManager = managers.GetRoomInfoManager(),
                            .imManager = managers.GetImManager(),
                            .rtcManager = &managers.GetRtcManager(),
                            .karaokeScene = managers.Scene()}));
}

void RoomSheets::ShowChooseRecommendSong(BaseViewController& parent, KaraokeManagers& managers) {
    parent.ShowBottomPopupView(ChooseRecommendSongParentBottomPopupView::Create(
        SongSheetManagers{.roomInfoManager = managers.GetRoomInfoManager(),
                          .songManager = managers.GetSongManager(),
                          .scene = managers.Scene()}));
}

}  // namespace Ulvane
