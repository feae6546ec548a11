#pragma once
#include "platform/base/LiveCounter.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Ulvane::Platform {

// A node of a scene: name, tag, layer, activity, a transform, ordered children and
// behaviours. A root object belongs to its scene (or to the kept objects); any other object
// belongs to its parent, which owns its children. Made by `Engine::CreateObject` or
// `CreateChild`; destroyed by `Destroy`, which takes effect at the end of the frame. Code
// that points at an object across frames holds a `Ref`. Main thread only.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    // Only the engine makes objects.
    class Key {
        friend class Engine;
        Key() = default;
    };
    SceneObject(Key, Engine& engine, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    // 0 to 31; cameras cull by layer.
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    // Marked as never moving, so that baked lighting recorded for it stays valid.
    bool IsStatic() const { return _static; }
    void SetStatic(bool isStatic) { _static = isStatic; }

    // Own activity, and the effective one: own and every parent's. Changing it runs the
    // create, enable and disable hooks of the behaviours below at once.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    SceneObject* Parent() const { return _parent; }
    // Moves this object under `parent` (nullptr: a root of the active scene), as its last
    // child. With `keepWorld`, the world position, rotation and scale stay as they were.
    // Refused (false, logged) when `parent` is this object or lies below it.
    bool SetParent(SceneObject* parent, bool keepWorld = true);
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject& Child(std::size_t index) const { return *_children.at(index); }
    // A direct child by name, or a path of names separated by '/'; nullptr when absent.
    SceneObject* FindChild(std::string_view path) const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    SceneObject& CreateChild(std::string name);

    // Adds a behaviour made from `arguments`. Its OnCreate and OnEnable run before this
    // returns when the object is active (while a template is being built, once the build ends).
    template <typename T, typename... Arguments>
    T& AddBehaviour(Arguments&&... arguments) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto behaviour = std::make_shared<T>(std::forward<Arguments>(arguments)...);
        auto& result = *behaviour;
        Attach(behaviour);
        return result;
    }
    // The first behaviour of type T (or derived from it) that is not being destroyed.
    template <typename T>
    T* GetBehaviour() const {
        for (const auto& behaviour : _behaviours) {
            if (auto* typed = dynamic_cast<T*>(behaviour.get()); typed != nullptr && !behaviour->IsDestroying()) {
                return typed;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> found;
        for (const auto& behaviour : _behaviours) {
            if (auto* typed = dynamic_cast<T*>(behaviour.get()); typed != nullptr && !behaviour->IsDestroying()) {
                found.push_back(typed);
            }
        }
        return found;
    }
    std::size_t BehaviourCount() const { return _behaviours.size(); }

    // Destroys this object, its children and their behaviours at the end of the frame.
    void Destroy();
    bool IsDestroying() const { return _destroying; }
    bool IsDestroyed() const { return _destroyed; }

    // Marks this object's root to survive scene loads; it then belongs to no scene.
    void KeepAcrossSceneLoads();
    bool IsKeptAcrossSceneLoads() const;

    // Calls the handlers for `method` of every behaviour of this object, in order; false
    // when none has one. An exception from a handler is logged.
    bool SendMessage(std::string_view method, const std::string& argument);

    Ref<SceneObject> GetRef() { return Ref<SceneObject>(*this); }
    Engine& GetEngine() const { return _engine; }

private:
    friend class Engine;
    friend class Behaviour;
    friend class TemplateLibrary;

    void Attach(std::shared_ptr<Behaviour> behaviour);
    void RefreshActivity();
    void MarkDestroying();

    Engine& _engine;
    std::string _name;
    LiveCounter<LiveKind::SceneObject> _counted;
    std::string _tag;
    int _layer = 0;
    bool _static = false;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroying = false;
    bool _destroyed = false;
    bool _kept = false;
    Transform _transform{*this};
    SceneObject* _parent = nullptr;
    std::vector<std::shared_ptr<SceneObject>> _children;
    std::vector<std::shared_ptr<Behaviour>> _behaviours;
};

}  // namespace Ulvane::Platform
