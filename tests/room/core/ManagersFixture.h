#pragma once
#include "room/api/SandboxSession.h"
#include "room/core/FakeRoomScene.h"
#include "room/core/ImManager.h"

#include "foundation/NotificationCenter.h"
#include "platform/base/Clock.h"
#include "support/FakeMessaging.h"
#include "support/Polling.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Testing {

// Notes the posts of some notification names, in order, with a reading taken at each post.
class PostRecorder : public NotificationObserver {
public:
    PostRecorder(std::initializer_list<std::string_view> names, std::function<std::string(const Notification&)> read)
        : _read(std::move(read)) {
        for (const auto name : names) {
            NotificationCenter::Default().AddObserver(this, name);
        }
    }
    ~PostRecorder() override { NotificationCenter::Default().RemoveObserver(this); }
    PostRecorder(const PostRecorder&) = delete;
    PostRecorder& operator=(const PostRecorder&) = delete;

    void OnNotification(const Notification& notification) override { posts.push_back(_read(notification)); }

    std::vector<std::string> posts;

private:
    std::function<std::string(const Notification&)> _read;
};

// A room's messaging manager on an unconnected fake client whose router takes server commands
// straight from the test, the sandbox behind the network, a fake scene and a manual clock.
class ManagersFixture : public SandboxSession {
protected:
    static constexpr int RoomId = 101;
    static constexpr const char* Group = "ulvane_room_101";

    void SetUp() override {
        Platform::Clock::Install(&clock);
        SignIn(1);
        im = std::make_unique<ImManager>(ImSettings{}, hub.NewClient());
        im->CommandManager().SetGroupId(Group);
    }
    void TearDown() override { Platform::Clock::Install(nullptr); }

    // A server command of the room's group, routed at once.
    void Push(const std::string& command, const std::string& data = "null") {
        const auto envelope = R"({"command":")" + command + R"(","recv_id":0,"data":)" + data + "}";
        EXPECT_TRUE(im->CommandManager().ProcessSystemReport({.groupId = Group, .data = envelope}));
    }

    // Sends a request for answer T as the signed-in account and waits; the error message or "".
    template <Record T, std::derived_from<HttpRequest> R>
    std::string Ask(R request) {
        std::optional<std::string> outcome;
        lifetime.Start([&]() -> Task<> {
            const auto answer = co_await NetworkManager::Instance().SendAsync<T>(std::move(request));
            outcome = answer.IsSuccess() ? "" : answer.Error()->Message();
        });
        EXPECT_TRUE(PollUntil([&] { return outcome.has_value(); }, 15));
        return outcome.value_or("no answer");
    }

    // Runs `task` to its end; the error message or "".
    std::string Await(Task<> task) {
        std::optional<std::string> outcome;
        lifetime.Start([&, task = std::move(task)]() mutable -> Task<> {
            try {
                co_await std::move(task);
                outcome = "";
            } catch (...) {
                outcome = MessageOf(std::current_exception());
            }
        });
        EXPECT_TRUE(PollUntil([&] { return outcome.has_value(); }, 15));
        return outcome.value_or("no answer");
    }

    // Requests that reached `path` since the last look, by their bodies.
    std::vector<std::string> Bodies(const std::string& path) {
        for (auto& arrival : Arrivals()) {
            seen.push_back(std::move(arrival));
        }
        std::vector<std::string> bodies;
        for (const auto& arrival : seen) {
            if (arrival.path == path) {
                bodies.push_back(arrival.body);
            }
        }
        return bodies;
    }

    Platform::ManualClock clock{0};
    FakeMessagingHub hub;
    std::unique_ptr<ImManager> im;
    std::shared_ptr<FakeRoomScene> scene = std::make_shared<FakeRoomScene>();
    std::vector<Arrival> seen;
};

}  // namespace Ulvane::Testing
