/*
 * Keeps scaled picture copies in a list ordered by last use, with a running byte total beside it.
 * Find moves a hit to the front, Put adds there, and Trim drops from the back until the total fits
 * the budget. Callers get shared ownership, so a dropped copy lives on while someone still holds
 * it.
 */
#include "platform/render/ScaledImageCache.h"

#include <algorithm>

namespace Ulvane::Platform {

ScaledImageCache& ScaledImageCache::Instance() {
    // Never destroyed: pictures may be freed on other threads while the process ends.
    static auto* cache = new ScaledImageCache();
    return *cache;
}

std::shared_ptr<const ScaledImageCache::Copy> ScaledImageCache::Find(const Key& key) {
    const std::scoped_lock lock(_mutex);
    const auto found = std::ranges::find(_entries, key, &Entry::key);
    if (found == _entries.end()) {
        return nullptr;
    }
    // Relinks the node without copying it, so the iterator stays valid for the return.
    _entries.splice(_entries.begin(), _entries, found);
    return found->copy;
}

void ScaledImageCache::Put(const Key& key, std::shared_ptr<const Copy> copy) {
    if (!copy || SizeOf(*copy) > _budget) {
        return;
    }
    const std::scoped_lock lock(_mutex);
    // A picture refilled in place leaves copies of its old generation that nothing can hit.
    std::erase_if(_entries, [&](const Entry& entry) {
        // Copies of the same generation at other sizes stay; an equal key goes, so no key appears
        // twice.
        const bool stale = entry.key.image == key.image && (entry.key.generation != key.generation || entry.key == key);
        if (stale) {
            _bytes -= SizeOf(*entry.copy);
        }
        return stale;
    });
    _bytes += SizeOf(*copy);
    _entries.push_front({key, std::move(copy)});
    Trim();
}

void ScaledImageCache::Forget(std::uint64_t image) {
    const std::scoped_lock lock(_mutex);
    std::erase_if(_entries, [&](const Entry& entry) {
        if (entry.key.image != image) {
            return false;
        }
        _bytes -= SizeOf(*entry.copy);
        return true;
    });
}

std::size_t ScaledImageCache::Count() const {
    const std::scoped_lock lock(_mutex);
    return _entries.size();
}

std::size_t ScaledImageCache::Bytes() const {
    const std::scoped_lock lock(_mutex);
    return _bytes;
}

// Callers must hold the lock, as the mutex is not recursive.
void ScaledImageCache::Trim() {
    while (_bytes > _budget && !_entries.empty()) {
        _bytes -= SizeOf(*_entries.back().copy);
        _entries.pop_back();
    }
}

}  // namespace Ulvane::Platform
