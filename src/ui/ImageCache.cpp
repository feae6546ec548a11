/*
 * Pairs a map for lookup with a list of the same keys in order of use. A key is in both or in
 * neither, and its image carries the cache's count from `Add` until it is evicted or `Clear` runs.
 */
#include "ui/ImageCache.h"

#include "ui/Image.h"

#include "platform/engine/Engine.h"

#include <algorithm>

namespace Ulvane {

ImageCache& ImageCache::Instance() {
    static auto* const instance = new ImageCache();  // lives for the whole process
    return *instance;
}

std::shared_ptr<Image> ImageCache::Get(const std::string& key) {
    const auto found = _cachedImages.find(key);
    if (found == _cachedImages.end()) {
        return nullptr;
    }
    const auto location = std::find(_cachedLocations.begin(), _cachedLocations.end(), key);
    // Moves the key's node to the back, so the front stays the least recently used.
    _cachedLocations.splice(_cachedLocations.end(), _cachedLocations, location);
    return found->second;
}

void ImageCache::Add(const std::string& key, const std::shared_ptr<Image>& image) {
    if (!image || Get(key)) {
        return;
    }
    _cachedImages.emplace(key, image);
    _cachedLocations.push_back(key);
    image->Retain();
    // With 20 keys cached, a new one makes 21: the front key goes and its image loses the cache's
    // count.
    while (_cachedLocations.size() > MaxCacheCount) {
        const auto oldest = _cachedImages.extract(_cachedLocations.front());
        _cachedLocations.pop_front();
        oldest.mapped()->Release();
    }
}

void ImageCache::Clear() {
    auto images = std::exchange(_cachedImages, {});
    _cachedLocations.clear();
    for (const auto& [key, image] : images) {
        image->Release();
    }
}

void ImageCache::ClearOnSceneLoads(Platform::Engine& engine) {
    _engineHooks.Clear();
    engine.OnSceneLoaded(_engineHooks, [this](const Platform::Scene&) { Clear(); });
    engine.OnUnloading(_engineHooks, [this] { Clear(); });
}

}  // namespace Ulvane
