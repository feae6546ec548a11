#pragma once
#include "foundation/GameMode.h"
#include "room/api/RoomShareRequest.h"
#include "room/screens/KaraokeManagers.h"
#include "room/screens/RoomMainPresenter.h"
#include "ui/Event.h"
#include "ui/LiveData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {

// The presenter of both karaoke room main screens: besides what every room main screen's
// presenter does (`RoomMainPresenter`), it joins the channel, follows the room's name and game
// mode, leaves the room (asked or forced by the server) and prepares a share with a screenshot
// of the room. Made with `std::make_shared` by the main screen, which holds it. Main thread.
class KaraokePresenter : public RoomMainPresenter {
public:
    // Takes a picture of the 3D room and hands its encoded PNG bytes to the callback, on the
    // main thread; the room scene installs it. Unset: a share has no screenshot.
    using ScreenShotTaker = std::function<void(std::function<void(std::vector<std::uint8_t>)>)>;
    static void SetScreenShotTaker(ScreenShotTaker taker);

    // A bundle of `KaraokeManagers::DefaultOptions()`.
    KaraokePresenter();
    explicit KaraokePresenter(KaraokeManagers::Options options);
    ~KaraokePresenter() override;

    Event JoinRoomEvent;  // the channel was joined
    LiveData<std::string> RoomName;
    // The last share answer and screenshot path; none until the first share. `ShareDataEvent`
    // says both are fresh.
    std::optional<RoomShareResponse> ShareData;
    std::optional<std::string> LocalImagePath;
    Event ShareDataEvent;
    LiveData<GameMode> GameModeData;

    // Joins the channel as broadcaster for the owner and administrators; `JoinRoomEvent` once
    // joined. A failure goes to the exception toast and signals nothing.
    void JoinRoom();
    // The leave request, then the host closes the module whatever the answer. Only the first
    // call leaves: a forced leave's timer and its confirmation both end here.
    void LeaveRoom() override;
    // The share request, then the screenshot; `ShareDataEvent` when both are there.
    void GetShareData();
    void GetScreenShot();

    bool IsLeaving() const { return _leaving; }

private:
    void OnForceLeave(const std::string& message);
    // Writes the screenshot; false (logged) when the file could not be written.
    bool SaveScreenShot(const std::vector<std::uint8_t>& bytes);

    bool _leaving = false;
    Lifetime _lifetime;  // the bundle's handlers for this presenter; first to go
};

}  // namespace Ulvane
