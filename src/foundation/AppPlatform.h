#pragma once
#include "foundation/EnumNames.h"

#include <cstdint>

namespace Ulvane {

// The platform the module runs on. Member names are path segments of package addresses.
enum class AppPlatform : std::int32_t { Android = 0, IOS = 1, Mac = 2, Windows = 3 };
BOOST_DESCRIBE_ENUM(AppPlatform, Android, IOS, Mac, Windows)

}  // namespace Ulvane
