#pragma once
#include "app/UlvaneApplicationSettings.h"

#include "foundation/BaseApplication.h"

#include <string_view>

namespace Ulvane {

// The module's application class: keeps the screen awake, wires the host, the engine and the
// network into the foundation, sets up the services in their order, the crash reporter and
// the scene table. Made by `LifeCycle` from the resource "ApplicationSettings"; main thread.
class UlvaneApplication final : public BaseApplication {
public:
    static constexpr std::string_view ClassName = "UlvaneApplication";

    // Makes the class known to `LifeCycle` under `ClassName`; the host calls it before the
    // first load-time hook.
    static void RegisterClass(UlvaneApplicationSettings settings);

    explicit UlvaneApplication(UlvaneApplicationSettings settings) : _settings(std::move(settings)) {}

    // The scene table: binds each scene name to the behaviour that runs it, then listens to loads.
    static void RegisterScene();
    // The component types that the module's templates place: "Window" and "LoadScene".
    static void RegisterComponents();
    // The room scene's main screens and their children.
    static void RegisterRoomScreens();

    void OnCreate() override;
    // The start-up sequence: main-thread dispatch, the foundation's hooks, the services in
    // order, the crash reporter, tween defaults, the template components, the scene table.
    // Throws the first failure.
    void BeforeSceneLoad() override;
    // Stops the boot screen's downloads, then unloads the services.
    void OnUnloading() override;

    void AfterSceneLoad() override {}
    void BeforeSplashScreen() override {}
    void AfterAssembliesLoaded() override {}
    void SubsystemRegistration() override {}

private:
    void InstallFoundationHooks();
    void InstallRoomHooks();

    UlvaneApplicationSettings _settings;
};

}  // namespace Ulvane
