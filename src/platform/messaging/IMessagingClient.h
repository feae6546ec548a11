#pragma once
#include "platform/base/Future.h"
#include "platform/messaging/MessagingEvents.h"
#include "platform/messaging/MessagingResult.h"
#include "platform/messaging/MessagingSettings.h"

#include <string>

namespace Ulvane::Platform {

// One user's connection to the messaging service: log in, join groups, send, receive. Main
// thread only; every result and event arrives on the main thread, results as values (never
// exceptions). A user never receives its own messages. Destroying the client logs out and
// drops what is still pending; no event follows.
class IMessagingClient {
public:
    virtual ~IMessagingClient() = default;

    // Takes the settings for later logins; checks them without touching the network.
    virtual MessagingResult Initialise(MessagingSettings settings) = 0;
    // Logs out and forgets the settings.
    virtual void Shutdown() = 0;

    // Logs in as `userId` with the back end's signature as password. A running session is
    // ended first. Ok once the broker has confirmed the session; from then on the client keeps
    // itself connected until `Logout`, a refusal or a second login elsewhere.
    virtual Future<MessagingResult> Login(std::string userId, std::string signature) = 0;
    virtual Future<MessagingResult> Logout() = 0;

    // Membership outlasts reconnection. Joining twice is harmless.
    virtual Future<MessagingResult> JoinGroup(std::string groupId) = 0;
    virtual Future<MessagingResult> QuitGroup(std::string groupId) = 0;

    // Ok once the broker has taken the message. A message sent while reconnecting waits for the
    // link. The broker silently drops a message that its access list forbids.
    virtual Future<MessagingResult> Send(ConversationType type, std::string conversationId, MessageKind kind,
                                         std::string payload) = 0;
    Future<MessagingResult> SendText(std::string groupId, std::string text) {
        return Send(ConversationType::Group, std::move(groupId), MessageKind::Text, std::move(text));
    }
    Future<MessagingResult> SendCustom(std::string groupId, std::string data) {
        return Send(ConversationType::Group, std::move(groupId), MessageKind::Custom, std::move(data));
    }
    // Only the back end's service account may; the broker drops it from anyone else.
    virtual Future<MessagingResult> SendSystemReport(std::string groupId, std::string data) = 0;

    // Carried with every later message.
    virtual void SetProfile(SenderProfile profile) = 0;
    // Replaces the receivers set before.
    virtual void SetHandlers(MessagingHandlers handlers) = 0;

    virtual ConnectionState State() const = 0;
    // The logged-in user, empty when logged out.
    virtual const std::string& UserId() const = 0;
};

}  // namespace Ulvane::Platform
