/*
 * Ties the action catalogue to the shared catalogue helpers, so that loading defaults to the
 * common package and readers share one constant instance.
 */
#include "room/core/Action3DInfo.h"

#include "foundation/AssetsManager.h"
#include "room/core/LoadCatalogue.h"

namespace Ulvane {

std::shared_ptr<const Action3DInfo> Action3DInfo::Instance() {
    return CatalogueInstance<Action3DInfo>();
}

bool Action3DInfo::Load() {
    return Load(AssetsManager::Instance().CommonPackage());
}

bool Action3DInfo::Load(Package& package) {
    return LoadCatalogueInstance<Action3DInfo>(package, Asset);
}

}  // namespace Ulvane
