#pragma once
#include "room/core/RTCStreamCommand.h"

#include <memory>
#include <string_view>

namespace Ulvane {

// What the room's managers reach of the live room's video engine, which sits above them: in
// room type 4 the channel's received data-stream commands are routed there, so registrations
// go there too. The engine registers itself for its own life. Main thread only.
class ILiveEngine {
public:
    virtual ~ILiveEngine() = default;

    // The live engine in force; null outside the live room.
    static ILiveEngine* Current() { return _current; }
    static void SetCurrent(ILiveEngine* engine) { _current = engine; }

    virtual void RegisterUserCommand(std::string_view name, const std::shared_ptr<RTCStreamCommand>& command) = 0;
    virtual void UnRegisterUserCommand(std::string_view name, const RTCStreamCommand* command) = 0;

private:
    static inline ILiveEngine* _current = nullptr;
};

}  // namespace Ulvane
