#pragma once
#include "room/screens/KaraokeManagers.h"
#include "room/screens/RoomMainPresenter.h"

#include "foundation/NotificationObserver.h"
#include "ui/BaseViewController.h"
#include "ui/View.h"

#include <initializer_list>
#include <memory>
#include <string_view>

namespace Ulvane {

class AlertView;
class RoomMicrophone;

// What every room main screen (3D, chat mode and live) does alike: the sheet and gift
// notifications, the more button, the app's trips to the background and back, its end and the
// hosting of its child screens. A base beside the screen's view controller base, which forwards
// `Resume`, `Pause` and `Destroy` here. Main thread only.
class RoomMainScreenEvents : public NotificationObserver {
public:
    static constexpr std::string_view ShowBlackListNotification = "ShowBlackListNotification";
    static constexpr std::string_view ChooseRecommendSongNotification = "ChooseRecommendSongNotification";
    static constexpr std::string_view GuestOpenGiftNotification = "GuestOpenGiftNotification";

    virtual KaraokeManagers& Managers() const = 0;
    virtual void ShowBottomGift() = 0;

    // The sheet and gift notifications; any other goes to `OnRoomNotification`.
    void OnNotification(const Notification& notification) override;
    // The room's settings for its owner and administrators; for anyone else, and for an
    // inspector, the question whether to leave.
    void OnMoreButton();

protected:
    // `screen` is the view controller that this is a base of; sheets open over it. `presenter`
    // (held weakly) is the screen's own.
    RoomMainScreenEvents(BaseViewController* screen, std::weak_ptr<RoomMainPresenter> presenter)
        : _screen(*screen), _mainPresenter(std::move(presenter)) {}

    virtual void OnRoomNotification(const Notification& /*notification*/) {}

    // Observes the room's song and owner notifications, the three above and `extra`.
    void ObserveRoom(std::initializer_list<std::string_view> extra = {});
    // After the base resume: a sheet waiting on a host payment asks about it, the queue's
    // updates come again and pending gift effects are dropped.
    void ResumeRoom();
    // After the base pause: the queue's updates stop.
    void PauseRoom();
    // Around the base destroy: no more notifications, then the messaging service ends.
    void StopObserving();
    void EndMessaging();

    // Adopts `child` and shows it in the element named `host`; nothing without either.
    void AttachChild(const std::shared_ptr<BaseViewController>& child, std::string_view host);
    static void SetDisplayed(const std::shared_ptr<View>& view, bool displayed);
    static void SetVisible(const std::shared_ptr<View>& view, bool visible);

private:
    BaseViewController& _screen;
    std::weak_ptr<RoomMainPresenter> _mainPresenter;
};

// The two karaoke main screens' answers to the room's song and owner notifications: the record
// buttons follow the song and the queue, a new owner is told once, and a song's end reaches the
// microphone.
class KaraokeMainScreenEvents : public RoomMainScreenEvents {
public:
    virtual RoomMicrophone& Microphone() = 0;
    virtual void UpdateOwnerChangeUI() = 0;

protected:
    using RoomMainScreenEvents::RoomMainScreenEvents;

    // The record buttons after a song or queue change.
    virtual void RefreshRecordState() = 0;

    void OnRoomNotification(const Notification& notification) override;

private:
    std::weak_ptr<AlertView> _changeOwnerAlert;
};

}  // namespace Ulvane
