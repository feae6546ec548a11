#pragma once
#include "room/screens/ComboGiftOffer.h"
#include "room/screens/KaraokeManagers.h"
#include "room/screens/KaraokePresenter.h"
#include "room/screens/RoomMainPresenter.h"
#include "room/screens/RoomMainScreen.h"
#include "room/screens/main/ComboGiftSender.h"

#include "foundation/NotificationObserver.h"
#include "ui/BaseViewController.h"
#include "ui/Button.h"
#include "ui/View.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane {

class AlertView;
class ImagePath;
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

    // Starts the messaging login of the screen's presenter; its success loads the avatars.
    void StartMessaging();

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

    BaseViewController& Screen() const { return _screen; }
    // Adopts `child` and shows it in the element named `host`; nothing without either.
    void AttachChild(const std::shared_ptr<BaseViewController>& child, std::string_view host);
    static void SetDisplayed(const std::shared_ptr<View>& view, bool displayed);
    static void SetVisible(const std::shared_ptr<View>& view, bool visible);

private:
    BaseViewController& _screen;
    std::weak_ptr<RoomMainPresenter> _mainPresenter;
};

// What the two karaoke main screens (3D and chat mode) do alike beyond that: the room's set-up
// at construction, the toolbar (gift, chat, record, combo resend, share, family), the share
// preview, and the answers to the room's song and owner notifications: the record buttons
// follow the song and the queue, a new owner is told once, and a song's end reaches the
// microphone.
class KaraokeMainScreenEvents : public RoomMainScreenEvents, public RoomMainScreen {
public:
    virtual RoomMicrophone& Microphone() = 0;
    virtual void UpdateOwnerChangeUI() = 0;

    void ShowComboGift(std::optional<ComboGiftOffer> offer, bool isshow) override;
    // The host's share of the room, once the presenter has the share answer and the screenshot;
    // its prepared picture shows in the preview.
    void ShowShareView();

protected:
    // `presenter` (held weakly) is the screen's own.
    KaraokeMainScreenEvents(BaseViewController* screen, const std::shared_ptr<KaraokePresenter>& presenter);

    // At construction: the song players get the room's bundle and the messaging login starts.
    void StartRoom();
    // Wires the toolbar of `view`; the record button runs `onRecord`. The combo button starts
    // withdrawn and the share preview hidden.
    void WireToolbar(View& view, std::function<void()> onRecord);
    // "karaoke_record_enable" or "karaoke_record_disable" of the common package on `button`.
    static void ShowRecordState(const std::shared_ptr<Button>& button, bool enable);

    // The record buttons after a song or queue change.
    virtual void RefreshRecordState() = 0;

    void OnRoomNotification(const Notification& notification) override;

private:
    std::weak_ptr<KaraokePresenter> _karaokePresenter;
    std::weak_ptr<AlertView> _changeOwnerAlert;
    ComboGiftSender _comboSender;
    std::optional<ComboGiftOffer> _comboGiftData;
    std::shared_ptr<View> _comboGift;
    std::shared_ptr<ImagePath> _shareView;
};

}  // namespace Ulvane
