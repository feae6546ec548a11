#pragma once
#include "platform/messaging/IMessagingClient.h"

#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Testing {

// An in-process stand-in for the broker and its access list, for module tests. Clients made
// here log in with the passwords added here, and everything they are told arrives through the
// main scheduler, in each sender's order, as from the real client. A second login of a user
// kicks the first; only the service account's system reports are delivered. Main thread only.
class FakeMessagingClient;

class FakeMessagingHub {
public:
    struct Published {
        std::string senderId;
        Platform::ConversationType type = Platform::ConversationType::Group;
        std::string conversationId;
        Platform::MessageKind kind = Platform::MessageKind::Text;
        std::string payload;
        bool systemReport = false;
    };

    explicit FakeMessagingHub(std::string serviceAccount = "service");
    ~FakeMessagingHub();

    void AddAccount(std::string user, std::string password);
    // The client may outlive the hub; it then stays logged out.
    std::unique_ptr<FakeMessagingClient> NewClient();

    // Breaks every link: logged-in clients report reconnecting and hold their sends. Restoring
    // reconnects them with their groups and sends what they held, in order.
    void SetOnline(bool online);

    // What the hub accepted, in order; refused sends are not listed.
    const std::vector<Published>& Accepted() const;

    struct Core;

private:
    std::shared_ptr<Core> _core;
};

// A client of a `FakeMessagingHub`, made by the hub. Follows the contract of
// `Platform::IMessagingClient`; the broker address is not looked at.
class FakeMessagingClient final : public Platform::IMessagingClient {
public:
    struct Shared;
    explicit FakeMessagingClient(std::shared_ptr<Shared> shared);
    ~FakeMessagingClient() override;

    Platform::MessagingResult Initialise(Platform::MessagingSettings settings) override;
    void Shutdown() override;
    Platform::Future<Platform::MessagingResult> Login(std::string userId, std::string signature) override;
    Platform::Future<Platform::MessagingResult> Logout() override;
    Platform::Future<Platform::MessagingResult> JoinGroup(std::string groupId) override;
    Platform::Future<Platform::MessagingResult> QuitGroup(std::string groupId) override;
    Platform::Future<Platform::MessagingResult> Send(Platform::ConversationType type, std::string conversationId,
                                                     Platform::MessageKind kind, std::string payload) override;
    Platform::Future<Platform::MessagingResult> SendSystemReport(std::string groupId, std::string data) override;
    void SetProfile(Platform::SenderProfile profile) override;
    void SetHandlers(Platform::MessagingHandlers handlers) override;
    Platform::ConnectionState State() const override;
    const std::string& UserId() const override;

private:
    std::shared_ptr<Shared> _shared;
};

}  // namespace Ulvane::Testing
