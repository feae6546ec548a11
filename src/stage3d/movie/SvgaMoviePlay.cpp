/*
 * Takes one movie from its file bytes to a single completion call. The constructor starts Run,
 * which loads, hooks the frame listener and plays one pass; a refusal, a play that cannot start
 * and the end of the pass all lead to Complete.
 */
#include "stage3d/movie/SvgaMoviePlay.h"

#include "platform/base/Log.h"
#include "platform/render/Canvas.h"

namespace Ulvane {

SvgaMoviePlay::SvgaMoviePlay(std::vector<std::uint8_t> file, std::string name, FrameCallback onFrame,
                             Callback firstFrame, Callback completed)
    : _name(std::move(name)),
      _onFrame(std::move(onFrame)),
      _firstFrame(std::move(firstFrame)),
      _completed(std::move(completed)) {
    _lifetime.Start(Run(std::move(file)));
}

Platform::Task<> SvgaMoviePlay::Run(std::vector<std::uint8_t> file) {
    const auto error = co_await _player.LoadSvgaFileData(std::move(file), _name, "Svga");
    if (!error.empty()) {
        Platform::Log::Error("movie {} refused: {}", _name, error);
        Complete();
        co_return;
    }
    Platform::Log::Info("movie {}: {} × {}", _name, _player.MovieSize().x, _player.MovieSize().y);
    _player.SetOnFrameDrawn([this] {
        // Copied before the call, since the callback may destroy this play and the member with it.
        if (const auto onFrame = _onFrame; onFrame && _player.Canvas() != nullptr) {
            onFrame(*_player.Canvas());
        }
    });
    if (!_player.Play(1, _firstFrame, [this] {
            // Frees sprites and bitmaps before the owner hears of the end; the canvas keeps its
            // last drawing.
            _player.ClearSubSpritesList();
            Complete();
        })) {
        Complete();
    }
}

void SvgaMoviePlay::Complete() {
    // Taken first: the callback may destroy this play, and a second call finds nothing.
    if (auto completed = std::exchange(_completed, nullptr)) {
        completed();
    }
}

}  // namespace Ulvane
