#pragma once
#include "foundation/AppPlatform.h"
#include "foundation/BaseComponent.h"
#include "foundation/BuildConfigs.h"
#include "foundation/RoomSetting.h"

#include <functional>
#include <mutex>
#include <optional>

namespace Ulvane {

// The build configuration (environment, base addresses, asset mode, build type), the platform,
// and the current room's description kept across scene loads. Set up from the host; any
// failure there keeps the defaults: `Release`, the built-in online addresses, `Host`, `Release`.
class BuildConfigManager : public BaseComponent {
public:
    static BuildConfigManager& Instance();
    // The module uses `Instance()` only; tests make their own.
    BuildConfigManager() = default;

    // The engine's platform, as the application maps it; none for a platform outside the
    // enumeration, which keeps the current value. May throw; set-up swallows it.
    using PlatformQuery = std::function<std::optional<AppPlatform>()>;
    static void SetPlatformQuery(PlatformQuery query);

    // Any thread; a copy, since set-up replaces it whole.
    BuildConfigs GetBuildConfigs() const;
    AppPlatform GetAppPlatform() const;  // `IOS` until set-up has read the platform

    // The current room; none at start. Main thread only.
    const std::optional<RoomSetting>& GetRoomSetting() const { return _roomSetting; }
    void SetRoomSetting(std::optional<RoomSetting> setting) { _roomSetting = std::move(setting); }

protected:
    std::vector<BaseComponent*> Dependencies() override;
    void DoSetup() override;
    void DoUnload() override {}

private:
    mutable std::mutex _mutex;
    BuildConfigs _buildConfigs;
    AppPlatform _appPlatform = AppPlatform::IOS;
    std::optional<RoomSetting> _roomSetting;
};

}  // namespace Ulvane
