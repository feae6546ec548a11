/*
 * Plays a list of images on the WorldImage of the same object, advanced by the engine's frame
 * updates. Play and Stop both rewind to frame 0, and `doAnim` alone decides whether OnUpdate then
 * moves `ticked` on.
 */
#include "garden/GardenSpriteAnimator.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TemplateFields.h"
#include "platform/engine/WorldImage.h"

namespace Ulvane {

void GardenSpriteAnimator::OnCreate() {
    // Looked up before Init, which already draws frame 0 through it.
    container = Object().GetBehaviour<Platform::WorldImage>();
    Init();
}

void GardenSpriteAnimator::ReadFields(const Platform::TemplateFields& fields) {
    playAwake = fields.Bool("playAwake", playAwake);
    speed = static_cast<float>(fields.Number("speed", speed));
    actionFrame = fields.Int("actionFrame", actionFrame);
}

void GardenSpriteAnimator::Init() {
    ticked = 0;
    time = 0;
    doAnim = playAwake;
    ShowFrame();
}

void GardenSpriteAnimator::Play() {
    ticked = 0;
    time = 0;
    doAnim = true;
    ShowFrame();
}

void GardenSpriteAnimator::Stop() {
    doAnim = false;
    ticked = 0;
    time = 0;
    ShowFrame();
}

void GardenSpriteAnimator::OnUpdate() {
    if (!doAnim || frames.empty()) {
        return;
    }
    time += static_cast<float>(Platform::Engine::Current().DeltaTime());
    // With `speed` 0.05 and engine frames of 0.02 s, the third update gathers 0.06 and moves on.
    if (time <= speed) {
        return;
    }
    ++ticked;
    // The wrap keeps the gathered time, so frame 0 of every later cycle lasts one engine frame.
    if (ticked >= static_cast<int>(frames.size())) {
        ticked = 0;
    } else {
        time = 0;
    }
    // Tested after the wrap, so an `actionFrame` of 0 fires on each return to the start, not when
    // Play shows it.
    if (ticked == actionFrame) {
        frameEvent.Tell();
    }
    ShowFrame();
}

void GardenSpriteAnimator::ShowFrame() {
    if (container == nullptr || ticked < 0 || ticked >= static_cast<int>(frames.size())) {
        return;
    }
    container->SetImage(frames[static_cast<std::size_t>(ticked)], container->Width());
}

}  // namespace Ulvane
