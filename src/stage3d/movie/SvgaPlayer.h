#pragma once
#include "stage3d/movie/ShaderPropertyController.h"

#include "platform/base/Lifetime.h"
#include "platform/base/Task.h"
#include "platform/render/MovieEntity.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ulvane::Platform {
class Canvas;
class Image;
}  // namespace Ulvane::Platform

namespace Ulvane {

// Plays one movie: reads it, decodes its bitmaps, and draws one frame after another onto a
// canvas of the movie's view box. Reading and decoding run on the thread pool, so starting a
// movie holds up no frame. Main thread; the owner destroys it, also from inside a callback.
// A fresh player serves each movie, since the frame position carries over between plays.
class SvgaPlayer {
public:
    using Callback = std::function<void()>;

    SvgaPlayer();
    ~SvgaPlayer();
    SvgaPlayer(const SvgaPlayer&) = delete;
    SvgaPlayer& operator=(const SvgaPlayer&) = delete;

    // Reads `svgaFileBuffer`, decodes its bitmaps and builds one sprite per movie sprite with a
    // bitmap; image entries that are no picture files (a movie's sounds) are left out with one
    // log line. Yields "" once loaded, else why the movie was refused (nothing is built then).
    // `svagName` is for the log; `layer` names the engine layer the sprites draw on.
    Platform::Task<std::string> LoadSvgaFileData(std::vector<std::uint8_t> svgaFileBuffer, std::string svagName,
                                                 std::string layer);

    // Plays `times` passes (0: endless), calling `firstFrameCallbck` right after the first
    // frame of the first pass is drawn and `callback` one interval after the last frame of the
    // last pass. Ignored, callbacks and all, while a play runs. False (and an error log)
    // without a loaded movie with parameters; nothing is called then.
    bool Play(int times, Callback firstFrameCallbck, Callback callback);
    // Seconds between frames of a movie of `fps` frames a second: fixed steps, 0.03 from 25
    // frames a second up and 0.04 below.
    static double FrameInterval(int fps) { return fps > 24 ? 0.03 : 0.04; }
    // Ends the play after the frame it draws next, without `callback`.
    void Pause();
    // Every sprite takes that frame, then the canvas is drawn again.
    void DrawFrame(int currentFrame);
    // Removes every sprite and bitmap; the movie's parameters stay.
    void ClearSubSpritesList();
    void AnimCallBack() {}

    // Called after each frame is drawn onto `Canvas()`; for the surface that shows it.
    void SetOnFrameDrawn(Callback onFrameDrawn) { _onFrameDrawn = std::move(onFrameDrawn); }

    const std::optional<Platform::MovieParams>& MovieParams() const;
    const std::vector<Platform::MovieSprite>& Sprites() const;
    const std::map<std::string, std::shared_ptr<const Platform::Image>>& SpriteImages() const { return _spriteImages; }
    int TotalFrame() const;
    // View-box width and height; (0, 0) without a movie.
    glm::vec2 MovieSize() const;
    const std::string& Layer() const { return _layer; }
    // The drawing of the last frame, view-box sized; null before a movie is loaded.
    const Platform::Canvas* Canvas() const { return _canvas.get(); }
    const std::vector<std::unique_ptr<ShaderPropertyController>>& SubSprites() const { return _subSpritesList; }

    bool IsPlaying() const { return _isPlaying; }
    int CurrentFrame() const { return _currentFrame; }
    int PlayedCount = 0;
    int LoopCount = 0;
    double Intervaltime = 0.04;  // seconds between frames

private:
    Platform::Task<> FrameRoutine(Callback firstFrameCallbck, Callback callback);
    void InitialView();

    std::optional<Platform::MovieEntity> _movie;
    std::map<std::string, std::shared_ptr<const Platform::Image>> _spriteImages;
    std::vector<std::unique_ptr<ShaderPropertyController>> _subSpritesList;
    std::unique_ptr<Platform::Canvas> _canvas;
    std::string _layer;
    Callback _onFrameDrawn;
    int _currentFrame = 0;
    bool _isPlaying = false;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane
