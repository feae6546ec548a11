/*
 * Keeps a table from scene name to attach function and, on each scene load the engine reports,
 * looks the name up and hands a new object to the function found. The table is read at load time,
 * so a scene may be registered before or after `Start`, as long as it is bound before it loads.
 */
#include "foundation/SceneUtils.h"

#include "platform/base/Lifetime.h"
#include "platform/engine/Engine.h"

#include <map>

namespace Ulvane {
namespace {

struct State {
    std::map<std::string, SceneUtils::Attach, std::less<>> sceneTypeMap;
    bool started = false;
    Platform::Lifetime listening;
};

State& GetState() {
    // Allocated once and never deleted, so no static destructor runs on it at exit.
    static State* const state = new State();
    return *state;
}

void OnSceneLoaded(const Platform::Scene& scene) {
    auto& map = GetState().sceneTypeMap;
    const auto found = map.find(scene.Name());
    if (found == map.end()) {
        return;
    }
    // A copy: the scene's behaviour may register scenes while it is being made.
    const auto attach = found->second;
    attach(Platform::Engine::Current().CreateObject(scene.Name()));
}

}  // namespace

void SceneUtils::RegisterScene(std::string name, Attach attach) {
    GetState().sceneTypeMap[std::move(name)] = std::move(attach);
}

void SceneUtils::Start() {
    auto& state = GetState();
    if (state.started) {
        return;
    }
    Platform::Engine::Current().OnSceneLoaded(state.listening, OnSceneLoaded);
    state.started = true;
}

void SceneUtils::Reset() {
    auto& state = GetState();
    // Listening ends before the table is emptied, and `started` is lowered so that the next
    // `Start` subscribes again.
    state.listening.Clear();
    state.started = false;
    state.sceneTypeMap.clear();
}

}  // namespace Ulvane
