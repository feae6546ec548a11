#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

namespace Ulvane::Platform {

// The kinds of object whose live number is kept, so that a test or the driver can see a leak,
// and the work running off the main thread (not a leak kind: see `BackgroundWork`).
enum class LiveKind { SceneObject, Element, Image, Timer, Handler, BackgroundWork };
inline constexpr std::array<std::string_view, 5> LiveKindNames{"scene_objects", "elements", "images", "timers",
                                                               "handlers"};

// Counts the live objects of `kind`: a member of the counted class, one relaxed atomic add on
// each construction and destruction. Copies count as objects of their own. Any thread.
template <LiveKind kind>
class LiveCounter {
public:
    LiveCounter() noexcept { Total().fetch_add(1, std::memory_order_relaxed); }
    LiveCounter(const LiveCounter&) noexcept : LiveCounter() {}
    LiveCounter& operator=(const LiveCounter&) noexcept { return *this; }
    ~LiveCounter() { Total().fetch_sub(1, std::memory_order_relaxed); }

    static std::int64_t Alive() { return Total().load(std::memory_order_relaxed); }

private:
    static std::atomic<std::int64_t>& Total() {
        static std::atomic<std::int64_t> total{0};
        return total;
    }
};

// Pool jobs and HTTP transfers in flight, one counter a piece of work. A manual clock's waits use
// it to tell slow real work (a loaded machine, the sanitizers) from time passing.
using BackgroundWork = LiveCounter<LiveKind::BackgroundWork>;

// The live number of each leak kind, in the order of `LiveKind`.
inline std::array<std::int64_t, 5> LiveCounts() {
    return {LiveCounter<LiveKind::SceneObject>::Alive(), LiveCounter<LiveKind::Element>::Alive(),
            LiveCounter<LiveKind::Image>::Alive(), LiveCounter<LiveKind::Timer>::Alive(),
            LiveCounter<LiveKind::Handler>::Alive()};
}

}  // namespace Ulvane::Platform
