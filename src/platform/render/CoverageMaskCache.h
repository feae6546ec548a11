#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Ulvane::Platform {

// Coverage of rounded rectangles already rasterised at the size and sub-pixel position they
// are drawn at: the curve rasteriser is the dearest part of drawing a rounded box, and a list
// draws the same boxes at the same few positions frame after frame. Keyed by the drawing
// scale, the box's size and radii in user units, and where in its first pixel the box starts.
// Least recently used masks go first once `budgetBytes` is passed. Any thread may call it.
class CoverageMaskCache {
public:
    struct Key {
        float scaleX = 0, scaleY = 0;  // device pixels per user unit
        float width = 0, height = 0;   // user units
        float topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;
        float phaseX = 0, phaseY = 0;  // 0 to 1
        bool operator==(const Key&) const = default;
    };
    // 8-bit coverage, `stride` bytes a row, the box's top left at the phase of pixel (0, 0).
    struct Mask {
        int width = 0, height = 0, stride = 0;
        std::vector<std::uint8_t> coverage;
    };

    static constexpr std::size_t DefaultBudgetBytes = std::size_t{4} << 20;

    static CoverageMaskCache& Instance();
    explicit CoverageMaskCache(std::size_t budgetBytes = DefaultBudgetBytes) : _budget(budgetBytes) {}

    // The mask for `key`, or null; a hit becomes the most recently used.
    std::shared_ptr<const Mask> Find(const Key& key);
    // Keeps `mask` for `key`; one larger than the whole budget is not kept.
    void Put(const Key& key, std::shared_ptr<const Mask> mask);

    std::size_t Count() const;
    std::size_t Bytes() const;

private:
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        Key key;
        std::shared_ptr<const Mask> mask;
    };
    void Trim();

    mutable std::mutex _mutex;
    std::size_t _budget;
    std::size_t _bytes = 0;
    std::list<Entry> _entries;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> _index;
};

}  // namespace Ulvane::Platform
