#pragma once
#include "room/api/RoomShareRequest.h"
#include "room/screens/KaraokeManagers.h"

#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane {

class AlertView;

// The presenter of the live room's main screen. It builds the room's managers bundle (over the
// live scene, without a channel engine of its own: the video engine joins the channel), logs in
// to the room's messaging group and reports it, refreshes the own avatar data, shows the exit
// alert once when the server or the room's owner orders everybody out, and leaves the room.
// Made with `std::make_shared` by the main screen, which holds it; it owns the bundle. Main thread.
class LivebroadcastPresenter : public BaseNoneArgumentsPresenter {
public:
    static constexpr std::string_view ScreenShotName = "karaoke_screen_shot.png";  // in the image cache
    static constexpr double ForceLeaveSeconds = 5;

    // The bundle of a live room: the host's options, the live scene, its song players and a
    // stage for the gift and entrance queues.
    static KaraokeManagers::Options DefaultOptions();

    LivebroadcastPresenter();
    explicit LivebroadcastPresenter(KaraokeManagers::Options options);
    ~LivebroadcastPresenter() override;

    KaraokeManagers& GetKaraokeManagers() const { return *karaokeMgr; }

    std::optional<RoomShareResponse> ShareData;
    std::string LocalImagePath;
    Event ShareDataEvent;

    // The messaging login; once joined, the back end is told and `callback` (when set) runs after
    // its answer, whatever it says. A failed login is logged and runs nothing.
    void InitImManager(std::function<void()> callback);
    void JoinRoomImMessage(int roomId, std::function<void()> callback);
    // Nothing: the live video engine joins the channel.
    void JoinRoom() {}
    void InitUserCharacter();
    // The first order out of the presenter's life shows an alert with `message` and one "确定",
    // which leaves; later orders show nothing.
    void ShowExitAlertView(const std::string& message);
    const std::shared_ptr<AlertView>& ExitAlertView() const { return _exitAlertView; }
    // Audience role first, then the leave request; the host closes the module whatever happened.
    void LeaveRoom();
    void ForceLeaveRoom();
    // The share answer, then a screenshot of the live scenery; `ShareDataEvent` when both are there.
    void GetShareData();
    void GetScreenShot();

private:
    std::unique_ptr<KaraokeManagers> karaokeMgr;
    std::shared_ptr<AlertView> _exitAlertView;
    Lifetime _lifetime;  // the bundle's handlers for this presenter; first to go
};

}  // namespace Ulvane
