#pragma once
#include "foundation/EnumNames.h"

#include <cstdint>

namespace Ulvane {

// The back-end environment the module runs against. Member names are path segments of package addresses.
enum class AppEnvironment : std::int32_t { Dev = 0, TestServer = 1, Online = 2, Release = 3 };
BOOST_DESCRIBE_ENUM(AppEnvironment, Dev, TestServer, Online, Release)

}  // namespace Ulvane
