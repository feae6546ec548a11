/*
 * Holds the build configuration and the platform behind a mutex and fills them once the host
 * services are set up. `DoSetup` asks the platform query first and the host second, and stores the
 * two answers separately, so a failure at the host leaves a platform already read in place.
 */
#include "foundation/BuildConfigManager.h"

#include "foundation/HostServices.h"
#include "platform/base/Log.h"

namespace Ulvane {
namespace {

std::mutex queryMutex;
BuildConfigManager::PlatformQuery platformQuery;

}  // namespace

BuildConfigManager& BuildConfigManager::Instance() {
    // Not deleted, so it can still be used while other static objects are destroyed at exit.
    static auto* instance = new BuildConfigManager();
    return *instance;
}

void BuildConfigManager::SetPlatformQuery(PlatformQuery query) {
    std::lock_guard lock(queryMutex);
    platformQuery = std::move(query);
}

BuildConfigs BuildConfigManager::GetBuildConfigs() const {
    std::lock_guard lock(_mutex);
    return _buildConfigs;
}

AppPlatform BuildConfigManager::GetAppPlatform() const {
    std::lock_guard lock(_mutex);
    return _appPlatform;
}

std::vector<BaseComponent*> BuildConfigManager::Dependencies() {
    return {&HostServices::Instance()};
}

void BuildConfigManager::DoSetup() {
    // Set-up never fails: without the host's answer the module runs on the defaults.
    try {
        PlatformQuery query;
        {
            // Copies the query out so that it runs without the lock and may itself call
            // `SetPlatformQuery`.
            std::lock_guard lock(queryMutex);
            query = platformQuery;
        }
        if (const auto platform = query ? query() : std::nullopt) {
            std::lock_guard lock(_mutex);
            _appPlatform = *platform;
        }
        // `GetAppPlatform` takes `_mutex` again, so the lock above must have ended by here.
        Platform::Log::Info("当前平台;{}", NameOf(GetAppPlatform()));

        const auto answer = HostServices::Instance().GetEnv();
        // Starts from the defaults: a name that matches no enumerator leaves that one field at its
        // default.
        BuildConfigs configs;
        configs.Environment = EnumFromName<AppEnvironment>(answer.environment).value_or(configs.Environment);
        configs.Host = answer.host;
        configs.AssetsMode = EnumFromName<AssetsMode>(answer.assets_mode).value_or(configs.AssetsMode);
        configs.BuildType = EnumFromName<BuildType>(answer.build_type).value_or(configs.BuildType);
        std::lock_guard lock(_mutex);
        _buildConfigs = std::move(configs);
    } catch (...) {
        Platform::Log::Warning("build configuration: the host gave no environment ({}); keeping the defaults",
                               MessageOf(std::current_exception()));
    }
}

}  // namespace Ulvane
