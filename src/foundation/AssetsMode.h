#pragma once
#include "foundation/EnumNames.h"

#include <cstdint>

namespace Ulvane {

// Where the asset packages come from: inside the app, or downloaded from the content network.
enum class AssetsMode : std::int32_t { Offline = 0, Host = 1 };
BOOST_DESCRIBE_ENUM(AssetsMode, Offline, Host)

}  // namespace Ulvane
