/*
 * Ties image objects to their pixels, a registry of names and the shared cache. The Create
 * functions go straight to the downloader or asset loader, while the Load functions ask the cache
 * first and add what they fetched. The callback forms wrap the task forms and pass on either a
 * handle or the exception. Pixel content lives by a retain count separate from the shared
 * pointers: the last release drops the content though the object itself may live on. One mutex
 * guards the registry, another each image's content and count.
 */
#include "ui/Image.h"

#include "foundation/AssetsManager.h"
#include "foundation/Package.h"
#include "ui/ImageAssetLoader.h"
#include "ui/ImageCache.h"
#include "ui/ImageDataContent.h"
#include "ui/ImageDownloader.h"

#include "platform/base/Log.h"

#include <atomic>
#include <unordered_map>

namespace Ulvane {
namespace {

std::mutex namesMutex;
std::unordered_map<std::string, Image*>& Names() {
    // Allocated and never deleted, so an image destroyed during process exit can still erase its
    // name.
    static auto* const names = new std::unordered_map<std::string, Image*>();
    return *names;
}

std::string NewName() {
    static std::atomic<std::uint64_t> next = 0;
    return "image:" + std::to_string(++next);
}

// Runs `load` in the application's lifetime and answers `callback` with its outcome.
void Answer(Task<ImageHandle> (*load)(std::string), std::string url, std::function<void(Image::LoadResult)> callback) {
    ApplicationLifetime().Start([load, url = std::move(url), callback = std::move(callback)]() -> Task<> {
        std::optional<Image::LoadResult> result;
        try {
            result.emplace(co_await load(url));
        } catch (...) {
            // A failed load reaches the callback as a result holding the exception, not as a
            // throw.
            result.emplace(Image::LoadResult::FromException(std::current_exception()));
        }
        // Called outside the try block, so an exception from the callback is not taken for a
        // failed load and does not call it twice.
        callback(std::move(*result));
    });
}

}  // namespace

Image::Image(std::unique_ptr<ImageContent> content) : _content(std::move(content)), _name(NewName()) {
    std::lock_guard lock(namesMutex);
    Names().emplace(_name, this);
}

Image::~Image() {
    {
        std::lock_guard lock(namesMutex);
        Names().erase(_name);
    }
    // Only content still retained gets an explicit Destroy. After the last Release the pointer is
    // already null, and content that was never retained is simply freed with the image.
    if (_content && _retainCount > 0) {
        _content->Destroy();
    }
}

std::shared_ptr<Image> Image::FromPixels(std::shared_ptr<const Platform::Image> pixels) {
    return std::make_shared<Image>(std::make_unique<ImageDataContent>(std::move(pixels)));
}

std::shared_ptr<Image> Image::Named(std::string_view name) {
    std::lock_guard lock(namesMutex);
    const auto found = Names().find(std::string(name));
    // The raw pointer is valid under the lock, because the destructor must take the same lock to
    // erase it. An image already being destroyed gives null, since its weak pointer has expired.
    return found == Names().end() ? nullptr : found->second->weak_from_this().lock();
}

// Does not bring content back: after the count has fallen to 0, retaining again raises it but the
// pixels stay null.
Image& Image::Retain() {
    std::lock_guard lock(_mutex);
    ++_retainCount;
    return *this;
}

void Image::Release() {
    // Takes the content out under the lock so that Destroy runs after the lock is released. With
    // two retains, the first release leaves 1 and the second empties the image.
    std::unique_ptr<ImageContent> emptied;
    {
        std::lock_guard lock(_mutex);
        // A surplus release does nothing, so the count cannot go below 0.
        if (_retainCount == 0) {
            return;
        }
        if (--_retainCount == 0) {
            emptied = std::move(_content);
        }
    }
    if (emptied) {
        emptied->Destroy();
    }
}

int Image::RetainCount() const {
    std::lock_guard lock(_mutex);
    return _retainCount;
}

std::shared_ptr<const Platform::Image> Image::Pixels() const {
    std::lock_guard lock(_mutex);
    return _content ? _content->Pixels() : nullptr;
}

Package& Image::GetPackage(Package* package) {
    return package != nullptr ? *package : AssetsManager::Instance().DefaultPackage();
}

// For a package named "ui" and location "a/b" the key is "ui:a/b", so equal locations in two
// packages stay apart in the cache.
std::string Image::GetAssetKey(std::string_view location, Package* package) {
    return GetPackage(package).PackageName() + ":" + std::string(location);
}

std::shared_ptr<Image> Image::GetCachedImage(const std::string& url) {
    return ImageCache::Instance().Get(url);
}

std::shared_ptr<Image> Image::GetCachedAssetImage(std::string_view location, Package* package) {
    return ImageCache::Instance().Get(GetAssetKey(location, package));
}

void Image::Create(std::string url, std::function<void(LoadResult)> callback) {
    Answer(&Image::CreateAsync, std::move(url), std::move(callback));
}

void Image::Load(std::string url, std::function<void(LoadResult)> callback) {
    if (auto cached = GetCachedImage(url)) {
        // On a cache hit the callback runs before Load returns; callers must be ready for that.
        callback(ImageHandle::Retain(std::move(cached)));
        return;
    }
    Answer(&Image::LoadAsync, std::move(url), std::move(callback));
}

// Neither reads nor fills the cache.
Task<ImageHandle> Image::CreateAsync(std::string url) {
    return ImageDownloader::Instance().DownloadImageAsync(std::move(url));
}

Task<ImageHandle> Image::LoadAsync(std::string url) {
    if (auto cached = GetCachedImage(url)) {
        co_return ImageHandle::Retain(std::move(cached));
    }
    auto image = co_await ImageDownloader::Instance().DownloadImageAsync(url);
    // A failed download throws at the await above, so nothing is cached for it.
    ImageCache::Instance().Add(url, image.Get());
    co_return image;
}

ImageHandle Image::CreateFromAsset(std::string_view location, Package* package) {
    return ImageAssetLoader::Load(location, GetPackage(package));
}

ImageHandle Image::LoadFromAsset(std::string_view location, Package* package) {
    auto& resolved = GetPackage(package);
    // Built from the resolved package, so passing null and passing the default package share one
    // entry.
    const auto key = GetAssetKey(location, &resolved);
    if (auto cached = ImageCache::Instance().Get(key)) {
        return ImageHandle::Retain(std::move(cached));
    }
    auto image = ImageAssetLoader::Load(location, resolved);
    // An image without pixels is still returned but not cached, so the next call tries the asset
    // again.
    if (image->Pixels()) {
        ImageCache::Instance().Add(key, image.Get());
    }
    return image;
}

Task<ImageHandle> Image::CreateFromAssetAsync(std::string location, Package* package) {
    // Not a coroutine itself, so a null package is resolved at the moment of the call.
    return ImageAssetLoader::LoadAsync(std::move(location), &GetPackage(package));
}

Task<ImageHandle> Image::LoadFromAssetAsync(std::string location, Package* package) {
    auto& resolved = GetPackage(package);
    const auto key = GetAssetKey(location, &resolved);
    if (auto cached = ImageCache::Instance().Get(key)) {
        co_return ImageHandle::Retain(std::move(cached));
    }
    auto image = co_await ImageAssetLoader::LoadAsync(location, &resolved);
    ImageCache::Instance().Add(key, image.Get());
    co_return image;
}

void Image::ClearImageCache() {
    Platform::Log::Debug("Clearing the image cache");
    // Drops URL and asset entries alike, since both kinds share this cache.
    ImageCache::Instance().Clear();
}

}  // namespace Ulvane
