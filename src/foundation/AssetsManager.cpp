/*
 * Builds the asset packages during set-up, all on one shared HTTP client, and hands them out by
 * position. Until set-up has run, and again after unloading, the list is empty and At throws.
 */
#include "foundation/AssetsManager.h"

#include "foundation/AssetsPackageInfo.h"
#include "foundation/BuildConfigManager.h"
#include "foundation/FileManager.h"
#include "foundation/HostServices.h"
#include "platform/http/HttpClient.h"

#include <stdexcept>

namespace Ulvane {

AssetsManager& AssetsManager::Instance() {
    static auto* instance = new AssetsManager();
    return *instance;
}

AssetsManager::AssetsManager() = default;

AssetsManager::~AssetsManager() = default;

std::vector<BaseComponent*> AssetsManager::Dependencies() {
    return {&BuildConfigManager::Instance(), &HostServices::Instance()};
}

void AssetsManager::DoSetup() {
    const auto mode = BuildConfigManager::Instance().GetBuildConfigs().AssetsMode;
    const std::filesystem::path root = FileManager::GetDir(StoreFolder);
    auto client = std::make_unique<Platform::HttpClient>();
    std::vector<std::unique_ptr<Package>> packages;
    // The position in this list is the index the getters pass to At, so reordering it would hand
    // out the wrong package: GiftPackage() reads index 1, the second name here.
    for (const auto name :
         {AssetsPackageInfo::PackageName, AssetsPackageInfo::GiftPackageName, AssetsPackageInfo::GardenPackageName,
          AssetsPackageInfo::LivePackageName, AssetsPackageInfo::CommonPackageName, AssetsPackageInfo::SvgaPackageName,
          AssetsPackageInfo::SuitPackageName, AssetsPackageInfo::ActivityPackageName}) {
        packages.push_back(std::make_unique<Package>(*client, std::string(name), root, mode));
    }
    // The members change only once the whole list is built, so a throw in the loop leaves them
    // untouched. Moving the pointer does not move the client, so the references held from
    // construction stay valid.
    _client = std::move(client);
    _packages = std::move(packages);
}

void AssetsManager::DoUnload() {
    // The packages were built on a reference to the client, so they go first.
    _packages.clear();
    _client.reset();
}

Package& AssetsManager::At(std::size_t index) {
    if (index >= _packages.size()) {
        throw std::logic_error("the asset packages are not set up");
    }
    return *_packages[index];
}

}  // namespace Ulvane
