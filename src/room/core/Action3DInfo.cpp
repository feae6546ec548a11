#include "room/core/Action3DInfo.h"

#include "foundation/AssetsManager.h"
#include "room/core/LoadCatalogue.h"

namespace Ulvane {

namespace {
std::shared_ptr<const Action3DInfo>& Current() {
    static std::shared_ptr<const Action3DInfo> current = std::make_shared<const Action3DInfo>();
    return current;
}
}  // namespace

std::shared_ptr<const Action3DInfo> Action3DInfo::Instance() {
    return Current();
}

bool Action3DInfo::Load() {
    return Load(AssetsManager::Instance().CommonPackage());
}

bool Action3DInfo::Load(Package& package) {
    auto loaded = LoadCatalogue<Action3DInfo>(package, Asset);
    if (!loaded) {
        return false;
    }
    Current() = std::make_shared<const Action3DInfo>(std::move(*loaded));
    return true;
}

}  // namespace Ulvane
