// Feeds arbitrary bytes to the room's data-stream router, with a handler for each record the
// stream carries: lyric times, song ends and the chorus's messages.
//   build/dev/tests/fuzz/fuzz_stream_messages -max_total_time=60
#include "platform/base/Log.h"

#include "room/core/RTCStreamCommand.h"
#include "room/core/RTCStreamCommandActionOf.h"
#include "room/core/RTCStreamCommandManager.h"
#include "room/core/RTCStreamMessageChorusMusicPlay.h"
#include "room/core/RTCStreamMessageChorusReady.h"
#include "room/core/RTCStreamMessageChorusReplayTestDelay.h"
#include "room/core/RTCStreamMessageChorusTestDelay.h"
#include "room/core/RTCStreamMessageLrcTimeData.h"
#include "room/core/RTCStreamMessagePlayMusic.h"
#include "room/core/RTCStreamMessageStreamMusicCompletedData.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using namespace Ulvane;

// Registers one do-nothing handler for each record type, so that a message's name selects the
// record its text is read into. The handlers are kept beside the manager for as long as it lives.
struct Router {
    template <typename T>
    void Handle(std::string_view name) {
        // T fixes the record that the text is converted to; the name passed in must be the command
        // that carries that record.
        auto handler = std::make_shared<RTCStreamCommandActionOf<T>>([](const RTCStreamMessageInfo&, const T&) {});
        stream.RegisterCommand(name, handler);
        // Moved only after the registration has used the pointer. Without this entry the last
        // strong reference would go when Handle returns, and the command would have no handler
        // left.
        handlers.push_back(std::move(handler));
    }
    Router() {
        Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
        Handle<RTCStreamMessageLrcTimeData>(RTCStreamCommand::LrcTime);
        Handle<RTCStreamMessageStreamMusicCompletedData>(RTCStreamCommand::StreamMusicCompleted);
        Handle<RTCStreamMessageChorusMusicPlay>(RTCStreamCommand::ChorusMusicPlay);
        Handle<RTCStreamMessageChorusTestDelay>(RTCStreamCommand::ChorusTestDelay);
        Handle<RTCStreamMessageChorusReplayTestDelay>(RTCStreamCommand::ChorusReplayTestDelay);
        Handle<RTCStreamMessageChorusReady>(RTCStreamCommand::ChorusReady);
        Handle<RTCStreamMessagePlayMusic>(RTCStreamCommand::PlayMusic);
    }
    RTCStreamCommandManager stream;
    std::vector<std::shared_ptr<RTCStreamCommand>> handlers;  // the router holds them weakly
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One router serves the whole run, which spares the registrations for each input.
    static Router router;
    // A view of the caller's bytes, not a copy, and valid only during this call.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)router.stream.ProcessStreamMessage(RtcConnection{.channelId = "room", .localUid = 1}, 2, 1, text, 0);
    return 0;
}
