/*
 * Stands in for a messaging connection that is already up: calls that return a result report
 * success immediately, and sent payloads are appended to a vector owned by the test. Nothing is
 * ever delivered back, because the handlers it is given are discarded.
 */
#pragma once
#include "platform/messaging/IMessagingClient.h"

#include <string>
#include <vector>

namespace Ulvane::Testing {

// A messaging client that succeeds at once and only keeps the payloads its manager sends, in
// `outbox`, for the test to pass on.
class OutboxClient final : public Platform::IMessagingClient {
public:
    explicit OutboxClient(std::vector<std::string>& outbox) : _outbox(outbox) {}
    Platform::MessagingResult Initialise(Platform::MessagingSettings) override { return {}; }
    void Shutdown() override {}
    Platform::Future<Platform::MessagingResult> Login(std::string, std::string) override { return Done(); }
    Platform::Future<Platform::MessagingResult> Logout() override { return Done(); }
    Platform::Future<Platform::MessagingResult> JoinGroup(std::string) override { return Done(); }
    Platform::Future<Platform::MessagingResult> QuitGroup(std::string) override { return Done(); }
    // Conversation type, recipient and message kind are dropped, so a test can check only the
    // payloads and their order.
    Platform::Future<Platform::MessagingResult> Send(Platform::ConversationType, std::string, Platform::MessageKind,
                                                     std::string payload) override {
        _outbox.push_back(std::move(payload));
        return Done();
    }
    Platform::Future<Platform::MessagingResult> SendSystemReport(std::string, std::string) override { return Done(); }
    void SetProfile(Platform::SenderProfile) override {}
    void SetHandlers(Platform::MessagingHandlers) override {}
    Platform::ConnectionState State() const override { return Platform::ConnectionState::Connected; }
    // Stays empty even after Login, which ignores the name it is given.
    const std::string& UserId() const override { return _user; }

    // The value is set before the future is taken, so callers receive one that is already
    // complete.
    static Platform::Future<Platform::MessagingResult> Done() {
        Platform::Completion<Platform::MessagingResult> done;
        done.SetValue(Platform::MessagingResult{});
        return done.GetFuture();
    }

private:
    // A reference, so the test's vector must outlive this client.
    std::vector<std::string>& _outbox;
    std::string _user;
};

}  // namespace Ulvane::Testing
