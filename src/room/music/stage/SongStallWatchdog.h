#pragma once
#include "platform/base/Lifetime.h"

#include <functional>

namespace Ulvane {

// A loop on the main thread that looks every 2 s for a singer whose play positions stopped
// arriving, and acts on it. The karaoke song stage keeps two: the owner's, which
// asks whether to skip, and the proxy host's, which skips. Ends with its owner. Main thread only.
class SongStallWatchdog {
public:
    static constexpr double PassSeconds = 2;

    struct Rules {
        // Tested before each wait; false ends the loop (the owner went offline, say).
        std::function<bool()> keepRunning;
        // Tested after each wait: the song is stalled and nobody has acted on it yet.
        std::function<bool()> stalled;
        std::function<void()> act;
    };

    // Starts the loop; nothing while one runs.
    void Start(Rules rules);
    // Ends the loop; the pass in progress does not act.
    void Clear();
    bool IsRunning() const { return _running; }

private:
    bool _running = false;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane
