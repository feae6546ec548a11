/*
 * Masks sit in a list ordered by last use, with a hash index from key to list node; the two change
 * together under one mutex, and `_bytes` holds the summed coverage sizes. `Find` moves a hit to
 * the front, while `Put` inserts at the front and then trims from the back. Masks are handed out
 * as shared pointers, so one that is trimmed lives on until its last holder lets go.
 */
#include "platform/render/CoverageMaskCache.h"

#include <bit>
#include <functional>

namespace Ulvane::Platform {

CoverageMaskCache& CoverageMaskCache::Instance() {
    // Never destroyed, as the scaled pictures' cache: drawing may go on while the process ends.
    static auto* cache = new CoverageMaskCache();
    return *cache;
}

std::size_t CoverageMaskCache::KeyHash::operator()(const Key& key) const {
    std::size_t hash = 0;
    for (const float value : {key.scaleX, key.scaleY, key.width, key.height, key.topLeft, key.topRight, key.bottomRight,
                              key.bottomLeft, key.phaseX, key.phaseY}) {
        hash = hash * 1'000'003 ^ std::hash<std::uint32_t>()(std::bit_cast<std::uint32_t>(value));
    }
    return hash;
}

std::shared_ptr<const CoverageMaskCache::Mask> CoverageMaskCache::Find(const Key& key) {
    const std::scoped_lock lock(_mutex);
    const auto found = _index.find(key);
    if (found == _index.end()) {
        return nullptr;
    }
    // Splicing relinks the node without invalidating iterators, so the one kept in `_index` still
    // holds.
    _entries.splice(_entries.begin(), _entries, found->second);
    return found->second->mask;
}

void CoverageMaskCache::Put(const Key& key, std::shared_ptr<const Mask> mask) {
    if (!mask || mask->coverage.size() > _budget) {
        return;
    }
    const std::scoped_lock lock(_mutex);
    // The old mask's size comes off first: replacing 100 bytes with 60 leaves `_bytes` 40 lower.
    if (const auto found = _index.find(key); found != _index.end()) {
        _bytes -= found->second->mask->coverage.size();
        _entries.erase(found->second);
        _index.erase(found);
    }
    _bytes += mask->coverage.size();
    _entries.push_front({key, std::move(mask)});
    _index[key] = _entries.begin();
    Trim();
}

std::size_t CoverageMaskCache::Count() const {
    const std::scoped_lock lock(_mutex);
    return _entries.size();
}

std::size_t CoverageMaskCache::Bytes() const {
    const std::scoped_lock lock(_mutex);
    return _bytes;
}

void CoverageMaskCache::Trim() {
    while (_bytes > _budget && !_entries.empty()) {
        _bytes -= _entries.back().mask->coverage.size();
        // The index goes first because its key is read from the node about to be popped.
        _index.erase(_entries.back().key);
        _entries.pop_back();
    }
}

}  // namespace Ulvane::Platform
