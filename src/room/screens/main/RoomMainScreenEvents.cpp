/*
 * Carries the behaviour that room main screens share, in two layers. The base observes
 * notifications, answers those that open sheets or gifts, and passes the rest to
 * OnRoomNotification, where the karaoke layer refreshes the record buttons, announces a new owner
 * and tells the microphone about ended songs. The karaoke layer also wires the toolbar, whose
 * buttons reach the managers and the weakly held presenter at the time of the tap. Derived screens
 * supply the managers and the gift sheet through virtual methods, so the set-up calls belong in
 * their constructors or later.
 */
#include "room/screens/main/RoomMainScreenEvents.h"

#include "room/api/ChoosenSongListRequestResonse.h"
#include "room/core/ImManager.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/music/players/MusicPlayerFactory.h"
#include "room/screens/Karaoke.h"
#include "room/screens/RoomSheetOpener.h"
#include "room/screens/family/JoinFamilyApplyView.h"
#include "room/screens/main/RoomMicrophone.h"
#include "room/screens/main/RoomShare.h"
#include "room/screens/seats/ImagePath.h"
#include "stage3d/gift/GiftManager.h"

#include "host/NativeUtils.h"

#include "foundation/AssetsManager.h"
#include "foundation/Notification.h"
#include "foundation/NotificationCenter.h"
#include "platform/base/Log.h"
#include "ui/AlertView.h"

#include <utility>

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
    // The inspector test comes first, so an inspector who is also an administrator is still asked
    // about leaving and does not get the settings.
    if (room.IsInspector() || (!room.IsOwner() && !room.IsAdmin())) {
        // The alert holds the presenter weakly, so an alert still open after the screen has gone
        // does not keep the presenter alive, and its leave button then only dismisses it.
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

// Names passed in extra reach OnRoomNotification, unless they equal one of the three that
// OnNotification handles itself. StopObserving must run before this object is destroyed, since the
// centre is given this as the observer.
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

void RoomMainScreenEvents::StartMessaging() {
    if (const auto presenter = _mainPresenter.lock()) {
        // Login finishes later, perhaps after the presenter is gone. The callback therefore
        // captures the weak pointer; a strong one could keep the presenter alive through its own
        // callback.
        presenter->InitImManager([weak = _mainPresenter] {
            if (const auto strong = weak.lock()) {
                strong->InitUserCharacter();
            }
        });
    }
}

void RoomMainScreenEvents::ResumeRoom() {
    RoomSheetOpener::Resume(_screen);
    Managers().GetSongManager().SongResume();
    // The gift manager is handed out as a pointer and may be null, unlike the song manager, which
    // comes as a reference.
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

// Both the child and its host are checked before anything changes, so a missing host never leaves
// a controller adopted without its view on screen.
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

// The base keeps the presenter only as a RoomMainPresenter; the second weak pointer gives access
// to the karaoke calls such as GetShareData.
KaraokeMainScreenEvents::KaraokeMainScreenEvents(BaseViewController* screen,
                                                 const std::shared_ptr<KaraokePresenter>& presenter)
    : RoomMainScreenEvents(screen, presenter), _karaokePresenter(presenter) {}

// Managers() is pure virtual here, so this cannot be called from this class's own constructor; it
// has to wait for the constructor of the screen that implements it. Without a scene or a player
// factory the attachment is skipped and messaging still starts.
void KaraokeMainScreenEvents::StartRoom() {
    auto& managers = Managers();
    // The players need the bundle, which exists only now.
    if (auto* scene = Karaoke::Instance(); scene != nullptr && scene->LastPlayerFactory()) {
        scene->LastPlayerFactory()->Attach({.rtcManager = managers.GetRtcManager(),
                                            .songManager = managers.GetSongManager(),
                                            .roomInfoManager = managers.GetRoomInfoManager(),
                                            .scene = managers.Scene()});
    }
    StartMessaging();
}

void KaraokeMainScreenEvents::WireToolbar(View& view, std::function<void()> onRecord) {
    // A button that the layout lacks is skipped silently. The helper holds view by reference,
    // which is fine only because it is used within this call; the stored click handlers keep just
    // the action.
    const auto click = [&view](std::string_view name, std::function<void()> action) {
        if (const auto button = view.FindViewByName<Button>(name)) {
            button->SetOnClickListener([action = std::move(action)](Button&) { action(); });
        }
    };
    _comboGift = view.FindViewByName<View>("combogift");
    if (auto* preview = view.Root().FindByName("layout_karaoke_share_view")) {
        _shareView = std::make_shared<ImagePath>(preview->shared_from_this());
    }
    SetVisible(_shareView, false);
    click("gift_button", [this] {
        // Cleared before the sheet opens, so a user id left by an earlier opening does not carry
        // over. The guest gift notification calls ShowBottomGift without this reset.
        Managers().GetSongManager().openGiftUserId = 0;
        ShowBottomGift();
    });
    click("message_button", [this] { ShowKeyBoard(""); });
    click("record_button", std::move(onRecord));
    ShowComboGift(std::nullopt, false);
    click("sendgift_button", [this] {
        if (!_comboGiftData) {
            return;
        }
        // The offer is copied at the tap, so a later ShowComboGift that replaces or clears
        // _comboGiftData does not change what this send passes on.
        Screen().MainScope([this, offer = *_comboGiftData]() -> Task<> {
            co_await _comboSender.Send(Managers().GetRoomInfoManager().RoomId(), offer);
        });
    });
    // Only requests the share data; the preview itself appears through ShowShareView.
    click("share_button", [this] {
        if (const auto presenter = _karaokePresenter.lock()) {
            presenter->GetShareData();
        }
    });
    if (_shareView && _shareView->ShareButton) {
        _shareView->ShareButton->SetOnClickListener([this](Button&) {
            // Without a prepared picture the tap does nothing and the preview stays. Otherwise the
            // preview is hidden before the path goes to the host's share call.
            const auto path = _shareView->GetImagePath();
            if (path.empty()) {
                return;
            }
            SetVisible(_shareView, false);
            NativeUtils::ShareImagePath(path);
        });
    }
    // A family room offers its application to those outside the family.
    auto& room = Managers().GetRoomInfoManager();
    SetDisplayed(view.FindViewByName<View>("joinfamily_button"),
                 room.RoomType() == 2 && !room.GetRoomInfo()->is_family_member);
    click("joinfamily_button", [this] {
        FullScreenPopupView::Create<JoinFamilyApplyView>(Managers().GetRoomInfoManager().GetRoomInfo()->family_id)
            ->Show();
    });
}

// The offer and the visibility are set independently. A button shown with no offer ignores taps,
// and hiding the button does not by itself discard an offer passed along with it.
void KaraokeMainScreenEvents::ShowComboGift(std::optional<ComboGiftOffer> offer, bool isshow) {
    _comboGiftData = std::move(offer);
    SetDisplayed(_comboGift, isshow);
}

void KaraokeMainScreenEvents::ShowShareView() {
    const auto presenter = _karaokePresenter.lock();
    if (!presenter) {
        return;
    }
    RoomShare::ShowShareView(*presenter, Screen().GetLifetime().Bind([this](std::string path) {
        if (!_shareView) {
            return;
        }
        // Throws when the host's picture cannot be read; the preview then stays hidden.
        _shareView->SetImagePath(std::move(path));
        SetVisible(_shareView, true);
    }));
}

void KaraokeMainScreenEvents::ShowRecordState(const std::shared_ptr<Button>& button, bool enable) {
    if (button) {
        button->SetAssetImage(enable ? "GUI_karaoke_record_enable" : "GUI_karaoke_record_disable", nullptr,
                              &AssetsManager::Instance().CommonPackage());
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
        // The owner controls and record buttons are refreshed on each owner change, whether or not
        // the alert below follows.
        UpdateOwnerChangeUI();
        RefreshRecordState();
        auto& room = Managers().GetRoomInfoManager();
        // The weak pointer expires when the alert is destroyed, so repeated notifications cannot
        // stack a second alert while the first still exists. Holding it strongly would keep the
        // test false for good after the first alert.
        if (room.IsOwnerOnline() && room.IsOwner() && _changeOwnerAlert.expired() && room.IsUpdateOwner()) {
            auto alert = AlertView::Create("提示", "您已经成为新房主！", "我知道了", {});
            _changeOwnerAlert = alert;
            alert->Show();
        }
    } else if (name == SongManager::EndOfSongNotification) {
        // The microphone is told only when the notification carries the ended song; without that
        // payload nothing happens.
        if (const auto* song = notification.Data<ChoosenSongItem>()) {
            Microphone().OnEndOfSong(*song);
        }
    }
}

}  // namespace Ulvane
