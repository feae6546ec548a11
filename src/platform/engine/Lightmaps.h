#pragma once
#include <memory>
#include <vector>

namespace Ulvane::Platform {

class Texture;

// The baked light maps in force, which renderers address by `MeshRenderer::lightmapIndex`.
// The scene that loads a baked object installs its set; the set outlives scene loads until
// replaced. Main thread only.
class Lightmaps {
public:
    struct Entry {
        std::shared_ptr<const Texture> color;
        std::shared_ptr<const Texture> direction;  // may be null
    };
    enum class Mode { NonDirectional, CombinedDirectional };

    static const std::vector<Entry>& Current();
    static void Set(std::vector<Entry> entries);
    static Mode GetMode();
    static void SetMode(Mode mode);
};

}  // namespace Ulvane::Platform
