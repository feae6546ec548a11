/*
 * Turns the JSON text of a data-stream message into calls on the handlers listed under its
 * command, and passes outgoing text to the current sender. Registration fills a map from command
 * name to a list of shared entries, which dispatch copies before it calls out. Because the map and
 * the copy point to the same entries, a removal made during dispatch still reaches the running
 * loop through the entry's flag.
 */
#include "room/core/RTCStreamCommandManager.h"

#include "platform/base/Log.h"
#include "room/core/RTCStreamMessage.h"

#include <algorithm>
#include <exception>

namespace Ulvane {

void RTCStreamCommandManager::RegisterCommand(std::string_view name, const std::shared_ptr<RTCStreamCommand>& command) {
    if (!command) {
        return;
    }
    std::lock_guard lock(_mutex);
    auto found = _commands.find(name);
    if (found == _commands.end()) {
        found = _commands.emplace(std::string(name), std::vector<std::shared_ptr<Entry>>()).first;
    }
    // The raw pointer is only compared, never dereferenced, so it may outlive the handler.
    found->second.push_back(std::make_shared<Entry>(Entry{.command = command.get(), .handler = command}));
}

void RTCStreamCommandManager::UnregisterCommand(std::string_view name, const RTCStreamCommand* command) {
    std::lock_guard lock(_mutex);
    const auto found = _commands.find(name);
    if (found == _commands.end()) {
        return;
    }
    // With a null `command` only expired entries go, since registration refuses null.
    std::erase_if(found->second, [&](const std::shared_ptr<Entry>& entry) {
        // A dead entry may share its address with a newer handler, so it goes too.
        if (entry->command == command || entry->handler.expired()) {
            // Erasing takes the entry out of the map alone; the flag stops a dispatch that already
            // copied it.
            entry->removed = true;
            return true;
        }
        return false;
    });
}

bool RTCStreamCommandManager::ProcessStreamMessage(const RtcConnection& connection, std::uint32_t remoteUid,
                                                   std::int32_t streamId, std::string_view data, std::uint64_t sentTs) {
    try {
        const auto message = FromJsonString<RTCStreamMessage>(data);
        // Absent `data` and an explicit null both reach the handlers as a null value.
        const Json dataObject = message.data.value_or(Json());
        if (!dataObject.IsNull() && !dataObject.IsObject()) {
            Platform::Log::Info("Data-stream message from {} dropped: its data is no object", remoteUid);
            return true;
        }
        std::vector<std::shared_ptr<Entry>> entries;
        {
            std::lock_guard lock(_mutex);
            const auto found = _commands.find(message.command);
            if (found == _commands.end()) {
                return true;
            }
            std::erase_if(found->second, [](const std::shared_ptr<Entry>& entry) { return entry->handler.expired(); });
            // The copy lets a handler register or unregister under this name without locking the
            // mutex twice or upsetting the loop.
            entries = found->second;
        }
        for (const auto& entry : entries) {
            // The shared pointer keeps the handler alive until its call returns, even if its owner
            // drops it meanwhile.
            const auto handler = entry->handler.lock();
            if (entry->removed || !handler) {
                continue;
            }
            handler->DoCommand(
                RTCStreamMessageInfo{
                    .connection = connection, .remoteUid = remoteUid, .streamId = streamId, .sentTs = sentTs},
                dataObject);
        }
    } catch (const std::exception& error) {
        Platform::Log::Info("Data-stream message from {} dropped: {}", remoteUid, error.what());
    } catch (...) {
        Platform::Log::Info("Data-stream message from {} dropped: unknown failure", remoteUid);
    }
    return true;
}

void RTCStreamCommandManager::SetSender(std::weak_ptr<RTCStreamSender> sender) {
    _sender = std::move(sender);
}

std::size_t RTCStreamCommandManager::HandlerCount(std::string_view name) const {
    std::lock_guard lock(_mutex);
    const auto found = _commands.find(name);
    if (found == _commands.end()) {
        return 0;
    }
    // Expired entries are passed over but not erased here: three entries with one expired give 2.
    return static_cast<std::size_t>(std::count_if(found->second.begin(), found->second.end(),
                                                  [](const auto& entry) { return !entry->handler.expired(); }));
}

bool RTCStreamCommandManager::Send(const std::string& payload) {
    const auto sender = _sender.lock();
    return sender && sender->SendStreamMessage(payload);
}

}  // namespace Ulvane
