#pragma once
#include "platform/engine/SceneObject.h"
#include "platform/engine/TemplateFields.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Ulvane::Platform {

// Component types by name, so that templates can make behaviours. This is also where the
// layers above plug in what templates place (models, primitives, lights): a type name and
// a factory. Main thread only.
class ComponentRegistry {
public:
    // Adds the component named in a template to `object`, reading its `fields`; throws
    // `TemplateError` for fields it cannot use.
    using Factory = std::function<void(SceneObject& object, const TemplateFields& fields)>;

    // A later registration of a name replaces the earlier one.
    void Register(std::string typeName, Factory factory) { _factories[std::move(typeName)] = std::move(factory); }
    // Adds a T; when T has `void ReadFields(const TemplateFields&)`, calls it before OnCreate.
    template <typename T>
    void Register(std::string typeName) {
        Register(std::move(typeName), [](SceneObject& object, const TemplateFields& fields) {
            auto& behaviour = object.AddBehaviour<T>();
            if constexpr (requires { behaviour.ReadFields(fields); }) {
                behaviour.ReadFields(fields);
            }
        });
    }

    const Factory* Find(std::string_view typeName) const {
        const auto found = _factories.find(typeName);
        return found != _factories.end() ? &found->second : nullptr;
    }
    bool Contains(std::string_view typeName) const { return Find(typeName) != nullptr; }

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

}  // namespace Ulvane::Platform
