#pragma once
#include "foundation/Model.h"
#include "room/api/GiftState3DData.h"
#include "room/api/Prop3DData.h"
#include "room/api/SendPosition.h"

#include <optional>

namespace Ulvane {

// The effect of a 3D gift: a camera scene in which the sender hands an object to the receiver.
struct Gift3DDataAnimationUnity {
    float gift_model_blend = 0;      // the singer's "gift_model_blend" while holding the object afterwards
    std::optional<Prop3DData> prop;  // the object handed over
    GiftState3DData state;
    std::optional<int> sextype;            // the gift sheet's sex rule, 1 to 5; absent: none
    std::optional<SendPosition> position;  // absent: the sender stays where it is
    std::optional<int> cameraindex;        // the gift camera's animation; absent counts as 0
};
ULVANE_RECORD(Gift3DDataAnimationUnity, gift_model_blend, prop, state, sextype, position, cameraindex)

}  // namespace Ulvane
