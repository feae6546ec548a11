#pragma once
#include "platform/engine/AnimatorStateInfo.h"

#include <string>
#include <utility>

namespace Ulvane {

class AnimationData;
class Character3D;

// The animator parameter of one group of tagged states of an avatar, and what the avatar
// hears of those states. Owned by its avatar, which outlives it. Main thread only.
class Character3DAnimationManager {
public:
    Character3DAnimationManager(Character3D& character, std::string stateVar)
        : _stateVar(std::move(stateVar)), _character3D(character) {}
    virtual ~Character3DAnimationManager() = default;
    Character3DAnimationManager(const Character3DAnimationManager&) = delete;
    Character3DAnimationManager& operator=(const Character3DAnimationManager&) = delete;

    virtual void OnStateEnter(const Platform::AnimatorStateInfo& stateInfo) = 0;
    // Every step of a state that has played through at least once.
    virtual void OnStateUpdateExit(const Platform::AnimatorStateInfo& stateInfo) = 0;
    virtual void OnStateExit(const Platform::AnimatorStateInfo& stateInfo) = 0;

    // Writes the parameter; singing values are offset by 100 in a private room.
    void SetState(int state);
    // The parameter's current value (0 without an animator).
    int GetState() const;
    // Writes "idle_type".
    void SetInitType(int type);

    const std::string& StateVar() const { return _stateVar; }

protected:
    Character3D& GetCharacter() const { return _character3D; }
    // Shows the request's left and right props, where it names them.
    void ShowProps(const AnimationData& data);

private:
    std::string _stateVar;
    Character3D& _character3D;
};

}  // namespace Ulvane
