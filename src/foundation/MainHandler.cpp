#include "foundation/MainHandler.h"

#include "foundation/BaseException.h"
#include "foundation/ThreadUtils.h"

#include "platform/base/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Wait.h"

namespace Ulvane {

void MainHandler::OnCreate() {
    ThreadUtils::SetMainHandlerInstance(this);
    if (Object().Parent() == nullptr) {
        Object().KeepAcrossSceneLoads();
    }
}

void MainHandler::OnStart() {
    StartRun();
}

void MainHandler::OnDestroy() {
    ThreadUtils::ClearMainHandlerInstance(this);
}

void MainHandler::StopRunDelay() {
    StopAllRoutines();
    ++_generation;
    StartRun();
}

void MainHandler::StartRun() {
    StartRoutine([this, generation = _generation] { return Run(generation); });
}

Task<> MainHandler::Run(unsigned generation) {
    for (;;) {
        co_await Platform::Wait::FixedStep();
        for (int taken = 0; taken < _maxActionPerFrame && generation == _generation; ++taken) {
            auto entry = ThreadUtils::GetMainThreadAction();
            if (!entry) {
                break;
            }
            if (entry->delay) {
                StartRoutine([this, action = std::move(entry->action), delay = *entry->delay] {
                    return RunDelay(action, delay);
                });
            } else {
                RunGuarded(entry->action);
            }
        }
    }
}

Task<> MainHandler::RunDelay(std::function<void()> action, float delay) {
    co_await Platform::Wait::RealSeconds(delay);
    RunGuarded(action);
}

void MainHandler::RunGuarded(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        Platform::Log::Exception(std::current_exception(), "A main-thread action failed");
    }
}

}  // namespace Ulvane
