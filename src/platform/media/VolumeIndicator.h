#pragma once
#include "platform/base/MainScheduler.h"
#include "platform/media/Mixer.h"

#include <functional>
#include <vector>

namespace Ulvane::Platform {

class MicrophonePath;

// Tells, a few times a second on the main thread, how loud each source of a mixer is, the
// microphone as id 0, and the sum. Stops with the object.
class VolumeIndicator {
public:
    // `speakers` holds only the sources that are not silent.
    using Callback = std::function<void(const std::vector<Mixer::SourceLevel>& speakers, int totalLevel)>;

    // Main thread. `mixer` and `microphone` (may be null) are not owned and must outlive the
    // indicator or `Stop`.
    void Start(const Mixer& mixer, const MicrophonePath* microphone, double intervalSeconds, Callback callback);
    void Stop() { _timer.Cancel(); }

private:
    Timer _timer;
};

}  // namespace Ulvane::Platform
