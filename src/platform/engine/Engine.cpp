/*
 * Runs the scene as one ordered pass per Frame, with destruction and scene loads held back to
 * fixed points in it. Destroy, LoadScene and PostMessage only queue their work. Behaviours are
 * listed weakly, and listeners and steps expire with their owner's lifetime; walks over these
 * lists use a copy, so callbacks may add or destroy while one runs. Objects belong to their
 * parent, or to the roots of the loaded scene or of the kept one. Game time is scaled, real time
 * is not, and both stand still within a frame.
 */
#include "platform/engine/Engine.h"

#include "platform/base/Allocator.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/MainScheduler.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/TweenRunner.h"

#include <cmath>
#include <stdexcept>

namespace Ulvane::Platform {
namespace {

Engine* current = nullptr;

// Keeps one failing callback from ending the frame or stopping the callbacks after it.
template <typename Function>
void Guarded(const char* what, Function&& function) {
    try {
        function();
    } catch (const std::exception& exception) {
        Log::Exception(exception, fmt::format("{} failed", what));
    } catch (...) {
        Log::Error("{} failed", what);
    }
}

// Tolerance for comparing accumulated times, which pick up rounding on every addition.
constexpr double Epsilon = 1e-9;

}  // namespace

Engine::Engine(EngineSettings settings) : _settings(std::move(settings)), _scene(std::make_unique<Scene>()) {
    if (current != nullptr) {
        throw std::logic_error("an engine exists already");
    }
    // The first frame's delta therefore counts from construction.
    _startTime = _lastFrameTime = Clock::Current().Now();
    _resources = std::make_unique<Resources>();
    if (!_settings.resourcesFolder.empty()) {
        _resources->LoadFolder(_settings.resourcesFolder);
    }
    _preferences = std::make_unique<Preferences>(_settings.preferencesPath);
    _tweens = std::make_unique<TweenRunner>();
    _components = std::make_unique<ComponentRegistry>();
    _templates = std::make_unique<TemplateLibrary>(*this, *_components, *_resources);
    // Set last: if a step above throws, no engine is registered and another can be made.
    current = this;
}

Engine::~Engine() {
    _pendingLoads.clear();
    // Hooks of dying objects may make new ones; a few rounds end them too.
    for (int round = 0; round < 8; ++round) {
        // An empty scene takes the old one's place, so hooks still find a valid scene, and what
        // they create there is torn down in the next round.
        auto scene = std::exchange(_scene, std::make_unique<Scene>());
        auto kept = std::exchange(_kept._roots, {});
        if (scene->_roots.empty() && kept.empty()) {
            break;
        }
        for (auto* roots : {&scene->_roots, &kept}) {
            // All roots are marked before the first hook runs, so a hook cannot take a neighbour
            // that is about to go for a lasting one.
            for (const auto& root : *roots) {
                root->MarkDestroying();
            }
            for (const auto& root : *roots) {
                TearDownTree(*root);
            }
        }
    }
    _tweens->KillAll();
    current = nullptr;
}

Engine& Engine::Current() {
    if (current == nullptr) {
        throw std::logic_error("no engine exists");
    }
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

void Engine::Frame() {
    // A nested frame would overwrite the deltas and waiter lists that the outer one is still
    // using.
    if (_inFrame) {
        Log::Error("A frame was started from inside a frame");
        return;
    }
    _inFrame = true;
    const double now = Clock::Current().Now();
    // A clock that steps back gives a delta of 0 rather than a negative one.
    _unscaledDelta = std::max(0.0, now - _lastFrameTime);
    _lastFrameTime = now;
    // At a time scale of 0.5, 0.016 real seconds count as 0.008 of game time. A scale of 0 stops
    // game time while real-time waits go on.
    _delta = _unscaledDelta * _timeScale;
    _gameTime += _delta;
    ++_frameCount;
    _tweens->BeginFrame();

    RunFixedSteps();
    MainScheduler::Instance().RunPending();
    // Needed besides the starts in the fixed steps: a frame may have no fixed step, and posted
    // work may have created behaviours since. OnStart must come before the first OnUpdate.
    RunStarts();
    CallLive(&Behaviour::OnUpdate, "OnUpdate");
    ResumeFrameWaiters();
    _tweens->Advance(_delta, _unscaledDelta);
    RunSteps(FrameStep::Animators);
    CallLive(&Behaviour::OnLateUpdate, "OnLateUpdate");
    // Runs before the cameras, so what was destroyed in this frame's updates is no longer there to
    // be drawn.
    ProcessDestroys();
    RunSteps(FrameStep::Cameras);
    RunSteps(FrameStep::Ui);
    CallLive(&Behaviour::OnPostRender, "OnPostRender");
    // Comes after the last hook, so none of this frame's hooks runs on a scene that has been
    // swapped away.
    ProcessLoads();

    // Expired entries are removed only here; until then each walk skips them.
    std::erase_if(_behaviours, [](const auto& behaviour) { return behaviour.expired(); });
    std::erase_if(_listeners, [](const auto& listener) { return listener.owner.expired(); });
    std::erase_if(_steps, [](const auto& entry) { return entry.owner.expired(); });
    _inFrame = false;
}

void Engine::LoadScene(std::string name) {
    _pendingLoads.push_back(std::move(name));
}

void Engine::OnSceneLoaded(const Lifetime& owner, std::function<void(const Scene&)> callback) {
    _listeners.push_back({.owner = owner.Token(), .sceneLoaded = std::move(callback)});
}

void Engine::OnUnloading(const Lifetime& owner, std::function<void()> callback) {
    _listeners.push_back({.owner = owner.Token(), .unloading = std::move(callback)});
}

void Engine::AddFrameStep(FrameStep step, const Lifetime& owner, std::function<void()> callback, double order) {
    // The sequence number keeps steps of equal order in the order they were added.
    _steps.push_back({step, owner.Token(), std::move(callback), order, ++_stepSequence});
}

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_shared<SceneObject>(SceneObject::Key(), *this, std::move(name));
    auto& result = *object;
    if (parent != nullptr) {
        object->_parent = parent;
        parent->_children.push_back(std::move(object));
    } else {
        AddRoot(object);
    }
    // Must follow the linking above, since whether an object is active depends on its parents.
    result.RefreshActivity();
    return result;
}

void Engine::Destroy(Behaviour& behaviour) {
    if (behaviour._destroying) {
        return;
    }
    // Set at once, so the update hooks skip the behaviour from now on and a second Destroy does
    // not queue it twice.
    behaviour._destroying = true;
    _pendingBehaviours.push_back(behaviour.weak_from_this());
}

namespace {

// Searches depth first and skips an inactive or dying object with everything below it, so an
// active child of an inactive parent is not found.
SceneObject* FindIn(const std::vector<std::shared_ptr<SceneObject>>& objects, std::string_view name) {
    for (const auto& object : objects) {
        if (!object->ActiveInHierarchy() || object->IsDestroying()) {
            continue;
        }
        if (object->Name() == name) {
            return object.get();
        }
        std::vector<std::shared_ptr<SceneObject>> children;
        for (std::size_t index = 0; index < object->ChildCount(); ++index) {
            children.push_back(object->Child(index).shared_from_this());
        }
        if (auto* found = FindIn(children, name)) {
            return found;
        }
    }
    return nullptr;
}

// Returns false once `visit` has asked to stop, which ends the walk at every level.
bool VisitIn(const std::vector<std::shared_ptr<SceneObject>>& objects, const std::function<bool(Behaviour&)>& visit) {
    for (const auto& object : objects) {
        if (!object->ActiveInHierarchy() || object->IsDestroying()) {
            continue;
        }
        for (auto* behaviour : object->GetBehaviours<Behaviour>()) {
            if (!visit(*behaviour)) {
                return false;
            }
        }
        // The copy owns the children, so a visit may remove some of them while the walk goes on.
        std::vector<std::shared_ptr<SceneObject>> children;
        for (std::size_t index = 0; index < object->ChildCount(); ++index) {
            children.push_back(object->Child(index).shared_from_this());
        }
        if (!VisitIn(children, visit)) {
            return false;
        }
    }
    return true;
}

}  // namespace

SceneObject* Engine::FindObject(std::string_view name) const {
    // The loaded scene is searched before the kept objects, so on equal names its object wins.
    if (auto* found = FindIn(_scene->_roots, name)) {
        return found;
    }
    return FindIn(_kept._roots, name);
}

void Engine::VisitBehaviours(const std::function<bool(Behaviour&)>& visit) const {
    if (VisitIn(_scene->_roots, visit)) {
        VisitIn(_kept._roots, visit);
    }
}

bool Engine::SendMessage(std::string_view objectName, std::string_view method, const std::string& argument) {
    auto* object = FindObject(objectName);
    if (object == nullptr) {
        Log::Warning("No active object \"{}\" for the message \"{}\"", objectName, method);
        return false;
    }
    if (!object->SendMessage(method, argument)) {
        Log::Warning("\"{}\" has no handler for the message \"{}\"", objectName, method);
        return false;
    }
    return true;
}

void Engine::PostMessage(std::string objectName, std::string method, std::string argument) {
    MainScheduler::Instance().Post([this, alive = std::weak_ptr<int>(_alive), objectName = std::move(objectName),
                                    method = std::move(method), argument = std::move(argument)] {
        // The engine may be gone when the scheduler gets here; `this` is touched only while its
        // token still lives.
        if (alive.lock()) {
            SendMessage(objectName, method, argument);
        }
    });
}

void Engine::SetPaused(bool paused) {
    if (paused == _paused) {
        return;
    }
    _paused = paused;
    const auto snapshot = _behaviours;
    for (const auto& weak : snapshot) {
        const auto behaviour = weak.lock();
        // Started is not asked for: a behaviour that is enabled but has not had OnStart also hears
        // of the pause.
        if (behaviour && behaviour->_live && !behaviour->_destroying) {
            Guarded("OnPause", [&] { behaviour->OnPause(paused); });
        }
    }
    if (paused) {
        // A host may end a paused app without a further call, so the preferences are written now.
        _preferences->Save();
    }
}

void Engine::Unload() {
    const auto listeners = _listeners;
    for (const auto& listener : listeners) {
        if (listener.unloading && !listener.owner.expired()) {
            Guarded("An unloading callback", listener.unloading);
        }
    }
    _preferences->Save();
}

void Engine::AddRoot(const std::shared_ptr<SceneObject>& object) {
    _scene->_roots.push_back(object);
}

// Picks the list that owns the object: its parent's children, the kept roots or the scene's roots.
std::vector<std::shared_ptr<SceneObject>>& Engine::SiblingsOf(const SceneObject& object) {
    if (object._parent != nullptr) {
        return object._parent->_children;
    }
    return object._kept ? _kept._roots : _scene->_roots;
}

std::shared_ptr<SceneObject> Engine::Detach(SceneObject& object) {
    auto& siblings = SiblingsOf(object);
    const auto found =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& sibling) { return sibling.get() == &object; });
    if (found == siblings.end()) {
        return nullptr;
    }
    // Ownership moves to the caller, so erasing the entry does not destroy the object under code
    // that still uses it.
    auto detached = std::move(*found);
    siblings.erase(found);
    return detached;
}

void Engine::KeepRoot(SceneObject& root) {
    if (root._kept) {
        return;
    }
    // Must come before the flag is set, because SiblingsOf uses the flag to choose the list to
    // search.
    auto detached = Detach(root);
    root._kept = true;
    if (detached) {
        _kept._roots.push_back(std::move(detached));
    }
}

void Engine::EndBuild() {
    // Builds may nest, and only the outermost end goes on. Until then Refresh holds back OnCreate,
    // so behaviours first run when the whole tree and its fields are in place.
    if (--_building > 0) {
        return;
    }
    const auto built = std::exchange(_built, {});
    for (const auto& weak : built) {
        if (const auto behaviour = weak.lock()) {
            behaviour->Refresh();
        }
    }
}

// Drops a tree without calling its hooks, unlike TearDownTree. Everything in it is marked
// destroyed, so handles read as absent even if someone still owns a part.
void Engine::Discard(SceneObject& object) {
    object.MarkDestroying();
    // Holds the tree alive while the walk below uses plain pointers.
    const auto detached = Detach(object);
    std::vector<SceneObject*> walk{&object};
    while (!walk.empty()) {
        auto* next = walk.back();
        walk.pop_back();
        next->_destroyed = true;
        for (const auto& behaviour : next->_behaviours) {
            behaviour->_destroyed = true;
        }
        for (const auto& child : next->_children) {
            walk.push_back(child.get());
        }
    }
}

void Engine::CallLive(void (Behaviour::*hook)(), const char* name) {
    const auto snapshot = _behaviours;
    for (const auto& weak : snapshot) {
        const auto behaviour = weak.lock();
        // A behaviour that became live in the middle of a frame is left out until RunStarts has
        // given it OnStart.
        if (behaviour && behaviour->_started && behaviour->_live && !behaviour->_destroying &&
            !behaviour->_object->IsDestroying()) {
            behaviour->Call(name, hook);
        }
    }
}

void Engine::RunStarts() {
    const auto snapshot = _behaviours;
    for (const auto& weak : snapshot) {
        const auto behaviour = weak.lock();
        if (behaviour && !behaviour->_started && behaviour->_live && !behaviour->_destroying &&
            !behaviour->_object->IsDestroying()) {
            // Set before the call, so an OnStart that throws is not tried again.
            behaviour->_started = true;
            behaviour->Call("OnStart", &Behaviour::OnStart);
        }
    }
}

void Engine::RunFixedSteps() {
    const double step = _settings.fixedStep;
    _fixedAccumulator += _delta;
    int steps = 0;
    // With a step of 0.02 and 0.05 gathered, two steps run and 0.01 stays for the next frame.
    // Epsilon lets a sum that rounding left just short of a step still count as one.
    while (_fixedAccumulator + Epsilon >= step && steps < _settings.maxFixedStepsPerFrame) {
        _fixedAccumulator -= step;
        ++steps;
        ++_fixedCount;
        // Repeated in each step, so behaviours made by the step before start ahead of their first
        // OnFixedStep.
        RunStarts();
        CallLive(&Behaviour::OnFixedStep, "OnFixedStep");
        ResumeFixedWaiters();
    }
    // Reached when the limit cut the loop short. With a step of 0.02, a limit of 5 and 0.25
    // gathered, 0.15 is left and shrinks to 0.01. Carrying it all over would make the next frame
    // slower still.
    if (_fixedAccumulator + Epsilon >= step) {
        _fixedAccumulator = std::fmod(_fixedAccumulator, step);
    }
}

void Engine::ResumeFixedWaiters() {
    // The list is taken away first, so waits that resumed routines add go into a fresh one and are
    // not visited in this pass.
    auto waiting = std::exchange(_fixedWaiters, {});
    std::vector<Waiter> later;
    for (auto& waiter : waiting) {
        if (waiter.alive.expired() || (waiter.cancel && waiter.cancel->cancelled)) {
            continue;
        }
        // A mark of 7 is held while the count is 7 and let go at 8, so a routine does not resume
        // in the step it began waiting in.
        if (waiter.mark >= _fixedCount) {
            later.push_back(std::move(waiter));
            continue;
        }
        Detail::ResumeIfLive(waiter.handle, waiter.cancel);
    }
    // Older waiters stay ahead of new ones, which keeps the order of resuming stable.
    later.insert(later.end(), std::make_move_iterator(_fixedWaiters.begin()),
                 std::make_move_iterator(_fixedWaiters.end()));
    _fixedWaiters = std::move(later);
}

void Engine::ResumeFrameWaiters() {
    // Measured at the start of the frame, so all real-time waits of one frame are judged by the
    // same moment.
    const double realNow = _lastFrameTime - _startTime;
    auto waiting = std::exchange(_frameWaiters, {});
    std::vector<Waiter> later;
    for (auto& waiter : waiting) {
        if (waiter.alive.expired() || (waiter.cancel && waiter.cancel->cancelled)) {
            continue;
        }
        // An untimed wait is due at the next frame; a timed one also needs its own clock, game or
        // real, to reach the deadline.
        const bool due = !waiter.timed || (waiter.realTime ? realNow : _gameTime) + Epsilon >= waiter.deadline;
        if (waiter.mark >= _frameCount || !due) {
            later.push_back(std::move(waiter));
            continue;
        }
        if (waiter.timed) {
            // Tells WaitBase which deadline was just met, for a wait begun while this routine
            // runs. It is cleared right after, so other code counts from the present time.
            _resumingDeadline = waiter.deadline;
            _resumingReal = waiter.realTime;
        }
        Detail::ResumeIfLive(waiter.handle, waiter.cancel);
        _resumingDeadline.reset();
    }
    later.insert(later.end(), std::make_move_iterator(_frameWaiters.begin()),
                 std::make_move_iterator(_frameWaiters.end()));
    _frameWaiters = std::move(later);
}

void Engine::AddWaiter(Waiter waiter, bool fixed) {
    (fixed ? _fixedWaiters : _frameWaiters).push_back(std::move(waiter));
}

double Engine::WaitBase(bool realTime) const {
    const double now = realTime ? _lastFrameTime - _startTime : _gameTime;
    // With frames of 0.03, a deadline of 0.1 is met at 0.12. The next wait counts from max(0.1,
    // 0.09) = 0.1, so the 0.02 of lateness does not add up. A wait on the other clock cannot use
    // this deadline.
    if (_resumingDeadline && _resumingReal == realTime) {
        // Count from the deadline just met, but never from before this frame began, so a
        // chain of short waits cannot fall behind by more than one frame.
        return std::max(*_resumingDeadline, now - (realTime ? _unscaledDelta : _delta));
    }
    return now;
}

void Engine::RunSteps(FrameStep step) {
    std::vector<StepEntry> entries;
    for (const auto& entry : _steps) {
        if (entry.step == step && !entry.owner.expired()) {
            entries.push_back(entry);
        }
    }
    std::sort(entries.begin(), entries.end(), [](const StepEntry& left, const StepEntry& right) {
        return left.order != right.order ? left.order < right.order : left.sequence < right.sequence;
    });
    for (const auto& entry : entries) {
        // Checked again, because an earlier step of this pass may have ended the owner.
        if (!entry.owner.expired()) {
            Guarded("A frame step", entry.callback);
        }
    }
}

void Engine::ProcessDestroys() {
    // Destroy hooks may destroy more; each round takes what the one before asked for.
    for (int round = 0; round < 64 && (!_pendingObjects.empty() || !_pendingBehaviours.empty()); ++round) {
        // Work still queued after the last round stays for the next call, so hooks that keep
        // destroying new things cannot hang the frame.
        const auto behaviours = std::exchange(_pendingBehaviours, {});
        for (const auto& weak : behaviours) {
            const auto behaviour = weak.lock();
            if (!behaviour || behaviour->_destroyed) {
                continue;
            }
            // The hooks run while the object still lists the behaviour; it is removed from the
            // list afterwards.
            behaviour->TearDown();
            std::erase_if(behaviour->_object->_behaviours, [&](const auto& b) { return b == behaviour; });
        }
        // Taken after the behaviours' hooks have run, so objects those hooks destroy go in this
        // same round.
        const auto objects = std::exchange(_pendingObjects, {});
        for (const auto& weak : objects) {
            const auto object = weak.lock();
            // A child queued along with its parent may already have been torn down with it.
            if (!object || object->_destroyed) {
                continue;
            }
            TearDownTree(*object);
            const auto detached = Detach(*object);
        }
    }
}

// Ends an object's own behaviours before its children's, so a parent's OnDestroy still finds the
// children intact. The lists are copied because hooks may change them.
void Engine::TearDownTree(SceneObject& object) {
    object._destroying = true;
    const auto behaviours = object._behaviours;
    for (const auto& behaviour : behaviours) {
        behaviour->TearDown();
    }
    const auto children = object._children;
    for (const auto& child : children) {
        TearDownTree(*child);
    }
    object._destroyed = true;
}

void Engine::ProcessLoads() {
    // Loads run in the order asked for. One requested by a scene-loaded callback joins the queue
    // and is done in this same frame.
    while (!_pendingLoads.empty()) {
        auto name = std::move(_pendingLoads.front());
        _pendingLoads.erase(_pendingLoads.begin());
        // The new scene is in place before the old one is torn down, so root objects created by
        // the dying hooks belong to the new scene. Kept roots are not touched.
        auto old = std::exchange(_scene, std::make_unique<Scene>(std::move(name), ++_loads));
        for (const auto& root : old->_roots) {
            root->MarkDestroying();
        }
        for (const auto& root : old->_roots) {
            TearDownTree(*root);
        }
        // Lets the old objects go before the listeners fill the new scene, so the two need not be
        // in memory together.
        old.reset();
        const auto listeners = _listeners;
        for (const auto& listener : listeners) {
            if (listener.sceneLoaded && !listener.owner.expired()) {
                Guarded("A scene-loaded callback", [&] { listener.sceneLoaded(*_scene); });
            }
        }
        // The frame's own destroy pass is over, so what the hooks and listeners asked to destroy
        // is handled here.
        ProcessDestroys();
        // The old scene's objects, pictures and buffers are free now; without this their pages
        // stay with the allocator, and a long visit's resident memory creeps up room by room.
        Allocator::ReleaseFree();
    }
}

}  // namespace Ulvane::Platform
