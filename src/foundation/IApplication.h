#pragma once

namespace Ulvane {

// The application object that the engine's load-time hooks drive (see `LifeCycle`). The engine
// calls every operation on the main thread.
class IApplication {
public:
    virtual ~IApplication() = default;

    virtual void AfterSceneLoad() = 0;
    virtual void BeforeSceneLoad() = 0;
    virtual void BeforeSplashScreen() = 0;
    virtual void AfterAssembliesLoaded() = 0;
    virtual void SubsystemRegistration() = 0;
    // Right after creation, before any other operation.
    virtual void OnCreate() = 0;
    // When the engine unloads the module.
    virtual void OnUnloading() = 0;
};

}  // namespace Ulvane
