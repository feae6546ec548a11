#include "platform/channel/ChannelPackets.h"

namespace Ulvane::Platform {
namespace {

template <typename T>
void Put(std::vector<std::uint8_t>& out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
    }
}

template <typename T>
T Get(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        value |= static_cast<std::uint64_t>(bytes[at + i]) << (8 * i);
    }
    return static_cast<T>(value);
}

}  // namespace

void ChannelPackets::WriteAudio(std::vector<std::uint8_t>& out, std::uint16_t sequence, std::uint64_t captureUs,
                                std::span<const std::uint8_t> opus) {
    out.clear();
    out.push_back('A');
    out.push_back(0);
    Put(out, sequence);
    Put(out, captureUs);
    out.insert(out.end(), opus.begin(), opus.end());
}

std::vector<std::uint8_t> ChannelPackets::WriteData(const Data& data) {
    std::vector<std::uint8_t> out;
    out.reserve(DataHeaderBytes + data.message.size());
    out.push_back('D');
    out.push_back(data.synced ? 1 : 0);
    Put(out, static_cast<std::uint16_t>(data.streamId));
    Put(out, data.number);
    Put(out, data.audioSequence);
    Put(out, data.sentTs);
    out.insert(out.end(), data.message.begin(), data.message.end());
    return out;
}

std::vector<std::uint8_t> ChannelPackets::WritePresence(Presence presence) {
    return {'P', static_cast<std::uint8_t>(presence.here ? 1 : 0), static_cast<std::uint8_t>(presence.role)};
}

void ChannelPackets::WriteVideo(std::vector<std::uint8_t>& out, const Video& video) {
    out.clear();
    out.reserve(VideoHeaderBytes + video.picture.size());
    out.push_back('V');
    out.push_back(video.key ? 1 : 0);
    Put(out, video.sequence);
    Put(out, video.captureUs);
    out.insert(out.end(), video.picture.begin(), video.picture.end());
}

std::optional<ChannelPackets::Video> ChannelPackets::ReadVideo(std::span<const std::uint8_t> payload) {
    if (payload.size() <= VideoHeaderBytes || payload.size() > VideoHeaderBytes + MaxVideoBytes || payload[0] != 'V' ||
        payload[1] > 1) {
        return std::nullopt;
    }
    return Video{payload[1] == 1, Get<std::uint16_t>(payload, 2), Get<std::uint64_t>(payload, 4),
                 payload.subspan(VideoHeaderBytes)};
}

std::optional<ChannelPackets::Audio> ChannelPackets::ReadAudio(std::span<const std::uint8_t> payload) {
    if (payload.size() <= AudioHeaderBytes || payload.size() > AudioHeaderBytes + MaxOpusBytes || payload[0] != 'A' ||
        payload[1] != 0) {
        return std::nullopt;
    }
    return Audio{Get<std::uint16_t>(payload, 2), Get<std::uint64_t>(payload, 4), payload.subspan(AudioHeaderBytes)};
}

std::optional<ChannelPackets::Data> ChannelPackets::ReadData(std::span<const std::uint8_t> payload) {
    if (payload.size() < DataHeaderBytes || payload[0] != 'D' || payload[1] > 1) {
        return std::nullopt;
    }
    Data data{
        .synced = payload[1] == 1,
        .streamId = Get<std::uint16_t>(payload, 2),
        .number = Get<std::uint32_t>(payload, 4),
        .audioSequence = Get<std::uint16_t>(payload, 8),
        .sentTs = Get<std::uint64_t>(payload, 10),
        .message = payload.subspan(DataHeaderBytes),
    };
    if (data.streamId == 0) {
        return std::nullopt;
    }
    return data;
}

std::optional<ChannelPackets::Presence> ChannelPackets::ReadPresence(std::span<const std::uint8_t> payload) {
    if (payload.size() != 3 || payload[0] != 'P' || payload[1] > 1 ||
        (payload[2] != static_cast<std::uint8_t>(ClientRole::Broadcaster) &&
         payload[2] != static_cast<std::uint8_t>(ClientRole::Audience))) {
        return std::nullopt;
    }
    return Presence{payload[1] == 1, static_cast<ClientRole>(payload[2])};
}

}  // namespace Ulvane::Platform
