/*
 * Builds and reads the topic strings of a channel, in which one level carries the sender's user
 * id. Writing and parsing share the user prefix and the kind names, so both directions keep to one
 * spelling. No state is held, and a string that does not fit gives an empty result, not a partial
 * one.
 */
#include "platform/channel/ChannelTopics.h"

#include "platform/messaging/MessagingTopics.h"

#include <fmt/format.h>

#include <charconv>
#include <vector>

namespace Ulvane::Platform {
namespace {

constexpr std::string_view UserPrefix = "channel-";

const char* KindName(ChannelTopics::Kind kind) {
    switch (kind) {
        case ChannelTopics::Kind::Audio:
            return "audio";
        case ChannelTopics::Kind::Data:
            return "data";
        case ChannelTopics::Kind::Presence:
            return "presence";
        case ChannelTopics::Kind::Video:
            return "video";
    }
    return "";
}

}  // namespace

std::string ChannelTopics::BrokerUser(std::uint32_t uid) {
    return fmt::format("{}{}", UserPrefix, uid);
}

// "channel-42" gives 42; "channel-042" and "channel-42x" give nothing.
std::optional<std::uint32_t> ChannelTopics::ParseBrokerUser(std::string_view name) {
    if (!name.starts_with(UserPrefix)) {
        return std::nullopt;
    }
    name.remove_prefix(UserPrefix.size());
    std::uint32_t uid = 0;
    // A bare prefix or a number beyond 32 bits comes back as an error. That error has to be tested
    // first below, because front() on an empty name is undefined.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), uid);
    // One spelling per id: no sign, no leading zero, not 0.
    if (error != std::errc() || end != name.data() + name.size() || uid == 0 || name.front() == '0') {
        return std::nullopt;
    }
    return uid;
}

std::string ChannelTopics::Topic(std::string_view app, std::string_view channel, std::uint32_t uid, Kind kind) {
    return fmt::format("ulvane/{}/channel/{}/user/{}/{}", app, channel, BrokerUser(uid), KindName(kind));
}

std::string ChannelTopics::Filter(std::string_view app, std::string_view channel) {
    return fmt::format("ulvane/{}/channel/{}/#", app, channel);
}

std::optional<ChannelTopics::Parsed> ChannelTopics::Parse(std::string_view app, std::string_view topic) {
    const auto levels = MessagingTopics::Levels(topic);
    // The count comes first because it guards the indexing. In
    // "ulvane/app/channel/room/user/channel-7/audio", level 3 is the channel, 5 the user and 6 the
    // kind.
    if (levels.size() != 7 || levels[0] != "ulvane" || levels[1] != app || levels[2] != "channel" ||
        levels[4] != "user" || !MessagingTopics::IsValidName(levels[3])) {
        return std::nullopt;
    }
    const auto uid = ParseBrokerUser(levels[5]);
    if (!uid) {
        return std::nullopt;
    }
    for (const auto kind : {Kind::Audio, Kind::Data, Kind::Presence, Kind::Video}) {
        if (levels[6] == KindName(kind)) {
            return Parsed{kind, std::string(levels[3]), *uid};
        }
    }
    return std::nullopt;
}

}  // namespace Ulvane::Platform
