#pragma once
#include "foundation/Model.h"
#include "room/api/GiftState3DDataItem.h"

namespace Ulvane {

// The animator states of the two avatars of a 3D gift scene.
struct GiftState3DData {
    GiftState3DDataItem send;  // the sender's, by the receiver's sex
    GiftState3DDataItem recv;  // the receiver's, by the sender's sex
};
ULVANE_RECORD(GiftState3DData, send, recv)

}  // namespace Ulvane
