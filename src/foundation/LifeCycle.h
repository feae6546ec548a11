#pragma once
#include "foundation/IApplication.h"

#include <functional>
#include <memory>
#include <string>

namespace Ulvane {

// Turns the engine's load-time hooks into one application object. The host calls the five
// hooks once each, in this order, on the main thread, with the engine made: SubsystemRegistration,
// AfterAssembliesLoaded, BeforeSplashScreen, BeforeSceneLoad, AfterSceneLoad. Each forwards to
// the application's operation of the same name; the first creates the application.
class LifeCycle {
public:
    // Makes an application class known by name; a later registration of the name replaces it.
    using Factory = std::function<std::unique_ptr<IApplication>()>;
    static void RegisterApplicationClass(std::string name, Factory factory);

    static void SubsystemRegistration();
    // Also registers, once per process, the engine's unloading callback, which calls the
    // application's `OnUnloading`.
    static void AfterAssembliesLoaded();
    static void BeforeSplashScreen();
    static void BeforeSceneLoad();
    static void AfterSceneLoad();

    // The application, created on first use from the class that the resource
    // "ApplicationSettings" names (by default "Application", which names none), then `OnCreate`.
    // An unknown class or an unreadable resource throws and stores nothing, so the next hook
    // tries again. Owned here for the rest of the process.
    static IApplication& GetApplication();
    // None until created.
    static IApplication* Application();

    // Forgets the application and the unloading registration (factories stay), so that tests
    // can start the module again on a new engine.
    static void Reset();
};

}  // namespace Ulvane
