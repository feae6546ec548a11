#pragma once
#include "host/Callback.h"
#include "host/IBridge.h"
#include "host/NativeEnvelopes.h"
#include "host/NativeException.h"
#include "host/NativeMessageHandlerManager.h"

#include "foundation/HostServices.h"
#include "foundation/Model.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>

namespace Ulvane {

// The channel to the host app: named actions, synchronous (the caller waits for the answer)
// and asynchronous (answered later under a request id), and host messages answered by the
// handlers registered for their path. The first service to be set up; it lives as long as
// the process. Nothing here logs a request or an answer, since they carry tokens and orders.
//
// Threads: synchronous actions from any thread. Asynchronous actions are started on the main
// thread, where their answers and host messages are delivered.
class Bridge final : public HostServices {
public:
    static constexpr std::string_view CallbackAction = "/karaoke/unity/callback";

    static Bridge& Instance();

    // Replaces the transport (the host app's after set-up); tests and in-process hosts use it.
    void SetTransport(std::shared_ptr<IBridge> transport);

    // Raw calls: a request text in, the answer text out (synchronous), or later to `callback`
    // under a new request id (asynchronous; a failing transport throws and the entry stays).
    std::string Command(std::string param);
    void AsyncCommand(std::string param, Callback<> callback);

    // A typed synchronous action. Throws the conversion's error for an unreadable answer, and a
    // `NativeException` for a failure code (with the host's code) or a success without data (-1).
    template <Record P, Record R>
    R Command(std::string_view path, const P& arguments) {
        return Send<P, R>(path, arguments);
    }
    template <Record R>
    R Command(std::string_view path) {
        return Send<EmptyModel, R>(path, std::nullopt);
    }

    // A typed asynchronous action; `callback` gets the result or a `NativeException` (-1 without
    // a message for an unreadable answer). A callback that throws while handling a value is
    // called once more with that failure as its error.
    template <Record P, Record R>
    void AsyncCommand(std::string_view path, const P& arguments, Callback<R> callback) {
        SendAsync<P, R>(path, arguments, std::move(callback));
    }
    template <Record R>
    void AsyncCommand(std::string_view path, Callback<R> callback) {
        SendAsync<EmptyModel, R>(path, std::nullopt, std::move(callback));
    }

    template <Record R>
    static R ProcessResultString(std::string_view resultString) {
        auto answer = FromJsonString<ActionResult<R>>(resultString);
        if (answer.code != 0) {
            throw NativeException(answer.code, answer.message.value_or(""));
        }
        if (!answer.data) {
            throw NativeException(NativeException::UnkownErrorCode, answer.message.value_or(""));
        }
        return std::move(*answer.data);
    }

    // From the receiver, on the main thread. A late answer for an unknown id is ignored; an
    // unreadable one throws. A host message goes to its handler, whose result is the reply.
    void OnNativeCallback(std::string callbackJsonString);
    void OnNativeMessage(std::string messageJsonString);

    void RegisterNativeMessageHandler(std::string path, std::shared_ptr<SyncNativeMessageHandler> handler);
    void RegisterNativeMessageHandler(std::string path, std::shared_ptr<AsyncNativeMessageHandler> handler);

    // Host services of the foundation, over the typed calls.
    GetEnviormentResult GetEnv() override;
    GetAccountResult GetAccount() override;
    std::vector<std::pair<std::string, std::string>> GetCommonHeaders() override;
    GetDpiResult GetDpi() override;
    void ReportException(std::string name, std::string reason, std::string stackTrace, bool terminate) override;

    // Asynchronous actions still waiting for their answer.
    std::size_t PendingCallbacks() const;

protected:
    std::vector<BaseComponent*> Dependencies() override { return {}; }
    // Installs the host app's transport and registers the receiver; throws when the host
    // registered no bridge object.
    void DoSetup() override;
    void DoUnload() override {}

private:
    Bridge();

    template <Record P, Record R>
    R Send(std::string_view path, const std::optional<P>& arguments) {
        const ActionParam<P> param{.path = std::string(path), .arguments = arguments};
        return ProcessResultString<R>(Command(ToJsonString(param)));
    }

    template <Record P, Record R>
    void SendAsync(std::string_view path, const std::optional<P>& arguments, Callback<R> callback) {
        const ActionParam<P> param{.path = std::string(path), .arguments = arguments};
        AsyncCommand(ToJsonString(param), [callback = std::move(callback)](std::string result) {
            try {
                callback(Result<R, NativeException>(ProcessResultString<R>(result)));
            } catch (const NativeException&) {
                callback(Result<R, NativeException>::FromException(std::current_exception()));
            } catch (...) {
                callback(Result<R, NativeException>(NativeException()));
            }
        });
    }

    void ProcessNativeMessage(const NativeMessageData& messageData, const std::function<std::string()>& function);
    void Reply(const NativeMessageResult& reply);
    std::shared_ptr<IBridge> Transport() const;
    std::string NewRequestId();

    mutable std::mutex _mutex;
    std::shared_ptr<IBridge> _bridge;
    std::map<std::string, Callback<>> _callbackMap;
    NativeMessageHandlerManager _nativeMessageHandlerManager;
    std::mt19937_64 _random;
};

}  // namespace Ulvane
