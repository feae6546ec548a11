#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

namespace Ulvane::Platform {

// Copies of pictures already scaled (and tinted) to the size they are drawn at, so a picture
// that only moves, as in a scrolled list, is not resampled on every frame. Keyed by the
// picture's id and generation, the drawn size and sub-pixel position and the tint; a refilled or freed
// picture loses its copies. Least recently used copies go first once `budgetBytes` is passed.
// Any thread may call it; copies are taken on the main thread.
class ScaledImageCache {
public:
    struct Key {
        std::uint64_t image = 0;
        std::uint64_t generation = 0;
        float width = 0, height = 0;   // drawn size in pixels, fractions kept
        float phaseX = 0, phaseY = 0;  // where in its first pixel the picture starts, 0 to 1
        std::uint32_t tint = 0;        // 0xAARRGGBB, 8 bits each
        bool operator==(const Key&) const = default;
    };
    // A scaled copy: premultiplied pixels, `width`×`height`, the picture's top left at the phase.
    struct Copy {
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels;
    };

    static constexpr std::size_t DefaultBudgetBytes = std::size_t{32} << 20;

    static ScaledImageCache& Instance();
    explicit ScaledImageCache(std::size_t budgetBytes = DefaultBudgetBytes) : _budget(budgetBytes) {}

    // The copy for `key`, or null; a hit becomes the most recently used.
    std::shared_ptr<const Copy> Find(const Key& key);
    // Keeps `copy` for `key`; one larger than the whole budget is not kept.
    void Put(const Key& key, std::shared_ptr<const Copy> copy);
    // Drops every copy of the picture `image`.
    void Forget(std::uint64_t image);

    std::size_t Count() const;
    std::size_t Bytes() const;

private:
    struct Entry {
        Key key;
        std::shared_ptr<const Copy> copy;
    };
    static std::size_t SizeOf(const Copy& copy) { return copy.pixels.size() * sizeof(std::uint32_t); }
    void Trim();

    mutable std::mutex _mutex;
    std::size_t _budget;
    std::size_t _bytes = 0;
    std::list<Entry> _entries;  // most recently used first; a few hundred at most
};

}  // namespace Ulvane::Platform
