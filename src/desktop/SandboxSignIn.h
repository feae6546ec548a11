#pragma once
#include "desktop/DesktopHost.h"
#include "desktop/SandboxClient.h"
#include "room/music/works/WorksSettings.h"

#include <optional>
#include <string>

namespace Ulvane {

class SandboxClient;

// What the phone app does before it opens the module: signs in to the sandbox as sample
// account `user` and, for a scene in a room, joins the scene's sample room (or `room`).
// Blocks while it waits (start-up only); throws std::runtime_error saying what failed.
class SandboxSignIn {
public:
    struct SignedIn {
        DesktopHostSettings host;
        std::string cdnUrl;  // the content network's base address, ending with "/"
        SandboxBrokers brokers;
        WorksSettings storage;  // where recorded works are uploaded
    };

    // `scene` is one of `DesktopScenes()`.
    static SignedIn Run(SandboxClient& client, int user, const std::string& scene, std::optional<int> room);
};

// The host's part of starting the module on the current engine: the rooms' messaging and
// channel on the sandbox's `brokers`, the application class with its data folder and the
// storage of recorded works, the five load-time hooks and the boot scene, whose first frame
// runs here.
void StartModule(const std::string& persistentDataPath, const SandboxBrokers& brokers, WorksSettings storage = {});

}  // namespace Ulvane
