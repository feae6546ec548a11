#pragma once
#include "foundation/Async.h"

#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace Ulvane {

class Image;
namespace Platform {
class Engine;
}

// The memory cache of pictures shared by the whole module: at most `MaxCacheCount`, the least
// recently used dropped first. Keys are web addresses and asset keys. It holds one count on each
// image it keeps. Main thread only.
class ImageCache {
public:
    static constexpr std::size_t MaxCacheCount = 20;

    static ImageCache& Instance();

    // The cached image, counted as a use; no count is added. Null when absent.
    std::shared_ptr<Image> Get(const std::string& key);
    // Stores and retains `image` unless the key is cached already (then only a use), then drops
    // the least recently used beyond the limit, giving back their counts.
    void Add(const std::string& key, const std::shared_ptr<Image>& image);
    // Gives back every count and forgets every key.
    void Clear();
    std::size_t Count() const { return _cachedImages.size(); }

    // Clears the cache after every scene load and when the engine unloads, for as long as that
    // engine lives; a later call moves the hooks to another engine.
    void ClearOnSceneLoads(Platform::Engine& engine);

private:
    ImageCache() = default;

    std::unordered_map<std::string, std::shared_ptr<Image>> _cachedImages;
    std::list<std::string> _cachedLocations;  // least recently used first
    Lifetime _engineHooks;
};

}  // namespace Ulvane
