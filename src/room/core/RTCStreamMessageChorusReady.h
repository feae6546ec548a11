#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// Data of "chorusReady": the chorus partner has opened its copy of the song. No members, so a
// message without data reads as well; written as {}.
struct RTCStreamMessageChorusReady {};
ULVANE_RECORD(RTCStreamMessageChorusReady)

}  // namespace Ulvane
