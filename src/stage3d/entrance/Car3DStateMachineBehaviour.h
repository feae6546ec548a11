#pragma once
#include "platform/engine/StateBehaviour.h"

namespace Ulvane {

// Placed on the states of the entrance cars' controllers: notes in the log each state that its
// animator enters, by the animator's object; updates and exits do nothing.
class Car3DStateMachineBehaviour : public Platform::StateBehaviour {
public:
    static constexpr const char* TypeName = "Car3DStateMachineBehaviour";

    void OnStateEnter(Platform::Animator& animator, const Platform::AnimatorStateInfo& state) override;
};

}  // namespace Ulvane
