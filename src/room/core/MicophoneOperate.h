#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// Data of "room/micophone/operate": a member's microphone changed.
struct MicophoneOperate {
    int index = 0;    // the guest seat 0 to 7; -1 for a member on none (the owner; anyone in a private room)
    int operate = 0;  // a MiconphoneState value
};
ULVANE_RECORD(MicophoneOperate, index, operate)

}  // namespace Ulvane
