#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "stage3d/stage/SeatCell.h"

#include <array>
#include <functional>

namespace Ulvane::Platform {
class TemplateFields;
}

namespace Ulvane {

// The draw-lots seat game on the eight chairs of the scenery ("zhuanyi/zhuanyi_1" to "_8"
// below this object): a halo runs from chair to chair, speeds up, races, slows down and stops
// on the drawn chair, which then blinks. Every device runs the same draw from the drawn chair
// alone. Times are in scaled game seconds. Main thread only.
class DrawLotsController : public Platform::Behaviour {
public:
    static constexpr int ChairCount = 8;

    // Optional listener: true when a draw starts, false when it stops.
    std::function<void(bool)> PlayingAction;
    float setrewardTime = 1;  // the first halo step time, in seconds

    // Starts a draw that ends on `reward` (a chair, 1 to 8). Any other value is ignored,
    // since its draw could never end and would block every reset.
    void StartDrawLots(int reward);
    // Clears a finished draw and whitens every chair; nothing while a draw runs.
    void ResetPrepare();
    // Finds the chairs and clears the state; runs when the component starts.
    void Init();
    // Moves the halo to chair `index` (0 to 7).
    void SetHaloPos(int index);
    // Paints chair `index` (1 to 8) in the halo colour.
    void RestoreDefault(int index);

    bool IsOnClickPlaying() const { return _isOnClickPlaying; }
    void SetIsOnClickPlaying(bool value) { _isOnClickPlaying = value; }
    bool DrawWinning() const { return _drawWinning; }
    void SetDrawWinning(bool value) { _drawWinning = value; }
    bool DrawEnd() const { return _drawEnd; }
    void SetDrawEnd(bool value) { _drawEnd = value; }
    int HaloIndex() const { return _haloIndex; }
    float RewardTime() const { return _rewardTime; }
    // The chair at index 0 to 7, nullptr when absent.
    SeatCell* Cell(int index) const;

    // Template fields: "setrewardTime".
    void ReadFields(const Platform::TemplateFields& fields);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void StartTiming();

    std::array<Platform::Ref<SeatCell>, ChairCount> _rewardCellArr;
    bool _drawEnd = false;
    bool _drawWinning = false;
    bool _isOnClickPlaying = false;
    float _rewardTime = 1;
    float _rewardTiming = 0;
    int _haloIndex = -1;
    int _rewardIndex = 0;
    bool _initialised = false;
    Platform::RoutineId _timing = 0;
};

}  // namespace Ulvane
