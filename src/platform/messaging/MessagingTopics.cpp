/*
 * Builds topic strings from names and takes received topics apart again. The builders insert names
 * as given, so a name has to pass `IsValidName` first, or a '/' in it would shift the levels after
 * it. `Parse` goes the other way: it splits with `Levels`, checks each level, then picks the kind
 * by level count and fixed words.
 */
#include "platform/messaging/MessagingTopics.h"

#include <fmt/format.h>

#include <vector>

namespace Ulvane::Platform {

bool MessagingTopics::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 128) {
        return false;
    }
    for (const char c : name) {
        // Plain char may be signed; UTF-8 bytes from 0x80 up would then be negative and wrongly
        // count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '+' || c == '#' || byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

std::string MessagingTopics::GroupUser(std::string_view app, std::string_view group, std::string_view sender) {
    return fmt::format("ulvane/{}/group/{}/user/{}", app, group, sender);
}

std::string MessagingTopics::GroupSystem(std::string_view app, std::string_view group) {
    return fmt::format("ulvane/{}/group/{}/system", app, group);
}

std::string MessagingTopics::GroupFilter(std::string_view app, std::string_view group) {
    return fmt::format("ulvane/{}/group/{}/#", app, group);
}

std::string MessagingTopics::Control(std::string_view app, std::string_view user) {
    return fmt::format("ulvane/{}/user/{}/control", app, user);
}

std::string MessagingTopics::Inbox(std::string_view app, std::string_view to, std::string_view sender) {
    return fmt::format("ulvane/{}/user/{}/inbox/{}", app, to, sender);
}

std::string MessagingTopics::InboxFilter(std::string_view app, std::string_view to) {
    // '+' stands for exactly one level, here the sender.
    return fmt::format("ulvane/{}/user/{}/inbox/+", app, to);
}

std::vector<std::string_view> MessagingTopics::Levels(std::string_view topic) {
    std::vector<std::string_view> levels;
    std::size_t start = 0;
    for (;;) {
        const auto slash = topic.find('/', start);
        // The views point into the caller's text, which must outlive them. "a//b" gives "a", ""
        // and "b"; an empty topic gives one empty level.
        levels.push_back(topic.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return levels;
}

std::optional<MessagingTopics::Parsed> MessagingTopics::Parse(std::string_view app, std::string_view topic) {
    const auto levels = Levels(topic);
    // The size test comes first, as it keeps `levels[0]` to `levels[4]` in range.
    if (levels.size() < 5 || levels[0] != "ulvane" || levels[1] != app) {
        return std::nullopt;
    }
    for (const auto level : levels) {
        if (!IsValidName(level)) {
            return std::nullopt;
        }
    }
    const auto owner = std::string(levels[3]);
    if (levels[2] == "group") {
        // "ulvane/a/group/g/user/u" has six levels: owner "g", sender "u".
        if (levels.size() == 6 && levels[4] == "user") {
            return Parsed{Kind::GroupUser, owner, std::string(levels[5])};
        }
        if (levels.size() == 5 && levels[4] == "system") {
            return Parsed{Kind::GroupSystem, owner, {}};
        }
    } else if (levels[2] == "user") {
        if (levels.size() == 5 && levels[4] == "control") {
            return Parsed{Kind::Control, owner, {}};
        }
        if (levels.size() == 6 && levels[4] == "inbox") {
            return Parsed{Kind::Inbox, owner, std::string(levels[5])};
        }
    }
    return std::nullopt;
}

}  // namespace Ulvane::Platform
