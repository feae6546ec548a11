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

void Action3DInfo::Load() {
    Load(AssetsManager::Instance().CommonPackage());
}

void Action3DInfo::Load(Package& package) {
    Current() =
        std::make_shared<const Action3DInfo>(LoadCatalogue<Action3DInfo>(package, Asset).value_or(Action3DInfo{}));
}

}  // namespace Ulvane
