#include "foundation/LifeCycle.h"

#include "foundation/ApplicationSettings.h"
#include "foundation/BaseException.h"

#include "platform/base/Lifetime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

#include <map>

namespace Ulvane {
namespace {

struct State {
    std::map<std::string, LifeCycle::Factory, std::less<>> factories;
    std::unique_ptr<IApplication> application;
    bool hasSetUnloadingCallback = false;
    Platform::Lifetime unloading;  // holds the engine's unloading callback
};

State& GetState() {
    static State* const state = new State();  // never destroyed: the application lives to the end
    return *state;
}

}  // namespace

void LifeCycle::RegisterApplicationClass(std::string name, Factory factory) {
    GetState().factories[std::move(name)] = std::move(factory);
}

IApplication& LifeCycle::GetApplication() {
    auto& state = GetState();
    if (state.application) {
        return *state.application;
    }
    ApplicationSettings settings;
    if (const auto* text = Platform::Engine::Current().GetResources().Load(ApplicationSettings::FileName)) {
        settings = ApplicationSettings::Read(*text);
    }
    const auto found = state.factories.find(settings.AppClassName);
    if (found == state.factories.end()) {
        throw BaseException("No application class is named " + settings.AppClassName);
    }
    auto application = found->second();
    if (!application) {
        throw BaseException("The application class " + settings.AppClassName + " made nothing");
    }
    state.application = std::move(application);
    state.application->OnCreate();
    return *state.application;
}

IApplication* LifeCycle::Application() {
    return GetState().application.get();
}

void LifeCycle::SubsystemRegistration() {
    GetApplication().SubsystemRegistration();
}

void LifeCycle::AfterAssembliesLoaded() {
    GetApplication().AfterAssembliesLoaded();
    auto& state = GetState();
    if (!state.hasSetUnloadingCallback) {
        Platform::Engine::Current().OnUnloading(state.unloading, [] { GetApplication().OnUnloading(); });
        state.hasSetUnloadingCallback = true;
    }
}

void LifeCycle::BeforeSplashScreen() {
    GetApplication().BeforeSplashScreen();
}

void LifeCycle::BeforeSceneLoad() {
    GetApplication().BeforeSceneLoad();
}

void LifeCycle::AfterSceneLoad() {
    GetApplication().AfterSceneLoad();
}

void LifeCycle::Reset() {
    auto& state = GetState();
    state.unloading.Clear();
    state.hasSetUnloadingCallback = false;
    state.application.reset();
}

}  // namespace Ulvane
