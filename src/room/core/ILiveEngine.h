#pragma once
#include "room/core/RTCStreamCommand.h"
#include "room/core/RtcManager.h"

#include <memory>
#include <string_view>

namespace Ulvane {

// What the room's managers and players reach of the live room's video engine, which sits above
// them: in room type 4 the channel's received data-stream commands are routed there, so
// registrations go there too; the role switch with its latency choice, and the receivers of
// join successes and volume reports. The engine registers itself for its own life. Main thread only.
class ILiveEngine {
public:
    virtual ~ILiveEngine() = default;

    // The live engine in force; null outside the live room.
    static ILiveEngine* Current() { return _current; }
    static void SetCurrent(ILiveEngine* engine) { _current = engine; }

    virtual void RegisterUserCommand(std::string_view name, const std::shared_ptr<RTCStreamCommand>& command) = 0;
    virtual void UnRegisterUserCommand(std::string_view name, const RTCStreamCommand* command) = 0;
    // Role 1 broadcaster (microphone when `recordEnable`, the player always), else audience.
    virtual void SwitchRole(int role, bool recordEnable) = 0;
    // One receiver each, held weakly; a new one replaces the old.
    virtual void SetCallback(std::weak_ptr<RtcManager::Callback> callback) = 0;
    virtual void SetAudioVolumeCallback(std::weak_ptr<RtcManager::AudioVolumeCallback> callback) = 0;

private:
    static inline ILiveEngine* _current = nullptr;
};

}  // namespace Ulvane
