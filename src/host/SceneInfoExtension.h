#pragma once
#include <string>

namespace Ulvane {

struct GetSceneInfoResult;

// The host's scene value (compared exactly) and the scene the boot scene opens for it:
// "Face" → "FaceChoose"; "Karaoke", "ChatRoom", "Default" → "ktv"; "Garden" → "Garden";
// "Live", "Livebroadcast" → "Livebroadcast".
class SceneInfoExtension {
public:
    // The scene to load; std::invalid_argument naming the value for any other value.
    static std::string SceneName(const GetSceneInfoResult& sceneInfo);
    // The value is one of the table's.
    static bool IsKnown(const GetSceneInfoResult& sceneInfo);
    // Every value that opens "ktv".
    static bool IsKtv(const GetSceneInfoResult& sceneInfo);
    static bool IsGarden(const GetSceneInfoResult& sceneInfo);
    static bool IsLivebroadcast(const GetSceneInfoResult& sceneInfo);
};

}  // namespace Ulvane
