#pragma once
#include "foundation/Async.h"
#include "ui/ImageHandle.h"

#include <string>
#include <string_view>

namespace Ulvane {

class Package;

// Pictures of an asset package as new images, each with its creator's count. Main thread only.
class ImageAssetLoader {
public:
    // Read and decoded now. An asset that is missing or not a picture still gives an image,
    // without pixels, and a warning.
    static ImageHandle Load(std::string_view location, Package& package);
    // Read and decoded on the thread pool; fails with `AssetException` when missing or not a
    // picture. The package must outlive the task.
    static Task<ImageHandle> LoadAsync(std::string location, Package* package);
};

}  // namespace Ulvane
