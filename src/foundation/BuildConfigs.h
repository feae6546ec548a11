#pragma once
#include "foundation/AppEnvironment.h"
#include "foundation/AssetsMode.h"
#include "foundation/BuildType.h"
#include "foundation/HostRecords.h"
#include "foundation/HostSettings.h"

namespace Ulvane {

// The back-end environment, the three service base addresses, the asset mode and the build
// type, as the host gives them. Replaced whole, never changed in place. Members share their
// types' names, so the types are spelt qualified.
struct BuildConfigs {
    Ulvane::AppEnvironment Environment = Ulvane::AppEnvironment::Release;
    UlvaneHost Host = HostSettings::DefaultOnline();
    Ulvane::AssetsMode AssetsMode = Ulvane::AssetsMode::Host;
    Ulvane::BuildType BuildType = Ulvane::BuildType::Release;

    bool operator==(const BuildConfigs& other) const {
        return Environment == other.Environment && Host == other.Host && AssetsMode == other.AssetsMode &&
               BuildType == other.BuildType;
    }
};

}  // namespace Ulvane
