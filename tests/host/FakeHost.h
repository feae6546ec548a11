#pragma once
#include "host/AndroidBridge.h"
#include "host/Bridge.h"
#include "host/FakeBridge.h"

#include "platform/base/HostObjects.h"
#include "platform/base/MainScheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Ulvane::Testing {

// A host app's bridge object registered under the agreed class name, with the bridge set up
// over it. It records every request; `answer` makes the answer of "command".
class FakeHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::MainScheduler::Instance().Reset();
        Platform::HostObjects::Methods methods;
        methods.emplace("command", [this](const std::vector<std::string>& arguments) {
            std::lock_guard lock(mutex);
            commands.push_back(arguments.at(0));
            return answer(arguments.at(0));
        });
        methods.emplace("asyncCommand", [this](const std::vector<std::string>& arguments) {
            std::lock_guard lock(mutex);
            asyncCommands.emplace_back(arguments.at(0), arguments.at(1));
            if (asyncFailure) {
                throw std::runtime_error("host refused");
            }
            return std::string();
        });
        Platform::HostObjects::RegisterStatic(std::string(AndroidBridge::NativeBridgeClassName),
                                              std::string(AndroidBridge::NativeBridgeInstanceName), std::move(methods));
        Bridge::Instance().Unload();
        Bridge::Instance().Setup();
    }

    void TearDown() override {
        Bridge::Instance().SetTransport(std::make_shared<FakeBridge>());
        Platform::HostObjects::UnregisterClass(AndroidBridge::NativeBridgeClassName);
        Platform::MainScheduler::Instance().Reset();
    }

    // Delivers a late answer as the host does, through the receiver.
    static void Answer(const std::string& id, const std::string& result) {
        Platform::HostObjects::SendToReceiver("NativeMessageReceiver", "Callback",
                                              ToJsonString(NativeCallbackData{.id = id, .result = result}));
    }

    std::mutex mutex;
    std::function<std::string(const std::string&)> answer = [](const std::string&) {
        return std::string(R"({"code":0,"data":{}})");
    };
    bool asyncFailure = false;
    std::vector<std::string> commands;
    std::vector<std::pair<std::string, std::string>> asyncCommands;
};

}  // namespace Ulvane::Testing
