/*
 * Runs a halo around the chairs and stops it on a chair drawn beforehand. Two clocks work
 * together: a routine changes the step time `_rewardTime` and finally raises `_drawWinning`, while
 * the frame update moves the halo on once that time has passed. The halo ends the draw itself, on
 * its first arrival at the drawn chair after the flag is up, so a draw can outlast its timing
 * routine by up to a round.
 */
#include "stage3d/stage/DrawLotsController.h"

#include "platform/base/Log.h"
#include "platform/base/Task.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TemplateFields.h"
#include "platform/engine/Wait.h"

#include <fmt/format.h>

namespace Ulvane {

using namespace Platform;

namespace {
constexpr float Step = 0.05f;
}

SeatCell* DrawLotsController::Cell(int index) const {
    if (index < 0 || index >= ChairCount) {
        return nullptr;
    }
    return _rewardCellArr[static_cast<std::size_t>(index)].Get();
}

void DrawLotsController::ReadFields(const TemplateFields& fields) {
    setrewardTime = static_cast<float>(fields.Number("setrewardTime", setrewardTime));
}

void DrawLotsController::OnStart() {
    Init();
}

void DrawLotsController::Init() {
    for (int chair = 1; chair <= ChairCount; ++chair) {
        // Object names count from 1, the array from 0. A chair that is not found leaves an empty
        // entry, which the painting steps skip.
        auto* object = Object().FindChild(fmt::format("zhuanyi/zhuanyi_{}", chair));
        _rewardCellArr[static_cast<std::size_t>(chair - 1)] =
            Ref<SeatCell>(object != nullptr ? object->GetBehaviour<SeatCell>() : nullptr);
    }
    _drawEnd = false;
    _drawWinning = false;
    _isOnClickPlaying = false;
    _rewardTime = setrewardTime;
    _rewardTiming = 0;
    _initialised = true;
}

void DrawLotsController::StartDrawLots(int reward) {
    if (reward < 1 || reward > ChairCount) {
        Log::Warning("draw lots: chair {} is not one of 1 to {}; the draw is ignored", reward, ChairCount);
        return;
    }
    if (!_initialised) {
        Init();
    }
    _rewardIndex = reward - 1;
    _haloIndex = -1;
    // Comes before the playing flag is raised, because the reset does nothing while that flag is
    // set.
    ResetPrepare();
    Log::Info("draw lots: drawn chair index {}", _rewardIndex);
    _isOnClickPlaying = true;
    _drawEnd = false;
    _drawWinning = false;
    if (const auto listener = PlayingAction) {
        listener(true);
    }
    StartTiming();
}

void DrawLotsController::StartTiming() {
    // A second draw replaces the first one's timing instead of running two against one step time.
    if (_timing != 0) {
        StopRoutine(_timing);
    }
    _timing = StartRoutine([this]() -> Task<> {
        const float s = setrewardTime;
        _rewardTime = s;
        // With s = 1 these are 19 steps, which bring the step time from 1 down to about 0.05.
        for (int i = 0; static_cast<float>(i) < s / Step - 1; ++i) {
            co_await Wait::Seconds(Step);
            _rewardTime -= Step;
        }
        co_await Wait::Seconds(3);
        // With s = 1 these are 16 steps of 0.02, so the halo slows to about 0.37 s per chair.
        for (int i = 0; static_cast<float>(i) < s / Step - 4; ++i) {
            co_await Wait::Seconds(Step);
            _rewardTime += 0.02f;
        }
        co_await Wait::Seconds(0.5);
        _drawWinning = true;
        // Marks the routine as finished, so the next draw does not try to stop it.
        _timing = 0;
    });
}

void DrawLotsController::ResetPrepare() {
    if (_isOnClickPlaying) {
        return;
    }
    _drawEnd = false;
    _drawWinning = false;
    _isOnClickPlaying = false;
    _rewardTime = setrewardTime;
    _rewardTiming = 0;
    for (int index = 0; index < ChairCount; ++index) {
        if (auto* cell = Cell(index)) {
            cell->ResetAllEff();
        }
    }
}

void DrawLotsController::OnUpdate() {
    if (_drawEnd || !_isOnClickPlaying || Cell(0) == nullptr) {
        return;
    }
    _rewardTiming += static_cast<float>(Object().GetEngine().DeltaTime());
    if (_rewardTiming >= _rewardTime) {
        // The surplus is dropped and the halo moves at most one chair per frame, so the frame rate
        // limits its speed.
        _rewardTiming = 0;
        _haloIndex = _haloIndex >= ChairCount - 1 ? 0 : _haloIndex + 1;
        SetHaloPos(_haloIndex);
    }
}

void DrawLotsController::SetHaloPos(int index) {
    if (auto* previous = Cell(index == 0 ? ChairCount - 1 : index - 1)) {
        previous->ShowEff(SeatCell::EffType::turn, false);
    }
    auto* cell = Cell(index);
    if (cell != nullptr) {
        cell->ShowEff(SeatCell::EffType::turn, true);
    }
    // Checked after the painting, so the drawn chair keeps the halo. With index 2 drawn and the
    // halo on 5 when the flag rises, it still passes 6, 7, 0 and 1.
    if (_drawWinning && index == _rewardIndex) {
        if (cell != nullptr) {
            cell->bChoice = true;
        }
        _isOnClickPlaying = false;
        _drawEnd = true;
        if (const auto listener = PlayingAction) {
            listener(false);
        }
    }
}

void DrawLotsController::RestoreDefault(int index) {
    if (auto* cell = Cell(index - 1)) {
        cell->ShowEff(SeatCell::EffType::all, false);
    }
}

}  // namespace Ulvane
