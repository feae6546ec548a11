#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Ulvane::Platform {

class ComponentRegistry;
class Engine;
class Resources;
class SceneObject;

// Object templates: JSON trees of objects and components, instantiated under a parent.
//   {"name": "Stage", "id": "stage", "tag": "", "layer": 0, "active": true, "static": false,
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Spinner", "speed": 2, "target": {"ref": "head"}}],
//    "children": [{"name": "Head", "id": "head"}]}
// Only "name" is required. "rotation" is in Euler degrees. "id"s are unique within a template
// and let component fields refer to another object of it ({"ref": "head"}): each instance's
// components get that instance's copy. A component's "type" is looked up in the
// `ComponentRegistry`, which is where models and primitives plug in. Main thread only.
class TemplateLibrary {
public:
    TemplateLibrary(Engine& engine, ComponentRegistry& components, Resources& resources);
    ~TemplateLibrary();

    // Parses and checks `json` now and keeps it as `name`; throws `TemplateError`.
    void Add(std::string name, std::string_view json);
    // Added, or a resource of that name.
    bool Contains(std::string_view name) const;

    // Builds a new instance of template `name` (added, or else the resource of that name)
    // under `parent` (nullptr: a root of the active scene), with the template's transform
    // as its local one. The hooks of its behaviours run once the whole tree and every field
    // are in place. Throws `TemplateError` for an unknown or broken template or an unknown
    // component type; nothing is left behind then.
    SceneObject& Instantiate(std::string_view name, SceneObject* parent = nullptr);
    // The same for a template given as text, named `name` in messages.
    SceneObject& InstantiateText(std::string_view json, SceneObject* parent = nullptr,
                                 std::string_view name = "template");

    struct Node;

private:
    std::shared_ptr<const Node> Parse(std::string_view name, std::string_view json) const;
    SceneObject& Build(const std::shared_ptr<const Node>& root, std::string_view name, SceneObject* parent);

    Engine& _engine;
    ComponentRegistry& _components;
    Resources& _resources;
    std::map<std::string, std::shared_ptr<const Node>, std::less<>> _templates;
};

}  // namespace Ulvane::Platform
