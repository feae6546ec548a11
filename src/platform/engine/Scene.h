#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Platform {

class SceneObject;

// A loaded scene: its name and the root objects that belong to it. Loading a scene
// destroys every object of the scene before it, except those kept across scene loads.
class Scene {
public:
    explicit Scene(std::string name = {}, std::uint64_t loadNumber = 0)
        : _name(std::move(name)), _loadNumber(loadNumber) {}

    const std::string& Name() const { return _name; }
    // Counts the loads of the process; two loads of one scene differ in it.
    std::uint64_t LoadNumber() const { return _loadNumber; }
    std::vector<SceneObject*> RootObjects() const;

private:
    friend class Engine;
    friend class SceneObject;

    std::string _name;
    std::uint64_t _loadNumber;
    std::vector<std::shared_ptr<SceneObject>> _roots;
};

}  // namespace Ulvane::Platform
