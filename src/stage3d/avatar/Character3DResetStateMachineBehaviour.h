#pragma once
#include "platform/engine/StateBehaviour.h"

namespace Ulvane {

// Marks states that report nothing.
class Character3DResetStateMachineBehaviour : public Platform::StateBehaviour {
public:
    static constexpr const char* TypeName = "Character3DResetStateMachineBehaviour";
};

}  // namespace Ulvane
