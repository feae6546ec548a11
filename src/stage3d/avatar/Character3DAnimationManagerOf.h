#pragma once
#include "stage3d/avatar/Character3DAnimationManager.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Ulvane {

// A manager with one request in progress at a time. A request's props show when its state is
// entered; its end is reported once, at the play-through or the exit of that very state,
// whichever comes first. A new request replaces the one in progress, whose end never comes.
template <typename T>
class Character3DAnimationManagerOf : public Character3DAnimationManager {
public:
    using Action = std::function<void(Character3DAnimationManager&, const std::shared_ptr<T>&)>;

    Character3DAnimationManagerOf(Character3D& character, std::string stateVar, Action enterAction, Action exitAction)
        : Character3DAnimationManager(character, std::move(stateVar)),
          _enterAction(std::move(enterAction)),
          _exitAction(std::move(exitAction)) {}

    void StartAnimation(std::shared_ptr<T> animationData) {
        const int value = animationData->StateValue();
        _currentAnimationData = std::move(animationData);
        SetState(value);
    }

    const std::shared_ptr<T>& Current() const { return _currentAnimationData; }
    // Takes the request in progress away, reporting nothing.
    std::shared_ptr<T> TakeCurrent() { return std::exchange(_currentAnimationData, nullptr); }

    void OnStateEnter(const Platform::AnimatorStateInfo& stateInfo) override {
        const auto data = _currentAnimationData;
        if (!data) {
            return;
        }
        if (const auto name = data->StateName(); name && !stateInfo.IsName(*name)) {
            return;
        }
        data->StateInfo = stateInfo;
        ShowProps(*data);
        if (const auto action = _enterAction) {
            action(*this, data);
        }
    }
    void OnStateUpdateExit(const Platform::AnimatorStateInfo& stateInfo) override { End(stateInfo); }
    void OnStateExit(const Platform::AnimatorStateInfo& stateInfo) override { End(stateInfo); }

    static bool CheckStateInfo(const T& currentAnimationData, const Platform::AnimatorStateInfo& stateInfo) {
        if (!currentAnimationData.StateInfo) {
            return false;
        }
        if (const auto name = currentAnimationData.StateName(); name && !stateInfo.IsName(*name)) {
            return false;
        }
        return currentAnimationData.StateInfo->fullPathHash == stateInfo.fullPathHash;
    }

private:
    void End(const Platform::AnimatorStateInfo& stateInfo) {
        const auto data = _currentAnimationData;
        if (!data || !CheckStateInfo(*data, stateInfo)) {
            return;
        }
        _currentAnimationData = nullptr;
        if (const auto action = _exitAction) {
            action(*this, data);
        }
    }

    std::shared_ptr<T> _currentAnimationData;
    Action _enterAction;
    Action _exitAction;
};

}  // namespace Ulvane
