#include "room/screens/main/RoomMainScreenEvents.h"

#include "room/api/ChoosenSongListRequestResonse.h"
#include "room/core/ImManager.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/screens/RoomSheetOpener.h"
#include "room/screens/main/RoomMicrophone.h"
#include "stage3d/gift/GiftManager.h"

#include "foundation/Notification.h"
#include "foundation/NotificationCenter.h"
#include "ui/AlertView.h"

namespace Ulvane {

void RoomMainScreenEvents::OnNotification(const Notification& notification) {
    const auto& name = notification.Name;
    if (name == ShowBlackListNotification) {
        RoomSheetOpener::Open(RoomSheet::BlackList, _screen, Managers());
    } else if (name == ChooseRecommendSongNotification) {
        RoomSheetOpener::Open(RoomSheet::ChooseRecommendSong, _screen, Managers());
    } else if (name == GuestOpenGiftNotification) {
        ShowBottomGift();
    } else {
        OnRoomNotification(notification);
    }
}

void RoomMainScreenEvents::OnMoreButton() {
    auto& room = Managers().GetRoomInfoManager();
    if (room.IsInspector() || (!room.IsOwner() && !room.IsAdmin())) {
        AlertView::Create("提示", "确定退出房间？", "取消", {}, "退出", [presenter = _mainPresenter](AlertView& alert) {
            alert.Dismiss();
            if (auto strong = presenter.lock()) {
                strong->LeaveRoom();
            }
        })->Show();
        return;
    }
    RoomSheetOpener::Open(RoomSheet::RoomSetting, _screen, Managers());
}

void RoomMainScreenEvents::ObserveRoom(std::initializer_list<std::string_view> extra) {
    auto& center = NotificationCenter::Default();
    for (const auto name : {SongManager::ChoosenSongListChangeNotification, SongManager::CurrentSongChangeNotification,
                            SongManager::EndOfSongNotification, RoomInfoManager::OwnerChangeNotification,
                            ShowBlackListNotification, ChooseRecommendSongNotification, GuestOpenGiftNotification}) {
        center.AddObserver(this, name);
    }
    for (const auto name : extra) {
        center.AddObserver(this, name);
    }
}

void RoomMainScreenEvents::ResumeRoom() {
    RoomSheetOpener::Resume(_screen);
    Managers().GetSongManager().SongResume();
    if (auto* gifts = Managers().GetGiftManager()) {
        gifts->ClearGiftList();
    }
}

void RoomMainScreenEvents::PauseRoom() {
    Managers().GetSongManager().SongPause();
}

void RoomMainScreenEvents::StopObserving() {
    NotificationCenter::Default().RemoveObserver(this);
}

void RoomMainScreenEvents::EndMessaging() {
    Managers().GetImManager().Destroy();
}

void RoomMainScreenEvents::AttachChild(const std::shared_ptr<BaseViewController>& child, std::string_view host) {
    auto container = _screen.GetView().FindViewByName<View>(host);
    if (!child || !container) {
        return;
    }
    _screen.AddChildViewController(child);
    container->AddSubView(child->GetView());
}

void RoomMainScreenEvents::SetDisplayed(const std::shared_ptr<View>& view, bool displayed) {
    if (view) {
        view->Root().SetStyle({.display = displayed ? Platform::Display::Flex : Platform::Display::None});
    }
}

void RoomMainScreenEvents::SetVisible(const std::shared_ptr<View>& view, bool visible) {
    if (view) {
        view->Root().SetStyle({.visibility = visible ? Platform::Visibility::Visible : Platform::Visibility::Hidden});
    }
}

void KaraokeMainScreenEvents::OnRoomNotification(const Notification& notification) {
    const auto& name = notification.Name;
    if (name == SongManager::CurrentSongChangeNotification) {
        RefreshRecordState();
    } else if (name == SongManager::ChoosenSongListChangeNotification) {
        if (const auto* data = notification.Data<ChoosenSongListRequestResonse>();
            data != nullptr && data->total == 0) {
            RefreshRecordState();
        }
    } else if (name == RoomInfoManager::OwnerChangeNotification) {
        UpdateOwnerChangeUI();
        RefreshRecordState();
        auto& room = Managers().GetRoomInfoManager();
        if (room.IsOwnerOnline() && room.IsOwner() && _changeOwnerAlert.expired() && room.IsUpdateOwner()) {
            auto alert = AlertView::Create("提示", "您已经成为新房主！", "我知道了", {});
            _changeOwnerAlert = alert;
            alert->Show();
        }
    } else if (name == SongManager::EndOfSongNotification) {
        if (const auto* song = notification.Data<ChoosenSongItem>()) {
            Microphone().OnEndOfSong(*song);
        }
    }
}

}  // namespace Ulvane
