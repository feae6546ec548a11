#pragma once
#include "platform/messaging/IMessagingClient.h"

#include <memory>

namespace Ulvane::Platform {

// The messaging client over an MQTT 5 broker (see `MessagingTopics` for the scheme). The user
// id is the broker user name and the back end's signature its password. Network work runs on
// the client's own thread; results and events are posted to the main thread, each sender's
// messages in the order sent. A second login of the same user is noticed through a session
// marker on the user's control topic, since the broker gives no reason when it happens.
class MessagingClient final : public IMessagingClient {
public:
    MessagingClient();
    MessagingClient(const MessagingClient&) = delete;
    MessagingClient& operator=(const MessagingClient&) = delete;
    ~MessagingClient() override;

    MessagingResult Initialise(MessagingSettings settings) override;
    void Shutdown() override;
    Future<MessagingResult> Login(std::string userId, std::string signature) override;
    Future<MessagingResult> Logout() override;
    Future<MessagingResult> JoinGroup(std::string groupId) override;
    Future<MessagingResult> QuitGroup(std::string groupId) override;
    Future<MessagingResult> Send(ConversationType type, std::string conversationId, MessageKind kind,
                                 std::string payload) override;
    Future<MessagingResult> SendSystemReport(std::string groupId, std::string data) override;
    void SetProfile(SenderProfile profile) override;
    void SetHandlers(MessagingHandlers handlers) override;
    ConnectionState State() const override;
    const std::string& UserId() const override;

    struct Session;  // one login's connection; internal
    struct Shared;   // the main thread's state; internal

private:
    std::shared_ptr<Shared> _shared;
};

}  // namespace Ulvane::Platform
