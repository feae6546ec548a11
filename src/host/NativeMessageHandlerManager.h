#pragma once
#include "host/AsyncNativeMessageHandler.h"
#include "host/SyncNativeMessageHandler.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace Ulvane {

// The host-message handlers by path. It owns them; they stay for the life of the process.
// A second registration for the same path and kind replaces the first. Any thread.
class NativeMessageHandlerManager {
public:
    void RegisterNativeMessageHandler(std::string path, std::shared_ptr<SyncNativeMessageHandler> handler);
    void RegisterNativeMessageHandler(std::string path, std::shared_ptr<AsyncNativeMessageHandler> handler);
    // Null when none is registered.
    std::shared_ptr<SyncNativeMessageHandler> GetSyncNativeMessageHandler(std::string_view path) const;
    std::shared_ptr<AsyncNativeMessageHandler> GetAsyncNativeMessageHandler(std::string_view path) const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, std::shared_ptr<SyncNativeMessageHandler>, std::less<>> _syncNativeMessageHandlerMap;
    std::map<std::string, std::shared_ptr<AsyncNativeMessageHandler>, std::less<>> _asyncNativeMessageHandlerMap;
};

}  // namespace Ulvane
