/*
 * Loads a movie on the thread pool, turns it into sprites and a canvas, and steps through its
 * frames in a timed coroutine. LoadSvgaFileData fills the movie and the bitmaps, from which
 * InitialView builds the sprite list and the canvas; Play then starts FrameRoutine, which calls
 * DrawFrame, waits Intervaltime and repeats. Loading has to finish before Play, which refuses
 * without movie parameters. Callbacks may destroy the player, so the loop holds a lifetime token
 * and checks it before it touches members again.
 */
#include "stage3d/movie/SvgaPlayer.h"

#include "platform/base/Future.h"
#include "platform/base/Log.h"
#include "platform/base/ThreadPool.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/MovieReader.h"

#include <cmath>

namespace Ulvane {
namespace {

// Decoded bitmaps of all sprites together stay within what one picture may hold.
constexpr std::int64_t MaxMoviePixels = Platform::Image::MaxPixels;

// What the pool job hands back. A non-empty error means the movie is refused and the other fields
// are not used.
struct LoadedMovie {
    Platform::MovieEntity movie;
    std::map<std::string, std::shared_ptr<const Platform::Image>> images;
    std::vector<std::string> notPictures;  // keys of entries left out, sounds as a rule
    std::string error;
};

// Pure work for the pool: reading, then decoding every bitmap.
LoadedMovie ReadAndDecode(const std::vector<std::uint8_t>& bytes) {
    auto read = Platform::MovieReader::Read(bytes);
    if (!read.movie) {
        return {.error = std::move(read.error)};
    }
    LoadedMovie loaded{.movie = std::move(*read.movie)};
    std::int64_t pixels = 0;
    for (auto& [key, encoded] : loaded.movie.images) {
        // Movies with sounds keep their audio in the same map; a broken picture still refuses.
        if (!Platform::Image::IsPictureFile(encoded)) {
            loaded.notPictures.push_back(key);
            continue;
        }
        auto decoded = Platform::Image::Decode(encoded);
        if (!decoded.image) {
            return {.error = "the bitmap " + key + " does not decode: " + decoded.error};
        }
        // Widened before the multiplication, so large sides cannot overflow an int. Checking the
        // running sum after each bitmap stops the work before the next one is decoded.
        pixels += std::int64_t{decoded.image->Width()} * decoded.image->Height();
        if (pixels > MaxMoviePixels) {
            return {.error = "the bitmaps hold more pixels than a movie may"};
        }
        loaded.images[key] = std::move(decoded.image);
    }
    loaded.movie.images.clear();  // decoded now; the encoded bytes only cost memory
    return loaded;
}

}  // namespace

SvgaPlayer::SvgaPlayer() = default;
SvgaPlayer::~SvgaPlayer() = default;

Platform::Task<std::string> SvgaPlayer::LoadSvgaFileData(std::vector<std::uint8_t> svgaFileBuffer, std::string svagName,
                                                         std::string layer) {
    // The job owns the bytes and touches no member; the player changes only after the error check,
    // so a refused movie leaves it as it was.
    auto loaded = co_await Platform::ThreadPool::Instance().Run(
        [bytes = std::move(svgaFileBuffer)] { return ReadAndDecode(bytes); });
    if (!loaded.error.empty()) {
        co_return loaded.error;
    }
    if (!loaded.notPictures.empty()) {
        constexpr std::size_t Named = 5;
        std::string keys;
        // With seven entries left out, the log names the first five keys and ends the list with an
        // ellipsis.
        for (std::size_t i = 0; i < std::min(Named, loaded.notPictures.size()); ++i) {
            keys += (i == 0 ? "" : ", ") + loaded.notPictures[i];
        }
        Platform::Log::Info("movie {}: {} entries that are not pictures are left out ({}{})", svagName,
                            loaded.notPictures.size(), keys, loaded.notPictures.size() > Named ? ", …" : "");
    }
    Platform::Log::Debug("movie {} read: {} sprites", svagName, loaded.movie.sprites.size());
    _movie = std::move(loaded.movie);
    _spriteImages = std::move(loaded.images);
    _layer = std::move(layer);
    InitialView();
    co_return std::string();
}

void SvgaPlayer::InitialView() {
    const auto size = MovieSize();
    // A side of 749.6 becomes 750, and one of 0.3 becomes 1 instead of 0, so the canvas has at
    // least one pixel even when the movie has no parameters.
    _canvas = std::make_unique<Platform::Canvas>(std::max(1, static_cast<int>(std::lround(size.x))),
                                                 std::max(1, static_cast<int>(std::lround(size.y))));
    _subSpritesList.clear();
    for (const auto& sprite : _movie->sprites) {
        const auto image = _spriteImages.find(sprite.imageKey);
        if (image == _spriteImages.end()) {
            continue;  // no bitmap: the sprite takes no part in drawing
        }
        // Kept in the movie's order, because DrawFrame paints in list order and later sprites
        // cover earlier ones. Sprites with the same key share one bitmap.
        _subSpritesList.push_back(
            std::make_unique<ShaderPropertyController>(sprite.imageKey, image->second, sprite.frames));
    }
}

const std::optional<Platform::MovieParams>& SvgaPlayer::MovieParams() const {
    // Static, so that a reference can be returned while no movie is loaded.
    static const std::optional<Platform::MovieParams> none;
    return _movie ? _movie->params : none;
}

const std::vector<Platform::MovieSprite>& SvgaPlayer::Sprites() const {
    static const std::vector<Platform::MovieSprite> none;
    return _movie ? _movie->sprites : none;
}

int SvgaPlayer::TotalFrame() const {
    return MovieParams() ? MovieParams()->frames : 0;
}

glm::vec2 SvgaPlayer::MovieSize() const {
    return MovieParams() ? glm::vec2(MovieParams()->viewBoxWidth, MovieParams()->viewBoxHeight) : glm::vec2(0, 0);
}

bool SvgaPlayer::Play(int times, Callback firstFrameCallbck, Callback callback) {
    if (_isPlaying) {
        return true;
    }
    if (!MovieParams()) {
        Platform::Log::Error("a movie player was asked to play without a movie");
        return false;
    }
    // The frame position is not reset here. A play that starts at frame 5 reaches frame 0 with
    // PlayedCount already at 1, so its first-frame callback does not run.
    PlayedCount = 0;
    LoopCount = times;
    _isPlaying = true;
    Intervaltime = FrameInterval(MovieParams()->fps);
    _lifetime.Start(FrameRoutine(std::move(firstFrameCallbck), std::move(callback)));
    return true;
}

Platform::Task<> SvgaPlayer::FrameRoutine(Callback firstFrameCallbck, Callback callback) {
    // Lives in the coroutine, so it can still be asked once the player is gone.
    const auto alive = _lifetime.Token();
    while (true) {
        if (LoopCount != 0 && PlayedCount >= LoopCount) {
            co_return;
        }
        // The pass ends one turn after its last frame: with 3 frames, 0, 1 and 2 are drawn, and
        // after the wait the position 3 is past 2. A movie of 0 frames gets here on the first
        // turn, so a single pass ends without drawing.
        if (_currentFrame > TotalFrame() - 1) {
            _currentFrame = 0;
            PlayedCount += 1;
            if (LoopCount != 0 && PlayedCount >= LoopCount) {
                // Cleared before the callback, so that the callback can start a new play; Play
                // would ignore it otherwise.
                _isPlaying = false;
                if (callback) {
                    const auto done = callback;  // may destroy this player
                    done();
                }
                co_return;
            }
        }
        DrawFrame(_currentFrame);
        if (alive.expired()) {
            co_return;  // a frame listener destroyed the player
        }
        if (_currentFrame == 0 && PlayedCount == 0 && firstFrameCallbck) {
            const auto first = firstFrameCallbck;
            first();
            if (alive.expired()) {
                co_return;
            }
        }
        _currentFrame += 1;
        // Read after the callbacks, so a Pause from inside one ends the play with this frame,
        // while a Pause during the wait lets one more be drawn.
        if (!_isPlaying) {
            co_return;
        }
        co_await Platform::Delay(Intervaltime);
    }
}

void SvgaPlayer::Pause() {
    _isPlaying = false;
}

// All sprites take the frame first, then the canvas is wiped to transparent and painted, so
// nothing of the previous frame shows through. The listener runs last from a copy, as it may
// replace itself or destroy the player; no member is touched after it.
void SvgaPlayer::DrawFrame(int currentFrame) {
    for (const auto& sprite : _subSpritesList) {
        sprite->DrawFrame(currentFrame);
    }
    if (_canvas) {
        _canvas->Clear({0, 0, 0, 0});
        for (const auto& sprite : _subSpritesList) {
            sprite->Draw(*_canvas);
        }
    }
    if (_onFrameDrawn) {
        const auto drawn = _onFrameDrawn;
        drawn();
    }
}

// The canvas is left alone and still holds the last frame, but another DrawFrame would now leave
// it blank. A bitmap is freed only when no one else shares it.
void SvgaPlayer::ClearSubSpritesList() {
    _spriteImages.clear();
    _subSpritesList.clear();
    if (_movie) {
        _movie->images.clear();
    }
}

}  // namespace Ulvane
