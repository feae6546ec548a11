#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Ulvane::Platform {

enum class ConversationType { Group, OneToOne };
enum class MessageKind { Text, Custom };

enum class ConnectionState {
    Disconnected,  // not logged in, logged out, refused or kicked offline
    Connecting,    // a login is under way
    Connected,
    Reconnecting,  // the link broke; it comes back by itself and rejoins the groups
};

// What a sender says about itself; passed through unchecked.
struct SenderProfile {
    std::string name;
    std::string icon;
};

struct ReceivedMessage {
    ConversationType conversationType = ConversationType::Group;
    // The group id, or for a one-to-one message the sender's id.
    std::string conversationId;
    // Taken from the topic, which the broker only lets this user publish to: trustworthy.
    std::string senderId;
    SenderProfile sender;
    MessageKind kind = MessageKind::Text;
    // UTF-8 text for `Text`, the element's data bytes for `Custom`.
    std::string payload;
    // Counts the sender session's messages from 1; a receiver sees each sender's in order.
    std::uint64_t sequence = 0;
};

// A report that only the back end's service account can publish into a group.
struct SystemReport {
    std::string groupId;
    std::string data;
};

// Receivers of a client's events, all called on the main thread. Each may be empty; a call
// may destroy the client.
struct MessagingHandlers {
    std::function<void(const ReceivedMessage&)> onMessage;
    std::function<void(const SystemReport&)> onSystemReport;
    // A second login of the same user took over; the client is logged out and stays so.
    std::function<void()> onKickedOffline;
    std::function<void(ConnectionState)> onStateChanged;
};

}  // namespace Ulvane::Platform
