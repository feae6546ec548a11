#pragma once
#include "platform/base/Task.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Ulvane {

namespace Platform {
class SceneObject;
}

// Where the garden's models and tips come from: the garden package, or texts in tests. The
// instance is a new root; the caller parents it. An address that does not load yields an
// empty `Ref` and an error in the log.
class GardenTemplates {
public:
    virtual ~GardenTemplates() = default;
    virtual Platform::Task<Platform::Ref<Platform::SceneObject>> Instantiate(std::string address) = 0;
};

}  // namespace Ulvane
