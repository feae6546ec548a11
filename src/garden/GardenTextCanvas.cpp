/*
 * Drives the text of a garden tip in one of two ways. InitSlider sets the two countdowns and
 * starts a routine that lowers both together, rewrites the text and reports the end of the stage.
 * UpdatePosition instead runs a short pop-up that ends by destroying the tip's object.
 */
#include "garden/GardenTextCanvas.h"

#include "garden/GardenGrowth.h"
#include "platform/base/Task.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Wait.h"
#include "platform/engine/WorldText.h"

#include <algorithm>

namespace Ulvane {
namespace {

// Searches depth first in child order and leaves out `object` itself; null when no descendant has
// a text.
Platform::WorldText* FirstText(Platform::SceneObject& object) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        auto& child = object.Child(i);
        if (auto* text = child.GetBehaviour<Platform::WorldText>()) {
            return text;
        }
        if (auto* text = FirstText(child)) {
            return text;
        }
    }
    return nullptr;
}

Platform::Task<> Scale(Platform::Ref<Platform::SceneObject> object, float from, float to, double seconds) {
    double elapsed = 0;
    while (elapsed < seconds) {
        co_await Platform::Wait::Frame();
        elapsed += Platform::Engine::Current().DeltaTime();
        const auto share = static_cast<float>(std::min(1.0, elapsed / seconds));
        // The object may be destroyed during the wait, so the reference is tested after each frame
        // before it is used.
        if (!object) {
            co_return;
        }
        object->GetTransform().SetLocalScale(glm::vec3(from + (to - from) * share));
    }
}

}  // namespace

void GardenTextCanvas::OnCreate() {
    _countTimeText = FirstText(Object());
}

void GardenTextCanvas::InitSlider(int id, int status, int type, int flowertype, std::int64_t time, std::int64_t maxtime,
                                  float secondStage, StageEnded stageEnded) {
    fieldId = id;
    countDownTime = time;
    if (_countTimeText == nullptr) {
        _countTimeText = FirstText(Object());
    }
    maxTime = maxtime;
    const auto limit = secondStage * static_cast<float>(maxtime);
    // Above the limit the stage ends when the remaining time falls to it; below, the stage lasts
    // until ripe. With `secondStage` 0.5 and `maxtime` 86400 the limit is 43200: a `time` of 50000
    // leaves 6800 for this stage, while 40000 leaves the full 40000.
    stageCountDownTime = limit > static_cast<float>(countDownTime)
                             ? countDownTime
                             : static_cast<std::int64_t>(static_cast<float>(time) - limit);
    UpdateCountTimeText();
    _stageEnded = std::move(stageEnded);
    // Ends an earlier countdown first; two routines would both lower the same fields.
    StopAllRoutines();
    StartRoutine([this, id, status, type, flowertype] { return UpdateSlider(id, status, type, flowertype); });
}

Platform::Task<> GardenTextCanvas::UpdateSlider(int id, int status, int type, int flowertype) {
    while (true) {
        co_await Platform::Wait::Seconds(updateTime);
        countDownTime -= updateTime;
        stageCountDownTime -= updateTime;
        // The end is noticed only on a step: 45 s left becomes 15, then -15, so it is reported
        // after 60 s. The remaining time passed on can therefore be below zero.
        if (stageCountDownTime <= 0) {
            // Copied first: the next stage destroys this tip.
            const auto ended = _stageEnded;
            if (ended) {
                ended(id, status, type, flowertype, countDownTime, maxTime);
            }
            co_return;
        }
        UpdateCountTimeText();
    }
}

void GardenTextCanvas::UpdateCountTimeText() {
    if (_countTimeText != nullptr) {
        _countTimeText->SetText(GardenGrowth::CountdownText(countDownTime), GardenGrowth::CountdownTextStyle(fieldId));
    }
}

void GardenTextCanvas::UpdatePosition(CanvasType type, const std::string& desc) {
    if (type != CanvasType::Text) {
        return;
    }
    // Hidden at once, since the first Scale step sets a size only after a frame has passed.
    Object().GetTransform().SetLocalScale(glm::vec3(0));
    if (auto* text = FirstText(Object())) {
        text->SetText(desc, GardenGrowth::CountdownTextStyle(1));
    }
    StartRoutine([this]() -> Platform::Task<> {
        // Grows for 0.3 s, stays 1.5 s and shrinks for 0.3 s, about 2.1 s in all.
        co_await Scale(Object().GetRef(), 0, 1, 0.3);
        co_await Platform::Wait::Seconds(1.5);
        co_await Scale(Object().GetRef(), 1, 0, 0.3);
        OnComplete();
    });
}

void GardenTextCanvas::OnComplete() {
    Object().Destroy();
}

}  // namespace Ulvane
