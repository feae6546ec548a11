/*
 * Translates the host's scene value into the name of the scene to load. SceneName and IsKnown rest
 * on the same three predicates and the same "Face" test, so a value added to a predicate is known
 * and has a scene at once.
 */
#include "host/SceneInfoExtension.h"

#include "host/NativeRecords.h"

#include <stdexcept>

namespace Ulvane {

std::string SceneInfoExtension::SceneName(const GetSceneInfoResult& sceneInfo) {
    if (sceneInfo.scene == "Face") {
        return "FaceChoose";
    }
    if (IsKtv(sceneInfo)) {
        return "ktv";
    }
    if (IsGarden(sceneInfo)) {
        return "Garden";
    }
    if (IsLivebroadcast(sceneInfo)) {
        return "Livebroadcast";
    }
    // Reached just for values that IsKnown refuses, so a caller that asks it first need not catch
    // this.
    throw std::invalid_argument("unknown scene value \"" + sceneInfo.scene + "\"");
}

bool SceneInfoExtension::IsKnown(const GetSceneInfoResult& sceneInfo) {
    return sceneInfo.scene == "Face" || IsKtv(sceneInfo) || IsGarden(sceneInfo) || IsLivebroadcast(sceneInfo);
}

bool SceneInfoExtension::IsKtv(const GetSceneInfoResult& sceneInfo) {
    return sceneInfo.scene == "Karaoke" || sceneInfo.scene == "ChatRoom" || sceneInfo.scene == "Default";
}

bool SceneInfoExtension::IsGarden(const GetSceneInfoResult& sceneInfo) {
    return sceneInfo.scene == "Garden";
}

bool SceneInfoExtension::IsLivebroadcast(const GetSceneInfoResult& sceneInfo) {
    return sceneInfo.scene == "Livebroadcast" || sceneInfo.scene == "Live";
}

}  // namespace Ulvane
