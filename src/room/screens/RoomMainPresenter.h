#pragma once
#include "room/screens/KaraokeManagers.h"

#include "ui/BaseNoneArgumentsPresenter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {

// What the karaoke and the live main screens' presenters share: the room's managers bundle,
// which it owns, the messaging login and its report, the avatars' reload, the forced leave's
// wait and the screenshot file of a share. Made with `std::make_shared` by the main screen.
// Main thread only.
class RoomMainPresenter : public BaseNoneArgumentsPresenter {
public:
    static constexpr std::string_view ScreenShotName = "karaoke_screen_shot.png";  // in the image cache
    static constexpr double ForceLeaveSeconds = 5;

    ~RoomMainPresenter() override;

    KaraokeManagers& GetKaraokeManagers() const { return *_karaokeManagers; }

    // The messaging login; once joined, the back end is told and `callback` (when set) runs
    // after its answer, whatever it is. A failed login is logged and runs nothing.
    void InitImManager(std::function<void()> callback);
    void JoinRoomImMessage(int roomId, std::function<void()> callback);
    // Reloads the avatars; nothing in a room without them.
    void InitUserCharacter();
    virtual void LeaveRoom() = 0;
    // Leaves after `ForceLeaveSeconds`.
    void ForceLeaveRoom();

protected:
    // `logName` starts the presenter's log lines.
    RoomMainPresenter(std::unique_ptr<KaraokeManagers> karaokeManagers, std::string logName);

    // Writes a screenshot's PNG bytes to the image cache: its path, or none (logged) when there
    // are no bytes or the file could not be written.
    std::optional<std::string> WriteScreenShot(const std::vector<std::uint8_t>& bytes) const;
    const std::string& LogName() const { return _logName; }

private:
    std::unique_ptr<KaraokeManagers> _karaokeManagers;
    std::string _logName;
};

}  // namespace Ulvane
