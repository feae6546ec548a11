#pragma once
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// The effect of a movie gift: one SVGA movie over the whole stage.
struct Gift3DDataAnimationSvga {
    std::string file;            // the movie's asset name; "" plays nothing
    std::optional<int> sextype;  // the gift sheet's sex rule; 3: sender and receiver of opposite sexes
};
ULVANE_RECORD(Gift3DDataAnimationSvga, file, sextype)

}  // namespace Ulvane
