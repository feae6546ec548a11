#pragma once
#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Ulvane::Platform {

class SceneObject;

// The members of one component of a template, as its factory reads them. A member of the
// wrong type is a `TemplateError` that names it; an absent or null member gives the fallback.
// A reference is written {"ref": "<id>"}, where the id is that of an object of the same
// template, and reads as that object's copy in the instance being built.
class TemplateFields {
public:
    bool Has(std::string_view name) const;
    double Number(std::string_view name, double fallback = 0) const;
    int Int(std::string_view name, int fallback = 0) const;
    bool Bool(std::string_view name, bool fallback = false) const;
    std::string String(std::string_view name, std::string fallback = {}) const;
    std::vector<std::string> Strings(std::string_view name) const;
    glm::vec3 Vector3(std::string_view name, glm::vec3 fallback = glm::vec3(0.0f)) const;
    // The referenced object of this instance; nullptr when the member is absent or null.
    SceneObject* Object(std::string_view name) const;
    std::vector<SceneObject*> Objects(std::string_view name) const;
    // The member as JSON text ("" when absent), for components that read richer data.
    std::string Json(std::string_view name) const;

    // Where these fields stand, for messages: "<template>: components[0]".
    const std::string& Path() const { return _path; }

private:
    friend class TemplateLibrary;
    using Instances = std::unordered_map<std::string, SceneObject*>;
    TemplateFields(const void* members, const Instances& objects, std::string path)
        : _members(members), _objects(objects), _path(std::move(path)) {}
    const void* Member(std::string_view name) const;
    [[noreturn]] void Fail(std::string_view name, std::string_view expected) const;
    SceneObject* Resolve(std::string_view name, const void* value) const;

    const void* _members;  // the component's JSON object
    const Instances& _objects;
    std::string _path;
};

}  // namespace Ulvane::Platform
