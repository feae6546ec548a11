/*
 * Keeps one unowned pointer for each of the two scenes; a scene sets its own and must clear it
 * with nullptr on leaving.
 */
#include "stage3d/IStageScene.h"

namespace Ulvane {

namespace {
IStageScene* karaokeScene = nullptr;
IStageScene* liveScene = nullptr;
}  // namespace

IStageScene* IStageScene::Karaoke() {
    return karaokeScene;
}

IStageScene* IStageScene::Live() {
    return liveScene;
}

void IStageScene::SetKaraoke(IStageScene* scene) {
    karaokeScene = scene;
}

void IStageScene::SetLive(IStageScene* scene) {
    liveScene = scene;
}

}  // namespace Ulvane
