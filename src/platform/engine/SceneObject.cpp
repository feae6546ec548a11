/*
 * Keeps the object tree consistent: parent links, sibling order, activity and destruction marks.
 * An object is active in the hierarchy when its own flag and its parent's state both are, and
 * changes of either run through RefreshActivity down the tree. Objects without a parent are listed
 * by the engine, which also does the detaching and the actual destruction. Behaviours and message
 * handlers may change the tree while it is walked, so those walks use copies.
 */
#include "platform/engine/SceneObject.h"

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

namespace Ulvane::Platform {

SceneObject::SceneObject(Key, Engine& engine, std::string name) : _engine(engine), _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActivity();
}

void SceneObject::RefreshActivity() {
    const bool active = _activeSelf && (_parent == nullptr || _parent->_activeInHierarchy);
    // An unchanged state ends the walk, because the children depend on this object only through
    // it. A child whose own flag is off likewise stops the change from going further down.
    if (active == _activeInHierarchy) {
        return;
    }
    // Set before any behaviour or child is refreshed, since children read it through _parent.
    _activeInHierarchy = active;
    // Hooks may add, remove or reparent; walk snapshots and let each step read the state anew.
    const auto behaviours = _behaviours;
    for (const auto& behaviour : behaviours) {
        behaviour->Refresh();
    }
    const auto children = _children;
    for (const auto& child : children) {
        // A hook may have moved the child elsewhere, where SetParent has already refreshed it.
        if (child->_parent == this) {
            child->RefreshActivity();
        }
    }
}

// With keepWorld the local transform is recomputed to hold the object in place; without it the
// local values stay and the object moves with its new parent.
bool SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    // The walk begins at the new parent itself, so both the object and its descendants are
    // refused. A null parent passes and makes the object a root.
    for (const auto* above = parent; above != nullptr; above = above->_parent) {
        if (above == this) {
            Log::Error("Cannot move \"{}\" below itself", _name);
            return false;
        }
    }
    if (parent == _parent) {
        return true;
    }
    // World values have to be read while the old parent is still linked, as they are derived
    // through it.
    const glm::vec3 position = _transform.Position();
    const glm::quat rotation = _transform.Rotation();
    const glm::vec3 scale = _transform.LossyScale();
    // The returned handle owns the object while it is in no list.
    auto self = _engine.Detach(*this);
    _parent = parent;
    _kept = false;
    if (parent != nullptr) {
        parent->_children.push_back(self);
    } else {
        _engine.AddRoot(self);
    }
    if (keepWorld) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        // Dividing by the parent's scale restores the old one: world scale 2 under a parent of
        // scale 4 gives local 0.5. An axis where the parent's scale is 0 cannot be restored and
        // takes the world value as local.
        const glm::vec3 parentScale = parent != nullptr ? parent->_transform.LossyScale() : glm::vec3(1.0f);
        _transform.SetLocalScale(glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                           parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                           parentScale.z != 0 ? scale.z / parentScale.z : scale.z));
    }
    // The new parent may differ in activity from the old one.
    RefreshActivity();
    return true;
}

// Takes one name per round: "arm/hand" finds the child "arm", then "hand" among its children. The
// first child of a name is the only one followed, so a "hand" below a second "arm" is not found.
// An empty path gives null, not the object itself.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    while (current != nullptr && !path.empty()) {
        const auto slash = path.find('/');
        const auto name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->_name == name) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<SceneObject*>(current);
}

// Gives 0 also when the object is not in its sibling list, the same as for the first sibling.
std::size_t SceneObject::SiblingIndex() const {
    const auto& siblings = _engine.SiblingsOf(*this);
    for (std::size_t index = 0; index < siblings.size(); ++index) {
        if (siblings[index].get() == this) {
            return index;
        }
    }
    return 0;
}

// The index counts after the object is taken out: moving the first of four siblings to 2 makes it
// the third. Larger values are cut to the end.
void SceneObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = _engine.SiblingsOf(*this);
    const auto found =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
    if (found == siblings.end()) {
        return;
    }
    auto self = std::move(*found);
    siblings.erase(found);
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), std::move(self));
}

SceneObject& SceneObject::CreateChild(std::string name) {
    return _engine.CreateObject(std::move(name), this);
}

void SceneObject::Attach(std::shared_ptr<Behaviour> behaviour) {
    behaviour->_object = this;
    _behaviours.push_back(behaviour);
    _engine.Register(behaviour);
    if (_engine.IsBuilding()) {
        _engine._built.push_back(behaviour);
    }
    // Comes last, when the behaviour knows its object and is listed both here and with the engine.
    behaviour->Refresh();
}

// Marks the whole subtree at once but queues only its top, so destroying an already marked
// descendant does nothing more.
void SceneObject::Destroy() {
    if (_destroying) {
        return;
    }
    MarkDestroying();
    _engine.QueueDestroy(*this);
}

void SceneObject::MarkDestroying() {
    _destroying = true;
    for (const auto& child : _children) {
        child->MarkDestroying();
    }
}

// The mark belongs to the root, so calling this on a child keeps its entire tree. SetParent clears
// the moved object's own mark, and from then on its new root decides.
void SceneObject::KeepAcrossSceneLoads() {
    auto* root = this;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    _engine.KeepRoot(*root);
}

bool SceneObject::IsKeptAcrossSceneLoads() const {
    const auto* root = this;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    return root->_kept;
}

// Reaches every behaviour of this object that has a handler for the method, including inactive
// ones, but not its children.
bool SceneObject::SendMessage(std::string_view method, const std::string& argument) {
    bool handled = false;
    const auto behaviours = _behaviours;
    for (const auto& behaviour : behaviours) {
        // A handler earlier in this loop may have destroyed a behaviour that the copied list still
        // holds.
        if (behaviour->_destroyed) {
            continue;
        }
        const auto found = behaviour->_messageHandlers.find(method);
        if (found == behaviour->_messageHandlers.end()) {
            continue;
        }
        // Copied because the handler may change the handler table while it runs.
        const auto handler = found->second;
        // Set before the call, so a handler that throws still counts as having received the
        // message. Its exception is logged and the remaining behaviours get their turn.
        handled = true;
        try {
            handler(argument);
        } catch (const std::exception& exception) {
            Log::Exception(exception, fmt::format("Message \"{}\" to \"{}\" failed", method, _name));
        } catch (...) {
            Log::Error("Message \"{}\" to \"{}\" failed", method, _name);
        }
    }
    return handled;
}

}  // namespace Ulvane::Platform
