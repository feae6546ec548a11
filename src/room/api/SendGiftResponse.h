#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// The answer of every gift send: no members, so any data, or none, reads.
struct SendGiftResponse {};
ULVANE_RECORD(SendGiftResponse)

}  // namespace Ulvane
