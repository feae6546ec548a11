#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane::Platform {

// The channel's topics. A user publishes only under its own broker name, which the broker's
// access list enforces, so a receiver can trust the sender's user id it reads from the topic.
//   ulvane/<app>/channel/<channel>/user/channel-<uid>/audio      sound frames, QoS 0
//   ulvane/<app>/channel/<channel>/user/channel-<uid>/data       the data stream, QoS 1
//   ulvane/<app>/channel/<channel>/user/channel-<uid>/presence   heartbeats and the leave
//   ulvane/<app>/channel/<channel>/user/channel-<uid>/video      camera pictures, QoS 0
// Channel users have broker names of their own ("channel-<uid>"), since their tokens are not
// the messaging signatures of the same accounts.
class ChannelTopics {
public:
    enum class Kind { Audio, Data, Presence, Video };
    struct Parsed {
        Kind kind;
        std::string channel;
        std::uint32_t uid = 0;
    };

    static std::string BrokerUser(std::uint32_t uid);
    static std::optional<std::uint32_t> ParseBrokerUser(std::string_view name);

    static std::string Topic(std::string_view app, std::string_view channel, std::uint32_t uid, Kind kind);
    // Everything of one channel.
    static std::string Filter(std::string_view app, std::string_view channel);

    // Empty for a topic outside the scheme, of another application or with a bad user name.
    static std::optional<Parsed> Parse(std::string_view app, std::string_view topic);
};

}  // namespace Ulvane::Platform
