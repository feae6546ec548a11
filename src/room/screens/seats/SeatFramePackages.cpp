/*
 * Picks the package for each kind of seat picture from one process-wide record of overrides,
 * falling back to the asset manager.
 */
#include "room/screens/seats/SeatFramePackages.h"

#include "foundation/AssetsManager.h"

namespace Ulvane {

namespace {
struct Installed {
    Package* activity = nullptr;
    Package* svga = nullptr;
    Package* common = nullptr;
};
// Created on first use and read again at every lookup, so an installation takes effect from the
// next call.
Installed& Current() {
    static Installed installed;
    return installed;
}
}  // namespace

Package& SeatFramePackages::Activity() {
    auto* package = Current().activity;
    return package != nullptr ? *package : AssetsManager::Instance().ActivityPackage();
}

Package& SeatFramePackages::Svga() {
    auto* package = Current().svga;
    return package != nullptr ? *package : AssetsManager::Instance().SvgaPackgaeg();
}

Package& SeatFramePackages::Common() {
    auto* package = Current().common;
    return package != nullptr ? *package : AssetsManager::Instance().CommonPackage();
}

// Replaces all three entries together: a null for one package drops its earlier override even when
// the others are set.
void SeatFramePackages::Install(Package* activity, Package* svga, Package* common) {
    Current() = {.activity = activity, .svga = svga, .common = common};
}

}  // namespace Ulvane
