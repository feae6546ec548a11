#pragma once
#include <functional>
#include <memory>

namespace Ulvane::Platform {

class Animator;
struct AnimatorStateInfo;

// Code attached to a state of an animator controller by type name. Each animator makes its own
// instances when it gets the controller and drops them with it. Called on the main thread at
// the animator step: OnStateEnter when the state is entered, OnStateUpdate at every later step
// in it, OnStateExit when it is left (not when the animator is disabled or destroyed). A
// callback may change or destroy the animator or its object; the animator then calls no more.
class StateBehaviour {
public:
    StateBehaviour() = default;
    StateBehaviour(const StateBehaviour&) = delete;
    StateBehaviour& operator=(const StateBehaviour&) = delete;
    virtual ~StateBehaviour() = default;

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

using StateBehaviourFactory = std::function<std::shared_ptr<StateBehaviour>()>;

}  // namespace Ulvane::Platform
