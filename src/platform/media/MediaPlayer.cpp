/*
 * Splits playback over three threads: the main thread numbers and queues commands, the worker
 * decodes into `_ring`, and the device thread plays from it in `Render`. Each run of frames is
 * described by a few atomics guarded by `_generation`, which is odd while they change. Request
 * numbers tell whether a run or an event still answers the latest command. The worker's results
 * change the player's state only in `Update`, so the owner has to keep calling it.
 */
#include "platform/media/MediaPlayer.h"

#include "platform/base/Log.h"
#include "platform/media/AudioFileDecoder.h"
#include "platform/media/AudioFormat.h"
#include "platform/media/PitchShifter.h"

#include <algorithm>
#include <chrono>

namespace Ulvane::Platform {
namespace {

constexpr int Channels = AudioFormat::OutputChannels;
// About a third of a second ahead: enough to ride out a slow disk, short enough that a
// pitch change is heard soon.
constexpr int RingFrames = 16384;
// The worker's unit of decoding; commands are looked at between chunks, so a smaller one answers
// sooner.
constexpr int ChunkFrames = 1024;

// Percent to factor: 150 gives 1.5, 900 is held at 4.0 and a negative volume is silence.
float Gain(int volume) {
    return static_cast<float>(std::clamp(volume, 0, 400)) / 100.0f;
}

MediaPlayerError ErrorOf(AudioFileDecoder::Failure failure) {
    switch (failure) {
        case AudioFileDecoder::Failure::None:
            return MediaPlayerError::None;
        case AudioFileDecoder::Failure::NotFound:
            return MediaPlayerError::FileNotFound;
        case AudioFileDecoder::Failure::NoAudio:
            return MediaPlayerError::NoAudio;
        case AudioFileDecoder::Failure::Unsupported:
            return MediaPlayerError::CodecNotSupported;
    }
    // Reached only by a value outside the enum.
    return MediaPlayerError::CodecNotSupported;
}

}  // namespace

const char* ToString(MediaPlayerState state) {
    switch (state) {
        case MediaPlayerState::Idle:
            return "idle";
        case MediaPlayerState::Opening:
            return "opening";
        case MediaPlayerState::OpenCompleted:
            return "open completed";
        case MediaPlayerState::Playing:
            return "playing";
        case MediaPlayerState::Paused:
            return "paused";
        case MediaPlayerState::PlaybackCompleted:
            return "playback completed";
        case MediaPlayerState::Stopped:
            return "stopped";
        case MediaPlayerState::Failed:
            return "failed";
    }
    return "unknown";
}

const char* ToString(MediaPlayerError error) {
    switch (error) {
        case MediaPlayerError::None:
            return "none";
        case MediaPlayerError::InvalidArguments:
            return "invalid arguments";
        case MediaPlayerError::FileNotFound:
            return "file not found";
        case MediaPlayerError::NoAudio:
            return "no audio";
        case MediaPlayerError::CodecNotSupported:
            return "codec not supported";
        case MediaPlayerError::SeekFailed:
            return "seek failed";
    }
    return "unknown";
}

// The decoding side, on the player's own thread.
class MediaPlayer::Worker {
public:
    // Both buffers get their full size of interleaved samples here, and `Step` reuses them for
    // every chunk.
    explicit Worker(MediaPlayer& player)
        : _player(player), _shifter(Channels), _in(ChunkFrames * Channels), _out(ChunkFrames * Channels) {}

    // Runs on the worker thread without `_mutex`, so a slow open does not hold up the main thread.
    void Handle(const Command& command) {
        switch (command.kind) {
            case CommandKind::Open: {
                if (!_decoder.Open(command.path, Channels)) {
                    Log::Warning("media player cannot open {}: {}", command.path, _decoder.Error());
                    _player.Post({.state = MediaPlayerState::Failed,
                                  .error = ErrorOf(_decoder.LastFailure()),
                                  .request = command.request});
                    // A failed open still starts a run, an inactive one, so that the device skips
                    // what is left of the previous file.
                    NewRun(0, command.request, false);
                    return;
                }
                const std::int64_t duration = _decoder.DurationMs();
                // In a file of 60000 ms, a start of 90000 becomes 60000; a duration of zero or
                // less makes the start 0.
                const std::int64_t start = std::clamp<std::int64_t>(command.ms, 0, std::max<std::int64_t>(duration, 0));
                if (start > 0 && !_decoder.Seek(start)) {
                    Log::Warning("media player cannot start {} at {} ms", command.path, start);
                }
                // The run is published before the event, so the main thread hears of the open only
                // once the device can take the run up.
                NewRun(start, command.request, true);
                _player.Post(
                    {.state = MediaPlayerState::OpenCompleted, .request = command.request, .duration = duration});
                return;
            }
            case CommandKind::Seek:
                // Nothing is open when, for example, this seek was queued behind an open that
                // failed.
                if (!_decoder.IsOpen()) {
                    return;
                }
                if (!_decoder.Seek(command.ms)) {
                    Log::Warning("media player cannot seek to {} ms", command.ms);
                }
                NewRun(command.ms, command.request, true);
                return;
            case CommandKind::Stop:
                _decoder.Close();
                NewRun(0, command.request, false);
                return;
        }
    }

    // Decodes one chunk when there is room; false when there is nothing to do.
    bool Step() {
        // This thread is the ring's only writer, so once a whole chunk has room, the write below
        // fits.
        if (!_active || _player._ring.FreeFrames() < ChunkFrames) {
            return false;
        }
        int frames = 0;
        // `_flushLeft` below zero means the file still has frames. The first empty read sets it to
        // the shifter's latency, and the same call goes on to push the first silence through.
        if (_flushLeft < 0) {
            frames = _decoder.Read(_in.data(), ChunkFrames);
            if (frames == 0) {
                _flushLeft = PitchShifter::LatencyFrames();
            }
        }
        if (_flushLeft >= 0) {
            // Push the shifter's last grains out with silence behind them.
            frames = std::min(_flushLeft, ChunkFrames);
            std::fill_n(_in.begin(), frames * Channels, 0.0f);
            _flushLeft -= frames;
        }
        // Read once for each chunk, so a new pitch begins at a chunk's edge.
        _shifter.SetSemitones(_player._pitch.load());
        _shifter.Process(_in.data(), _out.data(), frames);
        // The shifter answers late by its latency; its first answers are dropped so that
        // the run starts with the file's sound at the run's position.
        const int dropped = std::min(_discardLeft, frames);
        // If the latency were 1500 frames, the first chunk would be dropped whole and the second
        // would lose 476 and write 548. As much silence is added at the end as is dropped here, so
        // the run is as long as what was decoded.
        _discardLeft -= dropped;
        _player._ring.Write(_out.data() + static_cast<std::ptrdiff_t>(dropped) * Channels, frames - dropped);
        if (_flushLeft == 0) {
            _active = false;
            // Stored after the last write, so the run is not marked as ended before its last
            // frames are in the ring. Only this thread changes `_generation`, so the value read is
            // still this run's.
            _player._endedGeneration.store(_player._generation.load());
        }
        return true;
    }

private:
    // Starts a run at the ring's present write index; what lies before it belongs to older runs,
    // and the device skips it. The shifter is reset so that no sound from before the jump leaks
    // into the new run.
    void NewRun(std::int64_t ms, std::uint64_t request, bool active) {
        _shifter.Reset();
        _discardLeft = PitchShifter::LatencyFrames();
        _flushLeft = -1;
        _active = active;
        auto& generation = _player._generation;
        generation.fetch_add(1);  // odd: being written
        _player._runStart.store(_player._ring.WriteIndex());
        _player._runPosition.store(AudioFormat::MsToFrames(ms));
        _player._runRequest.store(request);
        // Even again: a reader that finds the same even number before and after its loads has
        // values of one run. The first run is number 2, which leaves 0 to mean that there has been
        // none.
        generation.fetch_add(1);
    }

    MediaPlayer& _player;
    AudioFileDecoder _decoder;
    PitchShifter _shifter;
    std::vector<float> _in;
    std::vector<float> _out;
    // Frames of the shifter's output still to drop at the start of the run.
    int _discardLeft = 0;
    int _flushLeft = -1;  // frames of silence still to push through at the end; -1 before it
    // False after a failed open, a stop or the end of the file; `Step` then does nothing until the
    // next run.
    bool _active = false;
};

MediaPlayer::MediaPlayer(int id)
    : _id(id), _ring(Channels, RingFrames), _published(Channels, RingFrames), _work(std::make_unique<Worker>(*this)) {
    // Started in the body, when the members the thread uses have been built. Commands are taken as
    // a batch and go before decoding, which advances one chunk per turn.
    _thread = std::thread([this] {
        while (true) {
            std::vector<Command> commands;
            {
                std::unique_lock lock(_mutex);
                // Checked before the queue, so commands still waiting at destruction are dropped.
                if (_quit) {
                    return;
                }
                commands.swap(_commands);
            }
            for (const auto& command : commands) {
                _work->Handle(command);
            }
            if (commands.empty() && !_work->Step()) {
                // Nothing to decode until the device has taken some; poll, since the device
                // thread may not signal.
                std::unique_lock lock(_mutex);
                // The condition is tested before waiting, so a command queued since the swap above
                // is not missed. The ring holds far more than 5 ms, so polling at this pace does
                // not starve the device.
                _wake.wait_for(lock, std::chrono::milliseconds(5), [this] { return _quit || !_commands.empty(); });
            }
        }
    });
}

MediaPlayer::~MediaPlayer() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock, so that the worker cannot miss it between testing its condition and
        // going to sleep.
        _quit = true;
    }
    _wake.notify_all();
    // The worker uses this object's members, so it has to end before they are destroyed; this can
    // wait for a command or chunk in progress.
    _thread.join();
}

std::uint64_t MediaPlayer::Send(Command command) {
    {
        std::lock_guard lock(_mutex);
        // Numbering and queueing share one lock, so numbers rise in queue order. `_requested` is
        // set before the worker can take the command, so from then on older runs count as
        // outdated.
        command.request = _nextRequest++;
        _requested.store(command.request);
        _commands.push_back(command);
    }
    _wake.notify_all();
    return command.request;
}

void MediaPlayer::Post(Event event) {
    std::lock_guard lock(_mutex);
    _events.push_back(event);
}

void MediaPlayer::SetState(MediaPlayerState state) {
    // The state changes at once, while the observer hears of it in the next `Update`. The event
    // carries request 0, so `Update` passes it on without setting the state again.
    _state = state;
    Post({.state = state});
}

int MediaPlayer::Open(const std::string& path, std::int64_t startMs) {
    if (path.empty()) {
        return -static_cast<int>(MediaPlayerError::InvalidArguments);
    }
    _playing.store(false);
    _duration = 0;
    _seekedAfterEnd = false;
    // `Position` reports this until the device takes up the new run.
    _pendingMs = std::max<std::int64_t>(startMs, 0);
    // The state's event goes first, so that it comes before the worker's answer.
    SetState(MediaPlayerState::Opening);
    // The answer may be posted before this assignment, but `Update` runs on this same thread and
    // so compares it with the new number.
    _openRequest = Send({.kind = CommandKind::Open, .path = path, .ms = startMs});
    return 0;
}

int MediaPlayer::Play() {
    if (_state == MediaPlayerState::PlaybackCompleted) {
        if (!_seekedAfterEnd) {
            // The old run is used up, so playing again needs a new one from the file's start.
            Seek(0);
        }
    } else if (_state != MediaPlayerState::OpenCompleted && _state != MediaPlayerState::Paused) {
        return -1;
    }
    // Comes after the `Seek(0)` above, which sets the flag itself.
    _seekedAfterEnd = false;
    // Cleared before the device may play, so that an end left over from earlier is not taken for
    // this playback's.
    _completed.store(false);
    _playing.store(true);
    SetState(MediaPlayerState::Playing);
    return 0;
}

int MediaPlayer::Pause() {
    if (_state != MediaPlayerState::Playing) {
        return -1;
    }
    // The ring keeps its frames and the worker goes on filling it, so `Resume` continues with the
    // next frame.
    _playing.store(false);
    SetState(MediaPlayerState::Paused);
    return 0;
}

int MediaPlayer::Resume() {
    if (_state != MediaPlayerState::Paused) {
        return -1;
    }
    _playing.store(true);
    SetState(MediaPlayerState::Playing);
    return 0;
}

int MediaPlayer::Stop() {
    if (_state == MediaPlayerState::Idle || _state == MediaPlayerState::Stopped) {
        return -1;
    }
    _playing.store(false);
    _duration = 0;
    _pendingMs = 0;
    SetState(MediaPlayerState::Stopped);
    // Taking over `_openRequest` makes `Update` ignore the answer to an open that was still under
    // way.
    _openRequest = Send({.kind = CommandKind::Stop});
    return 0;
}

int MediaPlayer::Seek(std::int64_t ms) {
    if (_state == MediaPlayerState::Idle || _state == MediaPlayerState::Stopped || _state == MediaPlayerState::Failed) {
        return -1;
    }
    ms = std::max<std::int64_t>(ms, 0);
    // While the file is still opening the duration is 0, and only the lower bound applies.
    if (_duration > 0) {
        ms = std::min(ms, _duration);
    }
    _pendingMs = ms;
    // The number is not kept, since no event answers a seek; `Position` follows it through
    // `_requested`.
    Send({.kind = CommandKind::Seek, .ms = ms});
    // After the end, a seek says where the next `Play` begins.
    _seekedAfterEnd = _state == MediaPlayerState::PlaybackCompleted;
    return 0;
}

// For the main thread only: `_pendingMs` and `_duration` are plain fields.
std::int64_t MediaPlayer::Position() const {
    // Until the device has reached the newest open or seek, that is where it stands.
    if (_playedRequest.load() != _requested.load()) {
        return _pendingMs;
    }
    const auto ms = static_cast<std::int64_t>(AudioFormat::FramesToMs(_playedPosition.load()));
    return _duration > 0 ? std::clamp<std::int64_t>(ms, 0, _duration) : std::max<std::int64_t>(ms, 0);
}

int MediaPlayer::BufferedFrames() const {
    const auto generation = _generation.load();
    const auto start = _runStart.load();
    if (generation % 2 != 0 || _runRequest.load() != _requested.load() || _generation.load() != generation) {
        // A run that is being written, answers an older request or changed during the loads counts
        // as nothing buffered.
        return 0;
    }
    return _ring.FramesFrom(start);
}

bool MediaPlayer::IsDecodedToEnd() const {
    const auto generation = _generation.load();
    // The test for 0 matters before the first run, when both generations are still 0 and would
    // match.
    return generation != 0 && _endedGeneration.load() == generation && _runRequest.load() == _requested.load();
}

void MediaPlayer::SetPlayoutVolume(int volume) {
    _playoutGain.store(Gain(volume));
}
void MediaPlayer::SetPublishVolume(int volume) {
    _publishGain.store(Gain(volume));
}
void MediaPlayer::SetPitch(int semitones) {
    // Frames already in the ring keep their old pitch, so a change is heard only after they have
    // played.
    _pitch.store(std::clamp(semitones, -PitchShifter::MaxSemitones, PitchShifter::MaxSemitones));
}

void MediaPlayer::Update() {
    std::vector<Event> events;
    {
        std::lock_guard lock(_mutex);
        // Taken under the lock but delivered without it, so an observer can call `Seek` or
        // `Pause`, which lock it again. Events those calls post wait for the next `Update`.
        events.swap(_events);
    }
    // If a pause came first, the flag is dropped here; after `Resume` the device finds the ring
    // empty and the run ended, and sets it again.
    if (_completed.exchange(false) && _state == MediaPlayerState::Playing) {
        _state = MediaPlayerState::PlaybackCompleted;
        events.push_back({.state = MediaPlayerState::PlaybackCompleted});
    }
    // An observer may destroy this player; the token says when to stop touching it.
    const std::weak_ptr<int> alive = _token;
    for (const auto& event : events) {
        if (event.request != 0) {
            // After opening A and then B, only B's answer may set the state and duration; A's
            // would describe a file that has been replaced.
            if (event.request != _openRequest) {
                continue;  // answers an open that a later open or stop replaced
            }
            _state = event.state;
            _duration = event.duration;
        }
        if (const auto observer = _observer.lock()) {
            observer->OnStateChanged(event.state, event.error);
            if (alive.expired()) {
                return;
            }
            if (event.state == MediaPlayerState::PlaybackCompleted) {
                observer->OnCompleted();
                if (alive.expired()) {
                    return;
                }
            }
        }
    }
    if (_state == MediaPlayerState::Playing) {
        if (const auto observer = _observer.lock()) {
            // Last on purpose: no member is touched after this call, so it needs no check of the
            // token.
            observer->OnPositionChanged(Position());
        }
    }
}

// Takes no lock and allocates nothing, so the worker and the main thread cannot stall the device.
void MediaPlayer::Render(float* stereo, int frames) noexcept {
    // Take up the newest run when the worker has published it whole.
    const auto generation = _generation.load();
    // If the run is half written or changes during the loads, this period goes on with the old one
    // and the next call tries again.
    if (generation != _seenGeneration && generation % 2 == 0) {
        const auto start = _runStart.load();
        const auto position = _runPosition.load();
        const auto request = _runRequest.load();
        if (_generation.load() == generation) {
            _ring.SkipTo(start);
            _seenGeneration = generation;
            // Stored before the request number, because `Position` relies on the played position
            // once the numbers match.
            _playedPosition.store(position);
            _playedRequest.store(request);
        }
    }
    int read = 0;
    if (_playing.load()) {
        read = _ring.Read(stereo, frames);
        // The end counts only for the newest open or seek: a `Play` after the end must not
        // end again on the old run before the worker has started the new one.
        if (read == 0 && _endedGeneration.load() == _seenGeneration && _seenGeneration != 0 &&
            _playedRequest.load() == _requested.load()) {
            // Switched off so that the end is reported once; `Update` turns the flag into
            // `PlaybackCompleted`.
            _playing.store(false);
            _completed.store(true);
        }
        // Counts only frames really read, so the position stands still when the ring runs dry.
        _playedPosition.fetch_add(read);
    }
    const auto mode = _dualMono.load(std::memory_order_relaxed);
    const float playout = _playoutGain.load(std::memory_order_relaxed);
    const float publish = _publishGain.load(std::memory_order_relaxed);
    for (int i = 0; i < read; ++i) {
        float& left = stereo[2 * i];
        float& right = stereo[2 * i + 1];
        switch (mode) {
            case DualMonoMode::Stereo:
                break;
            case DualMonoMode::Left:
                right = left;
                break;
            case DualMonoMode::Right:
                left = right;
                break;
            case DualMonoMode::Mix:
                // Halved so that two full-scale sides still give 1.0.
                left = right = 0.5f * (left + right);
                break;
        }
    }
    // The channel hears the same frames at its own volume; what it does not take in time is
    // dropped, so a channel that is not sending never holds the player back.
    float scaled[2 * 256];
    // Goes through a fixed stack buffer in pieces: 600 frames are written as 256, 256 and 88.
    for (int done = 0; done < read; done += 256) {
        const int count = std::min(256, read - done);
        for (int i = 0; i < count * 2; ++i) {
            scaled[i] = stereo[2 * done + i] * publish;
        }
        _published.Write(scaled, count);
    }
    // Applied after the channel's copy is made; earlier, a muted speaker would mute the channel
    // too.
    for (int i = 0; i < read * 2; ++i) {
        stereo[i] *= playout;
    }
    // Fills what was not read, which is the whole buffer while paused or stopped.
    std::fill(stereo + read * 2, stereo + frames * 2, 0.0f);
}

}  // namespace Ulvane::Platform
