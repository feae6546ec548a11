/*
 * Forwards the song stage's cues to the 3D stage, which is looked up afresh through the karaoke
 * scene for each cue, so no stage pointer is kept between cues; the singer change goes to the
 * character manager instead.
 */
#include "app/RoomSongStage.h"

#include "stage3d/stage/Room3D.h"

#include "room/screens/ICharacterManager.h"
#include "room/screens/Karaoke.h"

namespace Ulvane {
namespace {

Room3D* Stage() {
    auto* scene = Karaoke::Instance();
    return scene != nullptr ? scene->GetRoom3D() : nullptr;
}

}  // namespace

void RoomSongStage::ChangeSinger() {
    if (_characters != nullptr) {
        _characters->ChangeSinger();
    }
}

void RoomSongStage::Greeting() {
    if (auto* stage = Stage()) {
        stage->Greeting();
    }
}

void RoomSongStage::Sing() {
    if (auto* stage = Stage()) {
        stage->Sing();
    }
}

void RoomSongStage::SingIdle() {
    if (auto* stage = Stage()) {
        stage->SingIdle();
    }
}

void RoomSongStage::Farewell() {
    if (auto* stage = Stage()) {
        stage->Farewell();
    }
}

}  // namespace Ulvane
