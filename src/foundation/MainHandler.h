#pragma once
#include "foundation/Async.h"

#include "platform/engine/Behaviour.h"

#include <functional>

namespace Ulvane {

// Drains the main-thread queue of `ThreadUtils`: after each fixed step it takes at most
// `MaxActionPerFrame()` entries in queue order, runs the undelayed ones at once and starts a
// real-time wait for each delayed one. An action that throws is logged as an error and the
// drain goes on. `ThreadUtils::Setup` puts it on a root object, which it keeps across scene
// loads. Main thread.
class MainHandler final : public Platform::Behaviour {
public:
    static constexpr int DefaultMaxActionPerFrame = 6;

    // Read for each entry, so a change takes effect within the running batch.
    int MaxActionPerFrame() const { return _maxActionPerFrame; }
    void SetMaxActionPerFrame(int count) { _maxActionPerFrame = count; }

    // Stops the drain and every waiting delayed action (those never run), then starts the drain
    // again; the queue itself is kept.
    void StopRunDelay();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void StartRun();
    Task<> Run(unsigned generation);
    Task<> RunDelay(std::function<void()> action, float delay);
    static void RunGuarded(const std::function<void()>& action);

    int _maxActionPerFrame = DefaultMaxActionPerFrame;
    // Counts restarts, so that a drain stopped by one of its own actions takes no more entries.
    unsigned _generation = 0;
};

}  // namespace Ulvane
