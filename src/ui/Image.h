#pragma once
#include "foundation/Async.h"
#include "foundation/DownloadException.h"
#include "foundation/Result.h"
#include "ui/ImageContent.h"
#include "ui/ImageHandle.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace Ulvane {

class Package;
namespace Platform {
class Image;
}

// A picture that screens show: web pictures (kept on disk by the MD5 of their address) and
// pictures of the asset packages, shared through one memory cache (`ImageCache`). Made with
// `std::make_shared`; the `shared_ptr` keeps the object, the reference count keeps its pixels.
//
// Counts: a new image starts at 1, its creator's. The memory cache holds one per cached image.
// Every loading operation below, whether it hits the cache or not, hands out exactly one count
// in an `ImageHandle`, which the caller gives back once by dropping it; the cache lookups
// (`GetCachedImage`, `GetCachedAssetImage`) add none, so whoever keeps what they return takes a
// handle of its own. When the count falls from 1 to 0 the content is destroyed and the image
// stays, empty.
//
// Counting and `Pixels` are safe from any thread; everything static runs on the main thread.
class Image : public std::enable_shared_from_this<Image> {
public:
    using LoadResult = Result<ImageHandle, DownloadException>;

    explicit Image(std::unique_ptr<ImageContent> content);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    static std::shared_ptr<Image> FromPixels(std::shared_ptr<const Platform::Image> pixels);

    // Adds 1 to the count under the image's lock.
    Image& Retain();
    // Subtracts 1 when above 0; going from 1 to 0 destroys the content. At 0 nothing happens.
    void Release();
    int RetainCount() const;

    // The pixels to draw, or null once emptied or for an asset that did not load. A painter
    // keeps the returned pointer for as long as it draws, whatever happens to the count.
    std::shared_ptr<const Platform::Image> Pixels() const;

    // A name unique in the process ("image:<n>"), for styles that name their background picture,
    // and the live image of that name (null when gone). Any thread.
    const std::string& Name() const { return _name; }
    static std::shared_ptr<Image> Named(std::string_view name);

    // `package`, or the default package when null.
    static Package& GetPackage(Package* package);
    // The package's name, ":", the location ("P:GUI_1").
    static std::string GetAssetKey(std::string_view location, Package* package = nullptr);
    static std::shared_ptr<Image> GetCachedImage(const std::string& url);
    static std::shared_ptr<Image> GetCachedAssetImage(std::string_view location, Package* package = nullptr);

    // Web pictures. The Create forms skip the memory cache; the Load forms look there first and
    // store what they fetch. Downloads of one address are shared. Failures: `DownloadException`
    // for a failed download, a picture that does not decode or one that claims too large a size
    // (its file is then removed from the disk cache). The callback forms answer on the main
    // thread, a Load hit before returning; the download belongs to the application.
    static void Create(std::string url, std::function<void(LoadResult)> callback);
    static void Load(std::string url, std::function<void(LoadResult)> callback);
    static Task<ImageHandle> CreateAsync(std::string url);
    static Task<ImageHandle> LoadAsync(std::string url);

    // Package pictures, by the asset key. The synchronous forms always return an image; one
    // whose asset did not load has no pixels and is never cached, so a later load after its
    // package has arrived finds it. The asynchronous forms fail with `AssetException` instead.
    static ImageHandle CreateFromAsset(std::string_view location, Package* package = nullptr);
    static ImageHandle LoadFromAsset(std::string_view location, Package* package = nullptr);
    static Task<ImageHandle> CreateFromAssetAsync(std::string location, Package* package = nullptr);
    static Task<ImageHandle> LoadFromAssetAsync(std::string location, Package* package = nullptr);

    // Empties the memory cache (also done at every scene load and at unload).
    static void ClearImageCache();

private:
    mutable std::mutex _mutex;  // guards the count and the content
    std::unique_ptr<ImageContent> _content;
    int _retainCount = 1;
    std::string _name;
};

}  // namespace Ulvane
