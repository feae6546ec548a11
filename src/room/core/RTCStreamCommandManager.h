#pragma once
#include "foundation/Model.h"
#include "room/core/RTCStreamCommand.h"
#include "room/core/RTCStreamMessageOf.h"
#include "room/core/RTCStreamSender.h"
#include "room/core/RtcConnection.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {

// Routes the messages of the room's data stream, {"command":…,"data":…} in UTF-8 JSON, to the
// handlers registered under their command's wire string (exact, case-sensitive), in
// registration order, and sends such messages through the channel's sender.
//
// Handlers are held weakly: one whose owner has dropped it is skipped and forgotten. Dispatch
// walks a snapshot, so a handler removed by an earlier one of the same message is skipped and
// one added meanwhile gets only later messages. Registration and removal take the router's
// lock; handlers run without it, on the main thread.
class RTCStreamCommandManager {
public:
    // Registering one handler twice makes it run twice per message.
    void RegisterCommand(std::string_view name, const std::shared_ptr<RTCStreamCommand>& command);
    // Removes every entry of that very handler object under the name; nothing else changes.
    void UnregisterCommand(std::string_view name, const RTCStreamCommand* command);

    // Decodes one received message and calls its handlers. A message that is no JSON object,
    // lacks `command` or carries a `data` that is neither an object nor null, and a handler that
    // throws (a `data` that does not fit its record, say), end this message's dispatch with a
    // warning in the log; a command nobody handles is dropped silently. Always true: nothing is
    // answered, and the next message is handled as usual.
    bool ProcessStreamMessage(const RtcConnection& connection, std::uint32_t remoteUid, std::int32_t streamId,
                              std::string_view data, std::uint64_t sentTs);

    // The stream to send on; held weakly, so a closed channel simply stops sending.
    void SetSender(std::weak_ptr<RTCStreamSender> sender);

    // Writes `data` as the message of `command` (a constant of `RTCStreamCommand`) and sends its
    // bytes. False without a sender or when the stream refused them.
    template <typename T>
    bool SendStreamCommand(std::string_view command, const T& data) {
        return Send(ToJsonString(RTCStreamMessageOf<T>{.command = std::string(command), .data = data}));
    }

    // Live handlers under the name; for tests.
    std::size_t HandlerCount(std::string_view name) const;

private:
    struct Entry {
        const RTCStreamCommand* command;  // identity, for removal
        std::weak_ptr<RTCStreamCommand> handler;
        bool removed = false;
    };

    bool Send(const std::string& payload);

    mutable std::mutex _mutex;
    std::map<std::string, std::vector<std::shared_ptr<Entry>>, std::less<>> _commands;
    std::weak_ptr<RTCStreamSender> _sender;
};

}  // namespace Ulvane
