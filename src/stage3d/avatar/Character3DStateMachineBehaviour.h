#pragma once
#include "platform/engine/StateBehaviour.h"

namespace Ulvane {

// Attached to an avatar controller's tagged states: tells the avatar's manager of the state's
// tag when the state is entered, each step once it has played through, and when it is left.
class Character3DStateMachineBehaviour : public Platform::StateBehaviour {
public:
    static constexpr const char* TypeName = "Character3DStateMachineBehaviour";

    void OnStateEnter(Platform::Animator& animator, const Platform::AnimatorStateInfo& state) override;
    void OnStateUpdate(Platform::Animator& animator, const Platform::AnimatorStateInfo& state) override;
    void OnStateExit(Platform::Animator& animator, const Platform::AnimatorStateInfo& state) override;
};

}  // namespace Ulvane
