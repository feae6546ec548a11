#pragma once
#include "app/UlvaneApplication.h"

#include "host/AndroidBridge.h"
#include "host/Bridge.h"
#include "host/FakeBridge.h"

#include "foundation/BaseComponent.h"
#include "foundation/Json.h"
#include "foundation/LifeCycle.h"
#include "foundation/SceneUtils.h"

#include "platform/base/HostObjects.h"
#include "platform/base/MainScheduler.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Ulvane::Testing {

// The module started as a host starts it: an engine over the module's resources, the
// application registered with its data folder, a host bridge object that records every action
// by its path, then the load-time hooks around the first load of "Boot". The clock is the test's.
class ModuleStart {
public:
    // The host's answer to one action, given its path and the whole request text. Any thread.
    using Answer = std::function<std::string(const std::string& path, const std::string& request)>;

    ~ModuleStart() { Stop(); }

    void CreateEngine(const std::string& dataPath) {
        Platform::MainScheduler::Instance().Reset();
        const char* source = std::getenv("ULVANE_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        engine = std::make_unique<Platform::Engine>(
            Platform::EngineSettings{.resourcesFolder = std::string(source) + "/src/app/resources"});
        LifeCycle::Reset();
        SceneUtils::Reset();
        UlvaneApplication::RegisterClass({.persistentDataPath = dataPath});
    }

    void InstallHost(Answer answer) {
        Platform::HostObjects::Methods methods;
        methods.emplace("command", [this, answer = std::move(answer)](const std::vector<std::string>& arguments) {
            std::string path;
            Json::Parse(arguments.at(0)).Root().Member("path").Read(path);
            {
                std::lock_guard lock(_mutex);
                _actions.push_back(path);
            }
            return answer(path, arguments.at(0));
        });
        Platform::HostObjects::RegisterStatic(std::string(AndroidBridge::NativeBridgeClassName),
                                              std::string(AndroidBridge::NativeBridgeInstanceName), std::move(methods));
    }

    // `beforeBoot` runs after the hooks that come before the first scene, just before "Boot" loads.
    void RunHooks(const std::function<void()>& beforeBoot = {}) {
        LifeCycle::SubsystemRegistration();
        LifeCycle::AfterAssembliesLoaded();
        LifeCycle::BeforeSplashScreen();
        LifeCycle::BeforeSceneLoad();
        if (beforeBoot) {
            beforeBoot();
        }
        engine->LoadScene("Boot");
        engine->Frame();
        LifeCycle::AfterSceneLoad();
    }

    // Unloads the module and puts back the process-wide state it set; nothing once stopped.
    void Stop() {
        if (!engine) {
            return;
        }
        engine->Unload();
        BaseComponent::UnloadComponents();
        Bridge::Instance().SetTransport(std::make_shared<FakeBridge>());
        Platform::HostObjects::UnregisterClass(AndroidBridge::NativeBridgeClassName);
        LifeCycle::Reset();
        SceneUtils::Reset();
        engine.reset();
        Platform::MainScheduler::Instance().Reset();
    }

    std::vector<std::string> Actions() {
        std::lock_guard lock(_mutex);
        return _actions;
    }
    void ForgetActions() {
        std::lock_guard lock(_mutex);
        _actions.clear();
    }

    std::unique_ptr<Platform::Engine> engine;

private:
    std::mutex _mutex;
    std::vector<std::string> _actions;
};

}  // namespace Ulvane::Testing
