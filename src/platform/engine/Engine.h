#pragma once
#include "platform/base/Lifetime.h"
#include "platform/engine/EngineSettings.h"
#include "platform/engine/FrameStep.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Platform {

class ComponentRegistry;
class Preferences;
class Resources;
class TemplateLibrary;
class TweenRunner;
namespace Detail {
struct CancelState;
}

// The scene engine, without drawing. The host makes one, loads the first scene and calls
// `Frame` at the target frame rate. One frame runs, in this order:
//   1. fixed steps: the scaled time of the frame in steps of `FixedStep`, at most
//      `maxFixedStepsPerFrame`; each runs OnStart of new behaviours, OnFixedStep, then
//      resumes the routines waiting for a fixed step;
//   2. `MainScheduler::RunPending`: posted actions, channel events, asset completions, timers;
//   3. OnStart of new behaviours, then OnUpdate;
//   4. routines waiting for a frame or for time, then tweens;
//   5. the `FrameStep::Animators` callbacks;
//   6. OnLateUpdate;
//   7. deferred destroys;
//   8. the `FrameStep::Cameras` callbacks by order, then `FrameStep::Ui`, then OnPostRender;
//   9. scene loads asked for during the frame, each followed by its scene-loaded callbacks.
// Behaviours are called in the order they were added. Main thread only, unless stated.
class Engine {
public:
    // The platform name the engine reports, which package addresses carry.
    static constexpr std::string_view PlatformName = "Android";
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSleepSetting = -2;

    // Becomes `Current()` until destroyed; only one engine exists at a time. Loads the
    // preferences and the resources folder of `settings`.
    explicit Engine(EngineSettings settings = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Destroys every object, running their disable and destroy hooks.
    ~Engine();

    // The engine in force; a fault (std::logic_error) when there is none.
    static Engine& Current();
    static bool Exists();

    void Frame();

    // Scenes. The load takes effect at the end of the frame; loading the active scene's name
    // again makes a fresh scene.
    void LoadScene(std::string name);
    const Scene& ActiveScene() const { return *_scene; }
    // Calls `callback` after every scene load until `owner` ends.
    void OnSceneLoaded(const Lifetime& owner, std::function<void(const Scene&)> callback);

    // Objects. A new object without a parent is a root of the active scene.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    void Destroy(SceneObject& object) { object.Destroy(); }
    void Destroy(Behaviour& behaviour);
    // Searches the objects that are active in the hierarchy and not being destroyed, in the
    // active scene and among the kept objects, depth first.
    SceneObject* FindObject(std::string_view name) const;
    template <typename T>
    T* FindBehaviour() const {
        T* found = nullptr;
        VisitBehaviours([&](Behaviour& behaviour) {
            found = dynamic_cast<T*>(&behaviour);
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> FindBehaviours() const {
        std::vector<T*> found;
        VisitBehaviours([&](Behaviour& behaviour) {
            if (auto* typed = dynamic_cast<T*>(&behaviour)) {
                found.push_back(typed);
            }
            return true;
        });
        return found;
    }

    // Host messages: calls `method` with `argument` on the object named `objectName` (see
    // `SceneObject::SendMessage`); false and a warning when there is no such object or method.
    bool SendMessage(std::string_view objectName, std::string_view method, const std::string& argument);
    // The same from any thread, delivered with the posted actions of the next frame. The
    // engine must outlive the call itself.
    void PostMessage(std::string objectName, std::string method, std::string argument);

    // Time, in seconds. Game time is scaled and advances by `DeltaTime` each frame; real time
    // is the clock's since the engine was made.
    double Time() const { return _gameTime; }
    double DeltaTime() const { return _delta; }
    double UnscaledDeltaTime() const { return _unscaledDelta; }
    double TimeScale() const { return _timeScale; }
    void SetTimeScale(double scale) { _timeScale = scale < 0 ? 0 : scale; }
    double FixedStep() const { return _settings.fixedStep; }
    // Frames begun so far; 0 before the first.
    std::uint64_t FrameCount() const { return _frameCount; }
    int TargetFrameRate() const { return _settings.targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _settings.targetFrameRate = framesPerSecond; }
    int VSyncCount() const { return _vSyncCount; }
    void SetVSyncCount(int count) { _vSyncCount = count; }
    // Seconds of idleness before the device screen sleeps; `NeverSleep` keeps it on. The host reads it.
    int SleepTimeout() const { return _sleepTimeout; }
    void SetSleepTimeout(int seconds) { _sleepTimeout = seconds; }

    // Host life cycle. Pausing calls OnPause on every created behaviour of the active objects
    // and saves the preferences; `Unload` calls the unloading callbacks and saves them too.
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }
    void Unload();
    void OnUnloading(const Lifetime& owner, std::function<void()> callback);

    // Work of a layer above, run at `step` of every frame until `owner` ends. Within a step,
    // callbacks run by ascending `order`, then in the order they were added.
    void AddFrameStep(FrameStep step, const Lifetime& owner, std::function<void()> callback, double order = 0);

    Preferences& GetPreferences() { return *_preferences; }
    Resources& GetResources() { return *_resources; }
    TweenRunner& Tweens() { return *_tweens; }
    ComponentRegistry& Components() { return *_components; }
    TemplateLibrary& Templates() { return *_templates; }

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class TemplateLibrary;
    friend class Wait;

    struct Waiter {
        std::coroutine_handle<> handle;
        std::shared_ptr<Detail::CancelState> cancel;
        std::weak_ptr<bool> alive;
        std::uint64_t mark = 0;  // the frame or fixed step it was made in
        double deadline = 0;
        bool realTime = false;
        bool timed = false;
    };
    struct Listener {
        std::weak_ptr<void> owner;
        std::function<void(const Scene&)> sceneLoaded;
        std::function<void()> unloading;
    };
    struct StepEntry {
        FrameStep step;
        std::weak_ptr<void> owner;
        std::function<void()> callback;
        double order;
        std::uint64_t sequence;
    };

    void VisitBehaviours(const std::function<bool(Behaviour&)>& visit) const;
    void Register(const std::shared_ptr<Behaviour>& behaviour) { _behaviours.push_back(behaviour); }
    void QueueDestroy(SceneObject& object) { _pendingObjects.push_back(object.weak_from_this()); }
    void AddRoot(const std::shared_ptr<SceneObject>& object);
    std::vector<std::shared_ptr<SceneObject>>& SiblingsOf(const SceneObject& object);
    std::shared_ptr<SceneObject> Detach(SceneObject& object);
    void KeepRoot(SceneObject& root);
    bool IsBuilding() const { return _building > 0; }
    void BeginBuild() { ++_building; }
    void EndBuild();
    void Discard(SceneObject& object);

    // Calls `hook` on every live, started behaviour that is not being destroyed.
    void CallLive(void (Behaviour::*hook)(), const char* name);
    void RunStarts();
    void RunFixedSteps();
    void ResumeFixedWaiters();
    void ResumeFrameWaiters();
    void RunSteps(FrameStep step);
    void ProcessDestroys();
    void TearDownTree(SceneObject& object);
    void ProcessLoads();
    void AddWaiter(Waiter waiter, bool fixed);
    double WaitBase(bool realTime) const;

    EngineSettings _settings;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::unique_ptr<Scene> _scene;
    Scene _kept{"Kept"};
    std::uint64_t _loads = 0;
    std::vector<std::string> _pendingLoads;
    std::vector<std::weak_ptr<SceneObject>> _pendingObjects;
    std::vector<std::weak_ptr<Behaviour>> _pendingBehaviours;
    std::vector<std::weak_ptr<Behaviour>> _behaviours;
    std::vector<std::weak_ptr<Behaviour>> _built;
    int _building = 0;
    std::vector<Waiter> _fixedWaiters;
    std::vector<Waiter> _frameWaiters;
    std::vector<Listener> _listeners;
    std::vector<StepEntry> _steps;
    std::uint64_t _stepSequence = 0;

    double _startTime = 0;
    double _lastFrameTime = 0;
    double _gameTime = 0;
    double _delta = 0;
    double _unscaledDelta = 0;
    double _timeScale = 1;
    double _fixedAccumulator = 0;
    std::uint64_t _fixedCount = 0;
    std::uint64_t _frameCount = 0;
    std::optional<double> _resumingDeadline;  // of the timed wait being resumed, so chains accumulate
    bool _resumingReal = false;
    bool _inFrame = false;
    bool _paused = false;
    int _vSyncCount = 1;
    int _sleepTimeout = SystemSleepSetting;

    std::unique_ptr<Resources> _resources;
    std::unique_ptr<Preferences> _preferences;
    std::unique_ptr<TweenRunner> _tweens;
    std::unique_ptr<ComponentRegistry> _components;
    std::unique_ptr<TemplateLibrary> _templates;
};

}  // namespace Ulvane::Platform
