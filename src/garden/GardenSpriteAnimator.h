#pragma once
#include "garden/GardenEvent.h"
#include "platform/engine/Behaviour.h"

#include <memory>
#include <vector>

namespace Ulvane {

namespace Platform {
class Image;
class TemplateFields;
class WorldImage;
}  // namespace Platform

// A frame-by-frame picture animation for the image on the same object. Settings are given
// before the object's first frame; the image shows frame `ticked`. Main thread only.
class GardenSpriteAnimator : public Platform::Behaviour {
public:
    bool playAwake = false;
    std::vector<std::shared_ptr<const Platform::Image>> frames;
    float speed = 0.05F;   // seconds per frame
    int actionFrame = -1;  // the frame that fires `frameEvent`; -1 for none
    GardenEvent<> frameEvent;

    // A template's `playAwake`, `speed` and `actionFrame`; frames are given in code.
    void ReadFields(const Platform::TemplateFields& fields);

    void Init();
    void Play();
    void Pause() { doAnim = false; }
    void Resume() { doAnim = true; }
    void Stop();

    int ticked = 0;
    float time = 0;  // seconds gathered towards the next frame
    bool doAnim = false;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void ShowFrame();

    Platform::WorldImage* container = nullptr;
};

}  // namespace Ulvane
