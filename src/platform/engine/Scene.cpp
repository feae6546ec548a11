/*
 * Copies a scene's roots into a list of plain pointers; ownership stays with the scene.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/SceneObject.h"

namespace Ulvane::Platform {

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots) {
        roots.push_back(root.get());
    }
    return roots;
}

}  // namespace Ulvane::Platform
