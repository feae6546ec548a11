#include "platform/media/JitterBuffer.h"

#include "platform/media/AudioFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Ulvane::Platform {
namespace {

constexpr int LateFramesBeforeRestart = 10;
// The target falls by one frame at most this often, so that one calm second does not undo it.
constexpr std::int64_t DecreaseInterval = 2 * AudioFormat::SampleRate;

}  // namespace

JitterBuffer::JitterBuffer(int channels, Settings settings)
    : _decoder(channels), _settings(settings), _slots(Slots), _target(settings.minDelayFrames) {}

void JitterBuffer::Reset() {
    for (auto& slot : _slots) {
        slot.full = false;
    }
    _playing = false;
    _any = false;
    _next = 0;
    _newest = -1;
    _lastPlayed = INT64_MIN;
    _concealedInARow = 0;
    _lateInARow = 0;
    _spreadCount = 0;
    _spreadNext = 0;
    _target = _settings.minDelayFrames;
}

std::int64_t JitterBuffer::Extend(std::uint16_t sequence) const {
    if (!_any) {
        return sequence;
    }
    const std::int64_t reference = std::max(_newest, _next);
    const auto delta =
        static_cast<std::int16_t>(static_cast<std::uint16_t>(sequence - static_cast<std::uint16_t>(reference)));
    return reference + delta;
}

bool JitterBuffer::Holds(std::int64_t sequence) const {
    const auto& slot = _slots[static_cast<std::size_t>(((sequence % Slots) + Slots) % Slots)];
    return slot.full && slot.sequence == sequence;
}

int JitterBuffer::BufferedFrames() const {
    if (!_any || _newest < _next) {
        return 0;
    }
    return static_cast<int>(_newest - _next + 1);
}

bool JitterBuffer::Push(std::uint16_t sequence, std::span<const std::uint8_t> packet, std::int64_t arrival) {
    if (!OpusFrameDecoder::IsValidFrame(packet)) {
        ++_counters.discarded;
        return false;
    }
    std::int64_t extended = Extend(sequence);
    // A sender that restarted its count, or a long outage, looks like a run of late frames
    // or a jump ahead; either way, start over from this frame.
    if (extended >= _next + Slots || (extended <= _lastPlayed && ++_lateInARow >= LateFramesBeforeRestart)) {
        Reset();
        extended = sequence;
    }
    if (extended <= _lastPlayed || (_playing && extended < _next) || Holds(extended)) {
        ++_counters.late;
        return false;
    }
    _lateInARow = 0;
    if (!_playing && (BufferedFrames() == 0 || extended < _next)) {
        // Still filling: the oldest frame seen so far is where playing will begin.
        _next = BufferedFrames() == 0 ? extended : std::min(_next, extended);
    }
    auto& slot = SlotOf(extended);
    slot.full = true;
    slot.sequence = extended;
    slot.length = static_cast<int>(packet.size());
    std::memcpy(slot.bytes.data(), packet.data(), packet.size());
    _newest = _any ? std::max(_newest, extended) : extended;
    _any = true;
    UpdateTarget(extended, arrival);
    return true;
}

void JitterBuffer::UpdateTarget(std::int64_t sequence, std::int64_t arrival) {
    // How much later than its sequence number implies each frame arrived, in frames; the
    // spread of that over the last second is the jitter to absorb.
    _spread[static_cast<std::size_t>(_spreadNext)] =
        static_cast<double>(arrival - sequence * AudioFormat::FrameSamples) / AudioFormat::FrameSamples;
    _spreadNext = (_spreadNext + 1) % static_cast<int>(_spread.size());
    _spreadCount = std::min(_spreadCount + 1, static_cast<int>(_spread.size()));
    const auto [low, high] = std::minmax_element(_spread.begin(), _spread.begin() + _spreadCount);
    const int wanted =
        std::clamp(static_cast<int>(std::ceil(*high - *low)) + 1, _settings.minDelayFrames, _settings.maxDelayFrames);
    if (wanted > _target) {
        _target = wanted;
        _lastDecrease = arrival;
    } else if (wanted < _target && arrival - _lastDecrease >= DecreaseInterval) {
        --_target;
        _lastDecrease = arrival;
    }
}

JitterBuffer::Outcome JitterBuffer::Pull(std::span<float> frame) {
    const auto silence = [&] {
        std::fill(frame.begin(), frame.end(), 0.0f);
        return Outcome::Silence;
    };
    const auto conceal = [&] {
        if (_decoder.Conceal(frame) < 0) {
            std::fill(frame.begin(), frame.end(), 0.0f);
        }
        ++_counters.concealed;
        ++_concealedInARow;
        _lastPlayed = _next++;
        return Outcome::Concealed;
    };
    if (!_playing) {
        if (BufferedFrames() == 0 || BufferedFrames() < _target) {
            return silence();
        }
        _playing = true;
    }
    // After a burst, play from nearer the newest frame rather than keep the extra delay.
    while (BufferedFrames() > _target + 2) {
        if (Holds(_next)) {
            SlotOf(_next).full = false;
            ++_counters.discarded;
        }
        _lastPlayed = _next++;
    }
    if (Holds(_next)) {
        auto& slot = SlotOf(_next);
        slot.full = false;
        if (_decoder.Decode(std::span(slot.bytes.data(), static_cast<std::size_t>(slot.length)), frame) < 0) {
            ++_counters.discarded;
            return conceal();
        }
        ++_counters.decoded;
        _concealedInARow = 0;
        _lastPlayed = _next++;
        return Outcome::Decoded;
    }
    if (BufferedFrames() > 0 || _concealedInARow < _settings.maxConcealedFrames) {
        return conceal();
    }
    _playing = false;
    return silence();
}

}  // namespace Ulvane::Platform
