#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Platform {

// The topic scheme. Every topic that a user publishes to carries that user's id at a level of
// its own, and the broker's access list lets a user publish only there; that is what makes a
// sender id trustworthy.
//   ulvane/<app>/group/<group>/user/<sender>   group messages
//   ulvane/<app>/group/<group>/system          system reports, the service account only
//   ulvane/<app>/user/<user>/control           session markers of one user (read and written by that user)
//   ulvane/<app>/user/<to>/inbox/<sender>      one-to-one messages
class MessagingTopics {
public:
    enum class Kind { GroupUser, GroupSystem, Control, Inbox };
    struct Parsed {
        Kind kind;
        std::string owner;   // group id, or the control or inbox topic's user
        std::string sender;  // GroupUser and Inbox
    };

    // Non-empty, at most 128 bytes, no topic separator, wildcard or control character.
    static bool IsValidName(std::string_view name);
    // The levels of a topic, split at every "/"; empty levels included.
    static std::vector<std::string_view> Levels(std::string_view topic);

    static std::string GroupUser(std::string_view app, std::string_view group, std::string_view sender);
    static std::string GroupSystem(std::string_view app, std::string_view group);
    static std::string GroupFilter(std::string_view app, std::string_view group);  // both of the above
    static std::string Control(std::string_view app, std::string_view user);
    static std::string Inbox(std::string_view app, std::string_view to, std::string_view sender);
    static std::string InboxFilter(std::string_view app, std::string_view to);

    // Empty for a topic of another application or outside the scheme.
    static std::optional<Parsed> Parse(std::string_view app, std::string_view topic);
};

}  // namespace Ulvane::Platform
