#pragma once
#include "platform/channel/ChannelTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Ulvane::Platform {

// The payloads of the channel's topics; numbers little-endian.
//   audio:    'A', 0, sequence u16, capture time u64 (µs since 1970), one 20 ms Opus frame
//   data:     'D', flags (1: synchronised), stream id u16, message number u32,
//             audio sequence u16 (the sender's sound frame of the moment it was sent),
//             sent time u64 (ms since 1970), the message
//   presence: 'P', 1 here or 0 gone, role
//   video:    'V', flags (1: key frame), sequence u16, capture time u64 (µs since 1970),
//             one H.264 picture (Annex B)
class ChannelPackets {
public:
    static constexpr std::size_t AudioHeaderBytes = 12;
    static constexpr std::size_t DataHeaderBytes = 18;
    static constexpr std::size_t MaxOpusBytes = 1275;
    static constexpr std::size_t VideoHeaderBytes = 12;
    static constexpr std::size_t MaxVideoBytes = 1 << 20;

    struct Audio {
        std::uint16_t sequence = 0;
        std::uint64_t captureUs = 0;
        std::span<const std::uint8_t> opus;
    };
    struct Data {
        bool synced = false;
        int streamId = 0;
        std::uint32_t number = 0;
        std::uint16_t audioSequence = 0;
        std::uint64_t sentTs = 0;
        std::span<const std::uint8_t> message;
    };
    struct Video {
        bool key = false;
        std::uint16_t sequence = 0;
        std::uint64_t captureUs = 0;
        std::span<const std::uint8_t> picture;
    };
    struct Presence {
        bool here = true;
        ClientRole role = ClientRole::Audience;
    };

    static void WriteAudio(std::vector<std::uint8_t>& out, std::uint16_t sequence, std::uint64_t captureUs,
                           std::span<const std::uint8_t> opus);
    static std::vector<std::uint8_t> WriteData(const Data& data);
    static std::vector<std::uint8_t> WritePresence(Presence presence);
    static void WriteVideo(std::vector<std::uint8_t>& out, const Video& video);

    // Empty for a payload of the wrong kind, length or form; the views point into `payload`.
    static std::optional<Audio> ReadAudio(std::span<const std::uint8_t> payload);
    static std::optional<Data> ReadData(std::span<const std::uint8_t> payload);
    static std::optional<Presence> ReadPresence(std::span<const std::uint8_t> payload);
    static std::optional<Video> ReadVideo(std::span<const std::uint8_t> payload);
};

}  // namespace Ulvane::Platform
