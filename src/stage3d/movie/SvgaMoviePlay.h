#pragma once
#include "stage3d/movie/SvgaPlayer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ulvane {

// One full-screen movie played once from its file: read off the main thread, then played
// frame by frame, each drawn frame handed to `onFrame`. `completed` runs exactly once: after
// the last frame, or at once (with an error log) when the movie is refused, so a gift queue
// always moves on; `firstFrame` runs only for a movie that plays. Destroying the play stops it
// silently. Main thread; the caller owns it and may destroy it from any of its callbacks.
class SvgaMoviePlay {
public:
    using Callback = std::function<void()>;
    using FrameCallback = std::function<void(const Platform::Canvas&)>;

    SvgaMoviePlay(std::vector<std::uint8_t> file, std::string name, FrameCallback onFrame, Callback firstFrame,
                  Callback completed);

    const SvgaPlayer& Player() const { return _player; }

private:
    Platform::Task<> Run(std::vector<std::uint8_t> file);
    void Complete();

    std::string _name;
    FrameCallback _onFrame;
    Callback _firstFrame;
    Callback _completed;
    SvgaPlayer _player;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane
