/*
 * Plays a video file into one texture by comparing a play clock with the time of a frame decoded
 * ahead. Prepare opens the file and decodes the first frame on the thread pool, then posts the
 * result to the main thread, which takes over the decoder; from there OnUpdate decodes, seeks and
 * shows frames. A generation number, raised by Prepare, Stop and OnDestroy, tells a current result
 * from one that comes too late. Play before the file is ready only leaves a wish, which is met
 * once preparing succeeds.
 */
#include "platform/engine/VideoPlayer.h"

#include "platform/base/Log.h"
#include "platform/base/MainScheduler.h"
#include "platform/base/ThreadPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TemplateFields.h"
#include "platform/media/VideoFileDecoder.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace Ulvane::Platform {

// The decoder and the frame decoded ahead, handed between the pool and the main thread.
struct VideoPlayer::Opened {
    VideoFileDecoder decoder;
    // Decoded but not yet shown; it counts only while hasNext is true.
    VideoFileDecoder::Frame next;
    bool hasNext = false;
};

namespace {

std::shared_ptr<const Image> ToImage(const VideoFileDecoder::Frame& frame) {
    return Image::FromPixels(frame.width, frame.height, frame.pixels);
}

std::shared_ptr<Texture> BlankTexture() {
    return std::make_shared<Texture>(
        Image::FromPixels(1, 1, std::vector<std::uint32_t>{0xFF000000U}),
        TextureSampling{
            .wrapU = TextureSampling::Wrap::Clamp, .wrapV = TextureSampling::Wrap::Clamp, .mipmaps = false});
}

}  // namespace

VideoPlayer::VideoPlayer() : _texture(BlankTexture()) {}
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::ReadFields(const TemplateFields& fields) {
    url = fields.String("url", url);
    isLooping = fields.Bool("loop", isLooping);
    playOnAwake = fields.Bool("playOnAwake", playOnAwake);
    maxWidth = fields.Int("maxWidth", maxWidth);
    maxHeight = fields.Int("maxHeight", maxHeight);
}

void VideoPlayer::OnStart() {
    ApplyToRenderer();
    if (playOnAwake && !url.empty()) {
        Play();
    }
}

void VideoPlayer::ApplyToRenderer() {
    if (auto* renderer = Object().GetBehaviour<MeshRenderer>()) {
        auto& material = renderer->EditMaterial();
        // New frames replace the image inside this one texture object, so the material needs no
        // further change while the video plays.
        material.baseTexture = _texture;
        material.unlit = true;
    }
}

void VideoPlayer::Prepare() {
    // If this call makes the number 1 and Stop then raises it to 2, the result that still carries
    // 1 is dropped on arrival.
    const auto generation = ++_generation;
    _opened.reset();
    _prepared = false;
    _time = 0;
    _length = 0;
    _seek.reset();
    if (url.empty()) {
        Fail("no video address");
        return;
    }
    // The job gets a weak pointer and copies of the settings, so it neither keeps the player alive
    // nor reads its members from a pool thread.
    std::weak_ptr<Behaviour> self = weak_from_this();
    ThreadPool::Instance().Submit([self, generation, address = url, width = maxWidth, height = maxHeight] {
        auto opened = std::make_shared<Opened>();
        std::string error;
        if (!opened->decoder.Open(address, width, height)) {
            error = opened->decoder.Error();
        } else if (!opened->decoder.Next(opened->next)) {
            // The first Next can fail without a decoder error. A text is then put in its place,
            // because an empty error means success further down.
            error = opened->decoder.Error().empty() ? "the video has no frames" : opened->decoder.Error();
        } else {
            opened->hasNext = true;
        }
        MainScheduler::Instance().Post([self, generation, opened, error, address] {
            const auto behaviour = self.lock();
            auto* player = static_cast<VideoPlayer*>(behaviour.get());
            if (player == nullptr || player->IsDestroyed() || player->_generation != generation) {
                return;
            }
            if (!error.empty()) {
                player->Fail(address + ": " + error);
                return;
            }
            player->_opened = opened;
            player->_length = opened->decoder.Duration();
            player->_prepared = true;
            player->Show(opened);
            // Called through a copy, as the handler may replace the event. It may also call Stop
            // or Prepare, which is why the generation is compared again after it.
            if (const auto event = player->prepareCompleted) {
                event(*player);
            }
            if (player->_playWhenPrepared && player->_generation == generation) {
                player->_playWhenPrepared = false;
                player->_playing = true;
            }
        });
    });
}

void VideoPlayer::Fail(const std::string& message) {
    _playing = false;
    _playWhenPrepared = false;
    Log::Warning("video: {}", message);
    if (const auto event = errorReceived) {
        event(*this, message);
    }
}

// Shows the waiting frame and decodes the one after it, so the picture is there before playing
// starts and OnUpdate has a next time to compare with.
void VideoPlayer::Show(const std::shared_ptr<Opened>& opened) {
    if (opened->hasNext) {
        _texture->SetImage(ToImage(opened->next));
        opened->hasNext = opened->decoder.Next(opened->next);
    }
}

void VideoPlayer::Play() {
    if (_prepared) {
        _playing = true;
        return;
    }
    // Kept until the file is open; Pause, Stop or a failure in the meantime clears it.
    _playWhenPrepared = true;
    if (_opened == nullptr) {
        Prepare();
    }
}

void VideoPlayer::Pause() {
    _playing = false;
    _playWhenPrepared = false;
}

void VideoPlayer::Stop() {
    ++_generation;
    _opened.reset();
    _prepared = false;
    _playing = false;
    _playWhenPrepared = false;
    _time = 0;
    _texture->SetImage(BlankTexture()->GetImage());
}

void VideoPlayer::SetTime(double seconds) {
    _time = seconds < 0 ? 0 : seconds;
    // Only noted here. OnUpdate carries it out, also while paused, and a request made while the
    // file is opening waits there until a decoder exists.
    _seek = _time;
}

void VideoPlayer::OnUpdate() {
    if (!_opened) {
        return;
    }
    auto& opened = *_opened;
    if (_seek) {
        opened.hasNext = opened.decoder.Seek(*_seek) && opened.decoder.Next(opened.next);
        _seek.reset();
        if (opened.hasNext) {
            _texture->SetImage(ToImage(opened.next));
            opened.hasNext = opened.decoder.Next(opened.next);
        }
    }
    if (!_playing) {
        return;
    }
    _time += Object().GetEngine().DeltaTime();
    // Shows the latest frame that is due; frames passed over in one long frame are skipped.
    while (opened.hasNext && opened.next.time <= _time) {
        auto frame = std::move(opened.next);
        opened.hasNext = opened.decoder.Next(opened.next);
        // With the clock at 0.10 and frames at 0.04, 0.08 and 0.12, the first is dropped because
        // the second is due too, the second is shown and the third waits.
        if (!opened.hasNext || opened.next.time > _time) {
            _texture->SetImage(Image::FromPixels(frame.width, frame.height, std::move(frame.pixels)));
        }
    }
    if (opened.hasNext) {
        return;
    }
    if (!opened.decoder.Error().empty()) {
        // Built before the reset, which may free the decoder that holds the error text.
        const auto message = url + ": " + opened.decoder.Error();
        _opened.reset();
        _prepared = false;
        Fail(message);
        return;
    }
    // No frames are left, but the last one stays up until the clock reaches the length. A length
    // of 0 gives nothing to wait for, so the end comes at once.
    if (_length > 0 && _time < _length) {
        return;
    }
    if (isLooping) {
        _time = 0;
        opened.hasNext = opened.decoder.Seek(0) && opened.decoder.Next(opened.next);
    } else {
        _playing = false;
    }
    // Comes after the state is settled, so a Play or Stop from the handler keeps its effect.
    // Nothing after it uses opened, which the handler may have released.
    if (const auto event = loopPointReached) {
        event(*this);
    }
}

void VideoPlayer::OnDestroy() {
    // A job still running then finds another generation, and its result is not used.
    ++_generation;
    _opened.reset();
}

}  // namespace Ulvane::Platform
