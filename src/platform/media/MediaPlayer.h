#pragma once
#include "platform/media/AudioRingBuffer.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaPlayerObserver.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Ulvane::Platform {

// Plays one audio file into the mixer. A worker thread of its own decodes (and shifts the
// pitch) ahead into a ring buffer; the device's thread takes from it, applies the track
// choice and the volumes, and counts the frames it played, which is where the position comes
// from. Commands come from the main thread and take effect at once on that side; their
// events come back through `Update`, which the owner calls once a frame.
//
// The file is stereo with the accompaniment on its left side and the vocals on its right
// (`DualMonoMode`); other files play as they are.
class MediaPlayer final : public AudioSource {
public:
    enum class DualMonoMode { Stereo = 0, Left = 1, Right = 2, Mix = 3 };

    explicit MediaPlayer(int id = 1);
    // Stops the worker. Remove the player from its mixer first.
    ~MediaPlayer() override;
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    int Id() const { return _id; }

    // Held weakly; one at a time. Null removes it.
    void SetObserver(std::weak_ptr<MediaPlayerObserver> observer) { _observer = std::move(observer); }

    // Main thread. Starts opening `path` to play from `startMs`: `Opening`, then
    // `OpenCompleted` or `Failed` with the reason. An open file is closed first. Returns 0, or
    // a negative value (and no event) for an empty path.
    int Open(const std::string& path, std::int64_t startMs = 0);
    // From `OpenCompleted`, `Paused` or `PlaybackCompleted` (from the start again, or from
    // where a seek after the end went): `Playing`. Negative in any other state.
    int Play();
    int Pause();
    int Resume();
    // Closes the file: `Stopped`. The position goes back to 0.
    int Stop();
    // Moves to `ms` (clamped to the file); the position reads `ms` at once.
    int Seek(std::int64_t ms);

    MediaPlayerState State() const { return _state; }
    // Length of the open file in ms; 0 before `OpenCompleted`.
    std::int64_t Duration() const { return _duration; }
    // ms of the last sample the device played, counted from the file's start.
    std::int64_t Position() const;
    // Frames decoded ahead of the device from the latest open or seek on (0 until the worker
    // has reached it), and whether they reach the file's end; any thread.
    int BufferedFrames() const;
    bool IsDecodedToEnd() const;

    // 0..400, 100 = as recorded. Playout is what the speaker hears; publish is what
    // `ReadPublished` gives to the channel. Any thread.
    void SetPlayoutVolume(int volume);
    void SetPublishVolume(int volume);
    // Semitones, -12..12; speed and position are kept. Any thread.
    void SetPitch(int semitones);
    void SetDualMonoMode(DualMonoMode mode) { _dualMono.store(mode); }

    // Main thread, once a frame: delivers the events since the last call, then the position
    // while playing.
    void Update();

    // Device thread.
    void Render(float* stereo, int frames) noexcept override;
    // One consumer thread (the channel's sender): what the device played, at the publish
    // volume; up to `frames` stereo frames, returns how many. About 0.3 s is kept for it;
    // beyond that new frames are dropped.
    int ReadPublished(float* stereo, int frames) noexcept { return _published.Read(stereo, frames); }
    int PublishedAvailable() const noexcept { return _published.AvailableFrames(); }

private:
    enum class CommandKind { Open, Seek, Stop };
    struct Command {
        CommandKind kind;
        std::string path;
        std::int64_t ms = 0;
        std::uint64_t request = 0;
    };
    struct Event {
        MediaPlayerState state;
        MediaPlayerError error = MediaPlayerError::None;
        std::uint64_t request = 0;  // the open it answers; 0 for the main thread's own
        std::int64_t duration = 0;
    };
    class Worker;

    void Post(Event event);
    std::uint64_t Send(Command command);
    void SetState(MediaPlayerState state);

    const int _id;
    std::weak_ptr<MediaPlayerObserver> _observer;
    std::shared_ptr<int> _token = std::make_shared<int>(0);  // expires with the player
    MediaPlayerState _state = MediaPlayerState::Idle;        // main thread
    std::int64_t _duration = 0;
    std::uint64_t _openRequest = 0;  // the latest open or stop
    std::int64_t _pendingMs = 0;     // where the latest open or seek goes
    bool _seekedAfterEnd = false;
    std::atomic<std::uint64_t> _requested{0};

    // Worker → device: decoded frames, and where each run of them starts. A run begins at
    // every open and seek; the worker publishes it with `_generation` odd while it writes.
    AudioRingBuffer _ring;
    AudioRingBuffer _published;
    std::atomic<std::uint64_t> _generation{0};
    std::atomic<std::uint64_t> _runStart{0};         // ring index where the run begins
    std::atomic<std::int64_t> _runPosition{0};       // frames from the file's start at that index
    std::atomic<std::uint64_t> _runRequest{0};       // the open or seek the run answers
    std::atomic<std::uint64_t> _endedGeneration{0};  // run whose last frame is in the ring
    // Device side.
    std::uint64_t _seenGeneration = 0;
    std::atomic<std::int64_t> _playedPosition{0};  // frames from the file's start
    std::atomic<std::uint64_t> _playedRequest{0};
    std::atomic<bool> _playing{false};
    std::atomic<bool> _completed{false};
    std::atomic<float> _playoutGain{1.0f};
    std::atomic<float> _publishGain{1.0f};
    std::atomic<DualMonoMode> _dualMono{DualMonoMode::Stereo};
    std::atomic<int> _pitch{0};

    std::mutex _mutex;  // worker commands and events; never taken by the device thread
    std::condition_variable _wake;
    std::vector<Command> _commands;
    std::vector<Event> _events;
    std::uint64_t _nextRequest = 1;
    bool _quit = false;
    std::unique_ptr<Worker> _work;
    std::thread _thread;
};

}  // namespace Ulvane::Platform
