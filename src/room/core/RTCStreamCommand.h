#pragma once
#include "foundation/Json.h"
#include "room/core/RTCStreamMessageInfo.h"

#include <string_view>

namespace Ulvane {

// A handler of data-stream messages, and the table of their wire strings. Handlers and senders
// use the constants, never the literals; peers send and expect exactly these texts.
class RTCStreamCommand {
public:
    static constexpr std::string_view LrcTime = "setLrcTime";
    static constexpr std::string_view StreamMusicCompleted = "streamMusicCompleted";
    static constexpr std::string_view TokenPrivilegeWillExpire = "tokenPrivilegeWillExpire";  // never sent
    static constexpr std::string_view ChorusMusicPlay = "chorusMusicPlay";
    static constexpr std::string_view ChorusTestDelay = "chorusTestDelay";
    static constexpr std::string_view ChorusReplayTestDelay = "chorusRepalyTestDelay";
    static constexpr std::string_view ChorusReady = "chorusReady";
    static constexpr std::string_view PlayMusic = "playMusic";

    virtual ~RTCStreamCommand() = default;

    // Main thread. `dataObject` is the envelope's `data` object, or null when it had none. May
    // throw; the router then skips the later handlers of this message.
    virtual void DoCommand(const RTCStreamMessageInfo& streamInfo, const Json& dataObject) = 0;
};

}  // namespace Ulvane
