#include "host/NativeMessageHandlerManager.h"

namespace Ulvane {

void NativeMessageHandlerManager::RegisterNativeMessageHandler(std::string path,
                                                               std::shared_ptr<SyncNativeMessageHandler> handler) {
    std::lock_guard lock(_mutex);
    _syncNativeMessageHandlerMap[std::move(path)] = std::move(handler);
}

void NativeMessageHandlerManager::RegisterNativeMessageHandler(std::string path,
                                                               std::shared_ptr<AsyncNativeMessageHandler> handler) {
    std::lock_guard lock(_mutex);
    _asyncNativeMessageHandlerMap[std::move(path)] = std::move(handler);
}

std::shared_ptr<SyncNativeMessageHandler> NativeMessageHandlerManager::GetSyncNativeMessageHandler(
    std::string_view path) const {
    std::lock_guard lock(_mutex);
    const auto found = _syncNativeMessageHandlerMap.find(path);
    return found == _syncNativeMessageHandlerMap.end() ? nullptr : found->second;
}

std::shared_ptr<AsyncNativeMessageHandler> NativeMessageHandlerManager::GetAsyncNativeMessageHandler(
    std::string_view path) const {
    std::lock_guard lock(_mutex);
    const auto found = _asyncNativeMessageHandlerMap.find(path);
    return found == _asyncNativeMessageHandlerMap.end() ? nullptr : found->second;
}

}  // namespace Ulvane
