/*
 * Carries traffic both ways between the module and the host app. Outgoing actions go through a
 * replaceable transport; an asynchronous one leaves its callback in `_callbackMap` under a fresh
 * id until `OnNativeCallback` takes it out. Incoming messages are routed by path to a handler, and
 * the outcome returns to the host as an action of its own. `_mutex` guards the transport pointer,
 * the callback map and the random generator, and is released before a transport or callback runs.
 */
#include "host/Bridge.h"

#include "host/AndroidBridge.h"
#include "host/FakeBridge.h"
#include "host/NativeMessageReceiver.h"
#include "host/NativeUtils.h"

namespace Ulvane {

Bridge& Bridge::Instance() {
    static Bridge* const instance = new Bridge();  // never destroyed: late answers may arrive at exit
    return *instance;
}

// The fake transport stands in until `DoSetup` or `SetTransport` replaces it, so `_bridge` is set
// from the start.
Bridge::Bridge() : _bridge(std::make_shared<FakeBridge>()), _random(std::random_device{}()) {}

void Bridge::DoSetup() {
    // Comes first because the constructor throws when the host has no bridge object; the receiver
    // is then not registered and the previous transport stays.
    SetTransport(std::make_shared<AndroidBridge>());
    NativeMessageReceiver::Register();
}

void Bridge::SetTransport(std::shared_ptr<IBridge> transport) {
    std::lock_guard lock(_mutex);
    _bridge = std::move(transport);
}

std::shared_ptr<IBridge> Bridge::Transport() const {
    std::lock_guard lock(_mutex);
    // Returns a shared copy, so a call in progress keeps its transport alive even if another
    // thread replaces it.
    return _bridge;
}

// Call with `_mutex` held, since `_random` has no lock of its own. The result has 36 characters,
// grouped 8-4-4-4-12.
std::string Bridge::NewRequestId() {
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) {
            id += '-';
        }
        int value = digit(_random);
        if (i == 12) {
            value = 4;  // a random GUID
        } else if (i == 16) {
            // Keeps the two low bits and sets the top bits to 10, so the digit is 8, 9, a or b; 13
            // becomes 9.
            value = 8 | (value & 3);
        }
        id += "0123456789abcdef"[value];
    }
    return id;
}

std::string Bridge::Command(std::string param) {
    return Transport()->Command(std::move(param));
}

void Bridge::AsyncCommand(std::string param, Callback<> callback) {
    std::string id;
    {
        std::lock_guard lock(_mutex);
        id = NewRequestId();
        // Stored before sending, so that an answer arriving while the transport call is still
        // running finds its callback.
        _callbackMap[id] = callback;
    }
    Transport()->AsyncCommand(std::move(param), std::move(id), std::move(callback));
}

std::size_t Bridge::PendingCallbacks() const {
    std::lock_guard lock(_mutex);
    return _callbackMap.size();
}

void Bridge::OnNativeCallback(std::string callbackJsonString) {
    const auto data = FromJsonString<NativeCallbackData>(callbackJsonString);
    Callback<> callback;
    {
        std::lock_guard lock(_mutex);
        const auto found = _callbackMap.find(data.id);
        if (found == _callbackMap.end()) {
            return;
        }
        // Taken out before the call, so that an answer is delivered once even when the callback
        // throws, and the callback may start further actions.
        callback = std::move(found->second);
        _callbackMap.erase(found);
    }
    // Runs without the lock: `_mutex` is not recursive, and a callback that starts another action
    // locks it again.
    callback(data.result);
}

void Bridge::OnNativeMessage(std::string messageJsonString) {
    try {
        const auto message = FromJsonString<NativeMessageData>(messageJsonString);
        // A synchronous handler wins if a path has both kinds. With neither, the message gets no
        // reply.
        const auto sync = _nativeMessageHandlerManager.GetSyncNativeMessageHandler(message.path);
        const auto async = _nativeMessageHandlerManager.GetAsyncNativeMessageHandler(message.path);
        const std::string arguments = message.arguments.value_or(ToJsonString(EmptyModel{}));
        if (sync) {
            ProcessNativeMessage(message, [&] { return sync->Handle(arguments); });
        } else if (async) {
            // The message is captured by value because the handler may answer after this method
            // has returned.
            async->Handle(arguments, [this, message](Result<std::string, NativeException> result) {
                // Unwrapping inside the function lets a failed result take the same path as a
                // throwing synchronous handler, so the reply keeps the message's id and the
                // error's code.
                ProcessNativeMessage(message, [&] { return result.Value(); });
            });
        }
    } catch (...) {
        Reply({.id = "",
               .code = NativeException::UnkownErrorCode,
               .result = std::nullopt,
               .message = MessageOf(std::current_exception())});
    }
}

// Runs `function` and turns its outcome into exactly one reply object: code 0 with the text, a
// `NativeException`'s own code, or the general error code for other exceptions.
void Bridge::ProcessNativeMessage(const NativeMessageData& messageData, const std::function<std::string()>& function) {
    NativeMessageResult reply{.id = messageData.id};
    try {
        reply.result = function();
        reply.code = 0;
    } catch (const NativeException& error) {
        reply.code = error.Code();
        reply.message = error.Message();
    } catch (...) {
        reply.code = NativeException::UnkownErrorCode;
        reply.message = MessageOf(std::current_exception());
    }
    Reply(reply);
}

void Bridge::Reply(const NativeMessageResult& reply) {
    // Sent as a typed synchronous action, so it waits for the host's answer and throws if that has
    // a failure code or no data.
    Command<NativeMessageResult, EmptyModel>(CallbackAction, reply);
}

void Bridge::RegisterNativeMessageHandler(std::string path, std::shared_ptr<SyncNativeMessageHandler> handler) {
    _nativeMessageHandlerManager.RegisterNativeMessageHandler(std::move(path), std::move(handler));
}

void Bridge::RegisterNativeMessageHandler(std::string path, std::shared_ptr<AsyncNativeMessageHandler> handler) {
    _nativeMessageHandlerManager.RegisterNativeMessageHandler(std::move(path), std::move(handler));
}

GetEnviormentResult Bridge::GetEnv() {
    return NativeUtils::GetEnv();
}

GetAccountResult Bridge::GetAccount() {
    return NativeUtils::GetAccount();
}

std::vector<std::pair<std::string, std::string>> Bridge::GetCommonHeaders() {
    return NativeUtils::GetCommonHeaders();
}

GetDpiResult Bridge::GetDpi() {
    return NativeUtils::GetDpi();
}

void Bridge::ReportException(std::string name, std::string reason, std::string stackTrace, bool terminate) {
    NativeUtils::ReportException(std::move(name), std::move(reason), std::move(stackTrace), terminate);
}

}  // namespace Ulvane
