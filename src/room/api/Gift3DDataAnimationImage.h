#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// The effect of an image gift: a picture bubble.
struct Gift3DDataAnimationImage {
    std::string file;  // the bubble's picture, addressed like the gift's icon; "": the icon itself
};
ULVANE_RECORD(Gift3DDataAnimationImage, file)

}  // namespace Ulvane
