/*
 * On each tick of a repeating timer, collects the levels above zero from the microphone and the
 * mixer and hands them, with one total, to the callback.
 */
#include "platform/media/VolumeIndicator.h"

#include "platform/media/MicrophonePath.h"

#include <algorithm>

namespace Ulvane::Platform {

void VolumeIndicator::Start(const Mixer& mixer, const MicrophonePath* microphone, double intervalSeconds,
                            Callback callback) {
    _timer = Timer::Every(intervalSeconds, [&mixer, microphone, callback = std::move(callback)] {
        std::vector<Mixer::SourceLevel> speakers;
        if (microphone != nullptr && microphone->Level().Level() > 0) {
            speakers.push_back({.id = 0, .level = microphone->Level().Level()});
        }
        for (const auto& level : mixer.Levels()) {
            if (level.level > 0) {
                speakers.push_back(level);
            }
        }
        // The microphone is not added to the mixer's total; the larger wins: 30 and 50 give 50.
        int total = mixer.TotalLevel();
        if (microphone != nullptr) {
            total = std::max(total, microphone->Level().Level());
        }
        // A copy, since the receiver may stop this indicator.
        const auto receiver = callback;
        // Has to stay last: once the receiver has stopped the timer, the captures may be gone.
        receiver(speakers, total);
    });
}

}  // namespace Ulvane::Platform
