#pragma once
#include "foundation/Async.h"
#include "ui/ImageHandle.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Ulvane {

// Web pictures through the disk cache: a file in "image_cache" named after the address, kept
// once downloaded; pictures are decoded on the thread pool. Requests for one address while it
// is loading share one download and one image. Main thread only.
class ImageDownloader {
public:
    static ImageDownloader& Instance();

    // The file name: the lower-case MD5 of the address, then the address's extension (from the
    // last "." after the last "/", query included: ".png?v=2"; none when the dot ends the
    // address). The bare MD5 when that name would exceed 255 bytes or hold a NUL.
    static std::string CacheFileName(std::string_view url);
    // The file in the "image_cache" folder (created when missing).
    static std::string CachePath(std::string_view url);

    // A new image with its creator's count for this waiter (others waiting on the same address
    // get the same image and a count each). Fails with `DownloadException` when the download
    // fails or the file is not a picture within the decoder's limits; such a file is removed.
    Task<ImageHandle> DownloadImageAsync(std::string url);

    // Addresses being loaded now.
    std::size_t LoadsInFlight() const { return _loads.size(); }

private:
    struct Loading {
        std::vector<Completion<ImageHandle>> waiters;
    };

    ImageDownloader() = default;
    Task<> Run(std::string url);
    static Task<ImageHandle> Fetch(std::string url);

    std::unordered_map<std::string, std::shared_ptr<Loading>> _loads;
};

}  // namespace Ulvane
