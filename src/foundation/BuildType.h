#pragma once
#include "foundation/EnumNames.h"

#include <cstdint>

namespace Ulvane {

// The host's build flavour; carried, read by nothing.
enum class BuildType : std::int32_t { Debug = 0, Release = 1 };
BOOST_DESCRIBE_ENUM(BuildType, Debug, Release)

}  // namespace Ulvane
