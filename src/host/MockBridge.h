#pragma once
#include "host/IBridge.h"
#include "host/MockAsyncCommand.h"
#include "host/MockCommand.h"

#include "foundation/EnvironmentSettings.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Ulvane {

// An in-process host that answers the synchronous actions from sample values, the settings
// resource "EnvironmentSettings" and the module's state (the stored room setting, the signed-in
// account), so that the module runs without a host app. It has no asynchronous action of its
// own, so every asynchronous request fails in its caller. Answers are made on the calling
// thread, and the room answer reads main-thread state: ask for it there.
class MockBridge final : public IBridge {
public:
    // Reads the settings resource; throws std::runtime_error when there is none, and
    // ModelConvertExecption when it is malformed.
    MockBridge();
    // Registers the commands; switches the console log off unless the environment is `Dev` or
    // `TestServer`.
    explicit MockBridge(EnvironmentSettings settings);

    // Makes a mock host and registers it as the host app's bridge object, where the bridge's
    // set-up finds it. The registration owns it until it is replaced.
    static std::shared_ptr<MockBridge> Install();
    static std::shared_ptr<MockBridge> Install(EnvironmentSettings settings);

    // Unreadable request text throws; every other failure is an answer with code 1.
    std::string Command(std::string param) override;
    // Throws when there is no asynchronous command for the path (always, unless one was
    // registered). Answers go back through the receiver, as a host app's do.
    void AsyncCommand(std::string param, std::string id, Callback<> callback) override;

    void Register(std::string path, std::shared_ptr<IMockCommand> command);
    void Register(std::string path, std::shared_ptr<IMockAsyncCommand> command);

private:
    GetEnviormentResult Environment() const;

    std::map<std::string, std::shared_ptr<IMockCommand>, std::less<>> _commandMap;
    std::map<std::string, std::shared_ptr<IMockAsyncCommand>, std::less<>> _asyncCommandMap;
    EnvironmentSettings _environmentSettings;
};

}  // namespace Ulvane
