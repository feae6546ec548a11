#pragma once
#include "garden/CanvasType.h"
#include "platform/base/Task.h"
#include "platform/engine/Behaviour.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Ulvane {

namespace Platform {
class WorldText;
}

// On every tip template. A countdown tip steps every `updateTime` seconds of game time and,
// when its stage ends, asks for the field's next stage through `StageEnded`; a text tip pops
// up, stays and removes itself.
class GardenTextCanvas : public Platform::Behaviour {
public:
    // (id, status, type, flowertype, countDownTime, maxTime): places the next stage, which
    // also removes this tip.
    using StageEnded = std::function<void(int, int, int, int, std::int64_t, std::int64_t)>;

    void InitSlider(int id, int status, int type, int flowertype, std::int64_t time, std::int64_t maxtime,
                    float secondStage, StageEnded stageEnded);
    void UpdateCountTimeText();
    void UpdatePosition(CanvasType type, const std::string& desc);
    void OnComplete();

    std::int64_t countDownTime = 0;       // seconds until ripe
    std::int64_t stageCountDownTime = 0;  // seconds until the next stage
    std::int64_t maxTime = 0;
    int updateTime = 30;  // seconds between steps
    int fieldId = 0;

protected:
    void OnCreate() override;

private:
    // The countdown routine: steps every `updateTime` seconds until the stage ends.
    Platform::Task<> UpdateSlider(int id, int status, int type, int flowertype);

    Platform::WorldText* _countTimeText = nullptr;
    StageEnded _stageEnded;
};

}  // namespace Ulvane
