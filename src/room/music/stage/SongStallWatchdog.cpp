/*
 * Repeats one check: test whether to go on, wait, then act if the song is stalled. The running
 * flag allows one loop at a time and is tested again after the wait, because the loop may have
 * been cleared meanwhile.
 */
#include "room/music/stage/SongStallWatchdog.h"

#include "foundation/Async.h"
#include "platform/base/Future.h"
#include "platform/base/Log.h"

#include <exception>

namespace Ulvane {

void SongStallWatchdog::Start(Rules rules) {
    if (_running) {
        return;
    }
    _running = true;
    _lifetime.Start([this, rules = std::move(rules)]() -> Task<> {
        while (_running) {
            if (!rules.keepRunning()) {
                // Lowered before the loop returns, so a later start is accepted.
                _running = false;
                co_return;
            }
            co_await Platform::Delay(PassSeconds);
            try {
                if (_running && rules.stalled()) {
                    rules.act();
                }
            } catch (...) {
                // A pass that fails leaves the loop running.
                Platform::Log::Info("song watchdog: {}", "a pass failed");
            }
        }
    });
}

void SongStallWatchdog::Clear() {
    _running = false;
    _lifetime.Clear();
}

}  // namespace Ulvane
