#pragma once
#include <string_view>

namespace Ulvane {

// Moves the user from the room on screen to room `roomId` by passing through the boot scene
// again; the karaoke room and the live room both call it. Main thread only.
class RoomSwitch {
public:
    // The overlay shown over the old room until the boot screen is up.
    static constexpr std::string_view OverlayResourceName = "loadingCanvas";
    // How long the overlay stays over the boot screen, in seconds.
    static constexpr double OverlaySeconds = 0.5;

    // Shows the overlay (kept across the scene load) and joins the room with code 0 in a task
    // of the application. With the answer: logs it (code masked), drops the delayed
    // main-thread actions of the old room, sets `AccountManager::IsSwitchScene`, stores the
    // answer as the room setting (the rooms' conversion), loads "Boot" and removes the overlay
    // 0.5 s later. A failed join is logged, the overlay removed and the old room stays.
    static void Switch(int roomId);
};

}  // namespace Ulvane
