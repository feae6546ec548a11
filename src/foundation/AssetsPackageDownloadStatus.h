#pragma once
#include "foundation/EnumNames.h"

#include <cstdint>

namespace Ulvane {

// Where a package download stands. It moves only forward, to `Succeeded` or, from any of the
// middle states, to `Failed`.
enum class AssetsPackageDownloadStatus : std::int32_t {
    None = 0,
    UpdatingVersion = 1,
    UpdatingManifest = 2,
    Downloading = 3,
    Failed = 4,
    Succeeded = 5
};
BOOST_DESCRIBE_ENUM(AssetsPackageDownloadStatus, None, UpdatingVersion, UpdatingManifest, Downloading, Failed,
                    Succeeded)

}  // namespace Ulvane
