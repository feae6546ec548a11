#pragma once
#include "platform/base/Lifetime.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <functional>
#include <memory>
#include <string>

namespace Ulvane {

class SendCarData;

// The entrance car: the entering user's avatar arrives in the car of its privilege, with a
// name tag, seen through the car camera. Reaches the car object through the karaoke scene or
// the live scene each time. `completed` runs once: at the avatar's entrance end, at once when
// there is no car scene, or with nothing when the avatar cannot be loaded. Main thread only.
class EntranceScenes {
public:
    using Completion = std::function<void()>;

    // The karaoke room: the screen is told 0 before the car shows.
    void TriggerCarAction(std::shared_ptr<SendCarData> data, Completion completed);
    // The live room: without a car scene the screen is told 1 and it completes at once.
    void TriggerLiveCarAction(std::shared_ptr<SendCarData> data, Completion completed);
    // The name tag "enternamecanvas" beside `player` (under its parent, made once and reused),
    // over its head and facing the car camera of the live scene (`live`) or the karaoke scene;
    // privilege 3 writes the name larger and higher, privilege 4 raises the whole tag.
    static void AddEnterPlayerName(int carprivilege, Platform::SceneObject& player, const std::string& name,
                                   bool live = false);

    static constexpr const char* NameTag = "enternamecanvas";

private:
    void Play(std::shared_ptr<SendCarData> data, Completion completed, bool live);
};

}  // namespace Ulvane
