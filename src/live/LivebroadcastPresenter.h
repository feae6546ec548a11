#pragma once
#include "room/api/RoomShareRequest.h"
#include "room/screens/KaraokeManagers.h"
#include "room/screens/RoomMainPresenter.h"

#include "ui/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane {

class AlertView;

// The presenter of the live room's main screen. Besides what every room main screen's presenter
// does (`RoomMainPresenter`), it builds the bundle over the live scene, without a channel
// engine of its own (the video engine joins the channel), shows the exit alert once when the
// server or the room's owner orders everybody out, and leaves the room. Made with
// `std::make_shared` by the main screen, which holds it. Main thread.
class LivebroadcastPresenter : public RoomMainPresenter {
public:
    // The bundle of a live room: the host's options, the live scene, its song players and a
    // stage for the gift and entrance queues.
    static KaraokeManagers::Options DefaultOptions();

    LivebroadcastPresenter();
    explicit LivebroadcastPresenter(KaraokeManagers::Options options);
    ~LivebroadcastPresenter() override;

    std::optional<RoomShareResponse> ShareData;
    std::string LocalImagePath;
    Event ShareDataEvent;

    // Nothing: the live video engine joins the channel.
    void JoinRoom() {}
    // The first order out of the presenter's life shows an alert with `message` and one "确定",
    // which leaves; later orders show nothing.
    void ShowExitAlertView(const std::string& message);
    const std::shared_ptr<AlertView>& ExitAlertView() const { return _exitAlertView; }
    // Audience role first, then the leave request; the host closes the module whatever happened.
    void LeaveRoom() override;
    // The share answer, then a screenshot of the live scenery; `ShareDataEvent` when both are there.
    void GetShareData();
    void GetScreenShot();

private:
    std::shared_ptr<AlertView> _exitAlertView;
    Lifetime _lifetime;  // the bundle's handlers for this presenter; first to go
};

}  // namespace Ulvane
