#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// The data of commands that carry none, and the answer of an outfit gift: no members, so any
// object, an empty one or none reads; written as {}.
struct EmptyCmdData {};
ULVANE_RECORD(EmptyCmdData)

}  // namespace Ulvane
