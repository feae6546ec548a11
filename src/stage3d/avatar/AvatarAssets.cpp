/*
 * Holds the override that Current prefers to the package-backed assets; it is not owned, so
 * Install(nullptr) must come before the override is destroyed.
 */
#include "stage3d/avatar/AvatarAssets.h"

#include "stage3d/avatar/AvatarComponents.h"
#include "stage3d/avatar/PackageAvatarAssets.h"

namespace Ulvane {

namespace {

AvatarAssets* installed = nullptr;

}  // namespace

AvatarAssets& AvatarAssets::Current() {
    if (installed != nullptr) {
        return *installed;
    }
    return AvatarComponents::PackageAssets();
}

void AvatarAssets::Install(AvatarAssets* assets) {
    installed = assets;
}

}  // namespace Ulvane
