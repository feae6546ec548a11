// The sandbox's broker and its pushes, heard by real messaging clients on loopback. The
// sandbox's timers run on a stepped clock; only the broker's delivery is waited for.
#include "SandboxFixture.h"
#include "platform/base/Clock.h"
#include "platform/base/MainScheduler.h"
#include "platform/channel/ChannelTopics.h"
#include "platform/messaging/MessagingClient.h"
#include "platform/messaging/MessagingTopics.h"
#include "sandbox/Accounts.h"
#include "sandbox/Messenger.h"
#include "sandbox/RawPublisher.h"
#include "support/Polling.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace Ulvane::Sandbox {
namespace {

using Platform::MessagingClient;
using Platform::MessagingStatus;
using Testing::PollUntil;

// Room and Group must name the same room: the group, which is also the channel name, ends in the
// room's id.
constexpr int Room = 101;
constexpr const char* Group = "ulvane_room_101";

// Turns the small account number used in the tests into the id the server uses, as 4 into 10004.
int IdOf(int number) {
    return Accounts::IdOfNumber(number);
}

// A wait that runs out is recorded as a failure but does not stop the test; Get is called either
// way.
template <typename T>
T Settle(const Platform::Future<T>& future) {
    EXPECT_TRUE(PollUntil([&] { return future.IsReady(); }));
    return future.Get();
}

// What one member hears in the room's group.
struct Heard {
    std::vector<nlohmann::json> reports;   // server commands
    std::vector<nlohmann::json> commands;  // members' commands, with "from" added
    std::vector<std::string> payloads;     // every member's message as it came

    // Keeps the order of arrival, so size() counts the reports of one command and [0] is the first
    // heard. It returns copies, so call it again to see later reports.
    std::vector<nlohmann::json> Reports(const std::string& command) const {
        std::vector<nlohmann::json> found;
        for (const auto& report : reports) {
            if (report["command"] == command) {
                found.push_back(report);
            }
        }
        return found;
    }
};

// A bare MQTT session with an account's own login, as any program on the network could open,
// to try what the broker lets it do beyond what the module's client would ask.
class RawSession {
public:
    // The callbacks run on the library's network thread and only store what they hear; the test's
    // thread waits on those values. They are set before connecting, so no answer can arrive
    // unheard.
    RawSession(int port, const std::string& user, const std::string& password) {
        mosquitto_lib_init();
        // With no client id given and a clean session, nothing carries over from an earlier
        // session. The last argument comes back to the callbacks as self.
        _mosq = mosquitto_new(nullptr, true, this);
        // Version 5 is needed for the reason in an acknowledgement; in 3.1.1 a refused message
        // cannot be told from a taken one.
        mosquitto_int_option(_mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
        mosquitto_username_pw_set(_mosq, user.c_str(), password.c_str());
        mosquitto_connect_v5_callback_set(_mosq,
                                          [](mosquitto*, void* self, int reason, int, const mosquitto_property*) {
                                              static_cast<RawSession*>(self)->_connected = reason;
                                          });
        mosquitto_disconnect_v5_callback_set(_mosq, [](mosquitto*, void* self, int, const mosquitto_property*) {
            static_cast<RawSession*>(self)->_closed = true;
        });
        mosquitto_subscribe_v5_callback_set(
            _mosq, [](mosquitto*, void* self, int, int count, const int* granted, const mosquitto_property*) {
                // An answer that grants nothing counts as a refusal, 0x80.
                static_cast<RawSession*>(self)->_granted = count > 0 ? granted[0] : 0x80;
            });
        mosquitto_publish_v5_callback_set(_mosq,
                                          [](mosquitto*, void* self, int, int reason, const mosquitto_property*) {
                                              static_cast<RawSession*>(self)->_acknowledged = reason;
                                          });
        mosquitto_message_v5_callback_set(
            _mosq, [](mosquitto*, void* self, const mosquitto_message* message, const mosquitto_property*) {
                // The network thread appends here while the test's thread may be copying in
                // Heard().
                const std::lock_guard lock(static_cast<RawSession*>(self)->_mutex);
                static_cast<RawSession*>(self)->_heard.emplace_back(static_cast<const char*>(message->payload),
                                                                    static_cast<std::size_t>(message->payloadlen));
            });
        // This only opens the connection and sends the login. The broker's answer is read by the
        // loop started next, hence the wait below. A refused login ends that wait too, with a
        // reason above 0, so callers must ask LoggedIn().
        EXPECT_EQ(mosquitto_connect(_mosq, "127.0.0.1", port, 30), MOSQ_ERR_SUCCESS);
        mosquitto_loop_start(_mosq);
        EXPECT_TRUE(PollUntil([&] { return _connected >= 0; }, 5));
    }
    // The callbacks hold this object's address, so it must stay where it was built.
    RawSession(const RawSession&) = delete;
    RawSession& operator=(const RawSession&) = delete;
    // The order matters: the thread has to end before the session is destroyed, or a callback
    // could still run on it.
    ~RawSession() {
        mosquitto_disconnect(_mosq);
        mosquitto_loop_stop(_mosq, true);
        mosquitto_destroy(_mosq);
    }

    bool LoggedIn() const { return _connected == 0; }
    // Whether the broker closed the session.
    bool Closed() const { return _closed; }
    // The broker's answer to a subscription: a granted quality of service, or 0x80 and above.
    int Subscribe(const std::string& filter) {
        // Reset before asking, so that the answer to an earlier subscription is not taken for this
        // one. If the session closes before an answer comes, -1 is returned.
        _granted = -1;
        // Quality of service 1 is asked for, so a full grant is answered with 1.
        mosquitto_subscribe_v5(_mosq, nullptr, filter.c_str(), 1, 0, nullptr);
        EXPECT_TRUE(PollUntil([&] { return _granted >= 0 || _closed; }, 5));
        return _granted;
    }
    // The broker's acknowledgement of a message: 0 or 0x10 taken, 0x80 and above refused.
    int Publish(const std::string& topic, const std::string& payload) {
        // Works as in Subscribe: -1 stands until the broker answers, and is returned if the
        // session closes first.
        _acknowledged = -1;
        // The list must start null, and it stays the caller's after publishing, so it is freed
        // here.
        mosquitto_property* kind = nullptr;
        mosquitto_property_add_string_pair(&kind, MQTT_PROP_USER_PROPERTY, "kind", "text");
        // Quality of service 1 is what makes the broker acknowledge the message; at 0 there would
        // be no answer to wait for.
        mosquitto_publish_v5(_mosq, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(), 1, false,
                             kind);
        mosquitto_property_free_all(&kind);
        EXPECT_TRUE(PollUntil([&] { return _acknowledged >= 0 || _closed; }, 5));
        return _acknowledged;
    }
    std::vector<std::string> Heard() {
        const std::lock_guard lock(_mutex);
        return _heard;
    }

private:
    mosquitto* _mosq = nullptr;
    std::atomic<int> _connected = -1;
    std::atomic<bool> _closed = false;
    std::atomic<int> _granted = -1;
    std::atomic<int> _acknowledged = -1;
    std::mutex _mutex;
    std::vector<std::string> _heard;
};

// Joins three parts: real messaging clients made by Member, which fill _heard; HTTP calls that
// change the room; and a manual clock that moves only through Step. Broker traffic takes real
// time, so tests poll for what should arrive and use Marker before claiming that something did
// not.
class MessagingTest : public SandboxFixture {
protected:
    MessagingTest() : SandboxFixture(true) {}

    // Clients go first, because their handlers write into _heard. The server goes next, while the
    // clock it runs on still exists: left to the base class, it would outlive _clock. The clock is
    // uninstalled last, before the member it points to is gone.
    ~MessagingTest() override {
        _clients.clear();
        _server.reset();
        Platform::Clock::Install(nullptr);
    }

    // Asked from the server at each call, since the broker's address is known only once it runs.
    Platform::MessagingSettings Settings() {
        const auto hosts = Get("/sandbox/hosts")["data"];
        return {.appId = hosts["im_app_id"], .brokerUrl = hosts["im_broker_url"]};
    }

    // The signature is the broker password of an account. It is fetched with that account's own
    // token, so each account can get only its own here.
    std::string Signature(int number) { return Get("/karaoke/karaoke/user/login", Login(number))["data"]["sig"]; }

    // Account `number`, in the room, logged in to the broker and in the room's group, recording
    // what it hears.
    MessagingClient& Member(int number) {
        // Must come before JoinGroup: the broker refuses the group to an account that has not
        // joined the room.
        Enter(number);
        auto client = std::make_unique<MessagingClient>();
        EXPECT_TRUE(client->Initialise(Settings()).Ok());
        // The handlers keep this reference. Adding other members to a std::map does not move the
        // entry, so it stays valid.
        auto& heard = _heard[number];
        client->SetHandlers({.onMessage =
                                 [&heard](const Platform::ReceivedMessage& message) {
                                     heard.payloads.push_back(message.payload);
                                     // Plain text is not JSON and would throw here without the
                                     // last argument. It is kept in payloads only.
                                     auto command = nlohmann::json::parse(message.payload, nullptr, false);
                                     if (command.is_object()) {
                                         // This is the sender as the client reports it, a string,
                                         // kept beside the send_id that the message claims for
                                         // itself.
                                         command["from"] = message.senderId;
                                         heard.commands.push_back(command);
                                     }
                                 },
                             .onSystemReport =
                                 [&heard](const Platform::SystemReport& report) {
                                     heard.reports.push_back(nlohmann::json::parse(report.data));
                                 }});
        EXPECT_TRUE(Settle(client->Login(std::to_string(IdOf(number)), Signature(number))).Ok());
        EXPECT_TRUE(Settle(client->JoinGroup(Group)).Ok());
        // The vector holds pointers, so the reference returned stays good when more members are
        // added.
        _clients.push_back(std::move(client));
        return *_clients.back();
    }

    // Joins the room over HTTP, as a client does before and after its group join.
    void Enter(int number) {
        EXPECT_EQ(Post("/karaoke/karaoke/room/join/v2", nlohmann::json{{"room_id", Room}}.dump(),
                       Login(number))["meta"]["status"],
                  200);
    }
    // Each step takes effect when the main thread runs, as in the program's loop.
    void GroupJoined(int number) {
        EXPECT_EQ(Post("/karaoke/karaoke/room/join/im/success", nlohmann::json{{"room_id", Room}}.dump(),
                       Login(number))["meta"]["status"],
                  200);
        Platform::MainScheduler::Instance().RunPending();
    }
    void TokenAsked(int number) {
        EXPECT_EQ(Post("/karaoke/karaoke/room/token/create", nlohmann::json{{"channel", Group}}.dump(),
                       Login(number))["meta"]["status"],
                  200);
        Platform::MainScheduler::Instance().RunPending();
    }

    // The sender is only what the envelope claims; the account that really sends is the one client
    // is logged in as. Success means the message was taken for delivery, not that the sandbox has
    // acted on it, so callers poll for the effect.
    static void Send(MessagingClient& client, const std::string& command, int sender, nlohmann::json data,
                     int recvId = 0) {
        const nlohmann::json envelope{{"command", command}, {"send_id", sender}, {"recv_id", recvId}, {"data", data}};
        EXPECT_TRUE(Settle(client.SendCustom(Group, envelope.dump())).Ok());
    }

    nlohmann::json Seats() { return Get("/karaoke/karaoke/room/user/chatlist?room_id=101&count=8")["data"]["list"]; }

    // A report that goes out at once through the sandbox's own session: whatever that session
    // sent before it has arrived once this has.
    void Marker(int listener) {
        // Earlier markers left reports of the same command, so the wait is for one more than
        // before and not for the first. Without a marker, a check that nothing came could pass
        // merely because the message was still on its way.
        const auto before = _heard[listener].Reports("/room/info/update").size();
        Post("/karaoke/karaoke/room/update", nlohmann::json{{"id", Room}, {"name", ""}, {"notice", ""}}.dump(),
             Login(1));
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(PollUntil([&] { return _heard[listener].Reports("/room/info/update").size() > before; }));
    }

    int BrokerPort() { return std::stoi(Settings().brokerUrl.substr(std::string("mqtt://127.0.0.1:").size())); }

    // Account `number`'s own login, opened bare.
    std::unique_ptr<RawSession> Raw(int number) {
        return std::make_unique<RawSession>(BrokerPort(), std::to_string(IdOf(number)), Signature(number));
    }

    // Moves the clock first and then runs the main thread's work, so timers that fall due in this
    // step are handled within the call. Step(0) runs what is waiting without moving time.
    void Step(double seconds) {
        _clock.Advance(seconds);
        Platform::MainScheduler::Instance().RunPending();
    }

    Platform::ManualClock _clock{100};
    // Installs the clock while the members are being built, through the left side of the comma;
    // the value is just true. It must stay below _clock, since members are initialised in the
    // order they are declared.
    bool _installed = (Platform::Clock::Install(&_clock), true);
    std::vector<std::unique_ptr<MessagingClient>> _clients;
    std::map<int, Heard> _heard;
};

TEST_F(MessagingTest, TheBrokerTakesOnlyTheSignatureOfThisStart) {
    const auto hosts = Get("/sandbox/hosts")["data"];
    EXPECT_EQ(hosts["im_app_id"], "1400000002");
    EXPECT_TRUE(hosts["im_broker_url"].get<std::string>().starts_with("mqtt://127.0.0.1:"));

    MessagingClient client;
    ASSERT_TRUE(client.Initialise(Settings()).Ok());
    // Id and signature must belong together. Another account's signature, an empty one and a
    // member's signature under the service's name are refused, and the same client can still log
    // in afterwards.
    EXPECT_EQ(Settle(client.Login(std::to_string(IdOf(3)), Signature(4))).status, MessagingStatus::Refused);
    EXPECT_EQ(Settle(client.Login(std::to_string(IdOf(3)), "")).status, MessagingStatus::Refused);
    EXPECT_EQ(Settle(client.Login(Messenger::serviceAccount, Signature(3))).status, MessagingStatus::Refused);
    EXPECT_TRUE(Settle(client.Login(std::to_string(IdOf(3)), Signature(3))).Ok());
}

TEST_F(MessagingTest, AMemberCannotPublishAsAnotherOrAsTheService) {
    Member(3);
    // Account 4 is in the room and may publish there, so the refusals below come from the topic
    // and not from missing membership.
    Enter(4);
    const auto port = std::stoi(Settings().brokerUrl.substr(std::string("mqtt://127.0.0.1:").size()));
    const auto app = Settings().appId;
    const auto four = std::to_string(IdOf(4));
    // PublishOnce reports a refusal by throwing; this turns it into false.
    const auto publish = [&](const std::string& topic, const std::string& payload) {
        try {
            PublishOnce(port, four, Signature(4),
                        {.topic = topic, .payload = payload, .properties = {{"kind", "custom"}}});
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    };
    const nlohmann::json forged{{"command", "/chat/state/start"}, {"send_id", IdOf(5)}, {"recv_id", 0}};
    EXPECT_FALSE(publish(Platform::MessagingTopics::GroupUser(app, Group, std::to_string(IdOf(5))), forged.dump()));
    EXPECT_FALSE(publish(Platform::MessagingTopics::GroupSystem(app, Group), R"({"command":"/song/update"})"));
    // The permitted message goes last, so when account 3 has heard it and counts one command, the
    // forged one sent earlier did not get through.
    EXPECT_TRUE(publish(Platform::MessagingTopics::GroupUser(app, Group, four),
                        nlohmann::json{{"command", "/action"}, {"send_id", IdOf(4)}}.dump()));

    ASSERT_TRUE(PollUntil([&] { return !_heard[3].commands.empty(); }));
    EXPECT_EQ(_heard[3].commands.size(), 1U);
    EXPECT_EQ(_heard[3].commands[0]["from"], four);
    EXPECT_TRUE(_heard[3].Reports("/song/update").empty());
}

TEST_F(MessagingTest, ARoomsGroupAndChannelAreClosedToThoseWhoDidNotJoinIt) {
    auto& member = Member(3);
    const auto app = Settings().appId;
    const auto ten = std::to_string(IdOf(10));

    // Account 10, signed in but in no room, can neither read its group nor post into it.
    auto outsider = Raw(10);
    ASSERT_TRUE(outsider->LoggedIn());
    EXPECT_GE(outsider->Subscribe(Platform::MessagingTopics::GroupFilter(app, Group)), 0x80);
    EXPECT_GE(outsider->Publish(Platform::MessagingTopics::GroupUser(app, Group, ten), "let me in"), 0x80);
    MessagingClient client;
    ASSERT_TRUE(client.Initialise(Settings()).Ok());
    ASSERT_TRUE(Settle(client.Login(ten, Signature(10))).Ok());
    // The login succeeded, so it is the group alone that is refused.
    EXPECT_EQ(Settle(client.JoinGroup(Group)).status, MessagingStatus::NotAuthorised);
    EXPECT_TRUE(Settle(member.SendText(Group, "members only")).Ok());
    // The member's text was taken and the marker has arrived, so the outsider's silence is not
    // just a matter of looking too early.
    Marker(3);
    EXPECT_TRUE(outsider->Heard().empty());

    // In room 102 with a channel token of its own, its channel user hears only that room's channel.
    EXPECT_EQ(
        Post("/karaoke/karaoke/room/join/v2", nlohmann::json{{"room_id", 102}}.dump(), Login(10))["meta"]["status"],
        200);
    const std::string token = Post("/karaoke/karaoke/room/token/create",
                                   nlohmann::json{{"channel", "ulvane_room_102"}}.dump(), Login(10))["data"]["token"];
    const auto uid = static_cast<std::uint32_t>(IdOf(10));
    // A channel login uses a name derived from the id, with the channel token as password, and is
    // separate from the account's messaging login.
    RawSession channel(BrokerPort(), Platform::ChannelTopics::BrokerUser(uid), token);
    ASSERT_TRUE(channel.LoggedIn());
    const std::string rtcApp = Get("/sandbox/hosts")["data"]["rtc_app_id"];
    // The grant for room 102 is the control: it shows that the refusals for room 101 are about the
    // room and not the login.
    EXPECT_LT(channel.Subscribe(Platform::ChannelTopics::Filter(rtcApp, "ulvane_room_102")), 0x80);
    EXPECT_GE(channel.Subscribe(Platform::ChannelTopics::Filter(rtcApp, Group)), 0x80);
    EXPECT_GE(channel.Publish(Platform::ChannelTopics::Topic(rtcApp, Group, uid, Platform::ChannelTopics::Kind::Audio),
                              "noise"),
              0x80);
}

TEST_F(MessagingTest, LeavingOrBeingPutOutEndsAMembersRightsInTheRoom) {
    auto& speaker = Member(3);
    const auto app = Settings().appId;
    const auto filter = Platform::MessagingTopics::GroupFilter(app, Group);
    for (const int number : {4, 9}) {
        Member(number);
    }
    // These run beside the module's clients of the same accounts. A bare session shows the
    // broker's own decision, without a client that reconnects and joins again by itself.
    auto leaver = Raw(4);
    auto putOut = Raw(9);
    // Both had the right at first; otherwise the refusals further down would prove nothing.
    ASSERT_EQ(leaver->Subscribe(filter), 1);
    ASSERT_EQ(putOut->Subscribe(filter), 1);

    EXPECT_EQ(Post("/karaoke/karaoke/room/leave", nlohmann::json{{"room_id", Room}}.dump(), Login(4))["meta"]["status"],
              200);
    // Account 1 puts out account 9, while account 4 left by its own request above.
    EXPECT_EQ(Post("/karaoke/karaoke/room/user/leave", nlohmann::json{{"room_id", Room}, {"user_id", IdOf(9)}}.dump(),
                   Login(1))["meta"]["status"],
              200);
    // The broker closes the sessions whose rights changed, the leaver's once its last words had
    // their time; what they had subscribed goes with them. Either way, the rights are tried below.
    EXPECT_TRUE(PollUntil([&] { return putOut->Closed(); }));
    // The clock has not moved since account 4 left, so its delay cannot have run out, however long
    // the poll above took.
    EXPECT_FALSE(leaver->Closed());
    EXPECT_TRUE(PollUntil([&] {
        // Each poll moves a quarter of the delay, so it is over after about four rounds.
        Step(lastWordsSeconds / 4);
        return leaver->Closed();
    }));
    // The one put out heard why before its rights ended.
    EXPECT_TRUE(PollUntil([&] { return !_heard[9].Reports("/room/force/leave").empty(); }));

    EXPECT_TRUE(Settle(speaker.SendText(Group, "after they left")).Ok());
    for (const int number : {4, 9}) {
        auto again = Raw(number);
        // The account itself may still log in; only its rights in this room have ended.
        ASSERT_TRUE(again->LoggedIn()) << number;
        EXPECT_GE(again->Subscribe(filter), 0x80) << number;
        const auto self = std::to_string(IdOf(number));
        EXPECT_GE(again->Publish(Platform::MessagingTopics::GroupUser(app, Group, self), "still here?"), 0x80)
            << number;
    }
    // The text sent to the group went out before this, which gives it time to reach whoever would
    // still be listening.
    Marker(3);
    // The module's own clients reconnected and were refused the group again.
    for (const int number : {4, 9}) {
        EXPECT_EQ(std::ranges::count(_heard[number].payloads, "after they left"), 0) << number;
    }
}

TEST_F(MessagingTest, AMemberWhoseMessagingSessionEndsIsCountedOutOfTheRoom) {
    const auto online = [&] {
        return Post("/karaoke/karaoke/room/user/online", nlohmann::json{{"room_id", Room}}.dump())["data"]["online"]
            .get<int>();
    };
    auto& stayer = Member(3);
    // Read after account 3 joined. The room has members of its own from the start, so only the
    // difference counts.
    const auto before = online();
    auto& leaver = Member(10);
    EXPECT_EQ(online(), before + 1);
    // Its program ends without leaving the room.
    EXPECT_TRUE(Settle(leaver.Logout()).Ok());
    ASSERT_TRUE(PollUntil([&] {
        // The news of the ended session reaches the sandbox in real time, and the grace period can
        // start only then. One large step might come too early, so the clock moves on a quarter at
        // a time until the count drops.
        Step(Messenger::sessionGrace / 4);
        return online() == before;
    }));
    ASSERT_TRUE(PollUntil([&] { return !_heard[3].Reports("/user/leave").empty(); }));
    EXPECT_EQ(_heard[3].Reports("/user/leave")[0]["data"]["id"], IdOf(10));
    // The member who stayed keeps its connection when the other is counted out.
    EXPECT_EQ(stayer.State(), Platform::ConnectionState::Connected);
}

TEST_F(MessagingTest, AChannelTokenIsTheBrokerPasswordOfItsChannelUserUntilTheNext) {
    const auto hosts = Get("/sandbox/hosts")["data"];
    EXPECT_EQ(hosts["rtc_broker_url"], hosts["im_broker_url"]);
    const std::string app = hosts["rtc_app_id"];
    EXPECT_EQ(app.size(), 32U);
    const auto port = std::stoi(Settings().brokerUrl.substr(std::string("mqtt://127.0.0.1:").size()));
    // A login as the channel user that writes under its own name, as a joining engine does.
    const auto joins = [&](int uid, const std::string& token) {
        // True needs two things of the broker: that it takes the password, and that it lets this
        // user write to its own presence topic.
        try {
            PublishOnce(port, Platform::ChannelTopics::BrokerUser(static_cast<std::uint32_t>(uid)), token,
                        {.topic = Platform::ChannelTopics::Topic(app, Group, static_cast<std::uint32_t>(uid),
                                                                 Platform::ChannelTopics::Kind::Presence),
                         .payload = "x"});
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    };
    const auto ask = [&](const std::string& route) {
        const auto answer =
            Post("/karaoke/karaoke/room/token/" + route, nlohmann::json{{"channel", Group}}.dump(), Login(3));
        EXPECT_EQ(answer["meta"]["status"], 200);
        return answer["data"];
    };

    const std::string first = ask("create")["token"];
    EXPECT_TRUE(joins(IdOf(3), first));
    // One character too many, an empty password and another user's name each fail, so the token is
    // compared whole and tied to its user.
    EXPECT_FALSE(joins(IdOf(3), first + "0"));
    EXPECT_FALSE(joins(IdOf(3), ""));
    EXPECT_FALSE(joins(IdOf(4), first));

    // The chorus route gives a second user with an id and a token of its own; the token of the
    // first user does not open it.
    const auto chorus = ask("chorus");
    const int chorusId = chorus["user_id"];
    EXPECT_TRUE(joins(chorusId, chorus["token"]));
    EXPECT_FALSE(joins(chorusId, first));

    const std::string second = ask("create")["token"];
    EXPECT_TRUE(joins(IdOf(3), second));
    // Asking again replaced the token: the second one works and the first no longer does.
    EXPECT_FALSE(joins(IdOf(3), first));
    // The messaging accounts stay as they were.
    MessagingClient client;
    ASSERT_TRUE(client.Initialise(Settings()).Ok());
    EXPECT_TRUE(Settle(client.Login(std::to_string(IdOf(3)), Signature(3))).Ok());
}

// Counted from the group join, the token is asked for at 0.5 s, so the newcomer's update is due at
// 2.5 s: nothing at 2.25, one report at 2.5. The songs are chosen at 3.0 and 3.5 and share one
// update at 4.5, which is 2 s after the last. The steps are binary fractions, so the sums are
// exact and no timer is missed by a rounding error.
TEST_F(MessagingTest, QueueUpdatesReachANewcomerOnceReadyAndStaySpacedWithATrailingOne) {
    Member(9);
    Enter(9);
    GroupJoined(9);
    Step(0.5);
    TokenAsked(9);  // the later step: the newcomer's own update is due 2 s after it
    Step(1.75);
    Marker(9);
    EXPECT_TRUE(_heard[9].Reports("/song/update").empty());
    Step(0.25);
    ASSERT_TRUE(PollUntil([&] { return !_heard[9].Reports("/song/update").empty(); }));
    // The newcomer's update is addressed to it alone; the later shared one carries 0.
    EXPECT_EQ(_heard[9].Reports("/song/update")[0]["recv_id"], IdOf(9));

    // Two changes within the spacing: one update when the spacing allows, none more after it.
    const auto choose = [&](int song) {
        EXPECT_EQ(Post("/karaoke/karaoke/song/choose", nlohmann::json{{"room_id", Room}, {"song_id", song}}.dump(),
                       Login(9))["meta"]["status"],
                  200);
        Platform::MainScheduler::Instance().RunPending();
    };
    Step(0.5);
    choose(1001);
    Step(0.5);
    choose(1002);
    Step(0.75);
    Marker(9);
    EXPECT_EQ(_heard[9].Reports("/song/update").size(), 1U);
    // The report of each choice is not held back; only the queue update is spaced.
    EXPECT_EQ(_heard[9].Reports("/song/choose").size(), 2U);
    Step(0.25);  // 2 s after the newcomer's own
    ASSERT_TRUE(PollUntil([&] { return _heard[9].Reports("/song/update").size() == 2; }));
    EXPECT_EQ(_heard[9].Reports("/song/update")[1]["recv_id"], 0);
    // Far beyond the spacing, so a second trailing update would have shown itself by now.
    Step(10);
    Marker(9);
    EXPECT_EQ(_heard[9].Reports("/song/update").size(), 2U);

    // Long after the last one, a change goes out at once.
    Post("/karaoke/karaoke/song/delete",
         nlohmann::json{{"room_id", Room}, {"song_id", 1002}, {"user_id", IdOf(9)}}.dump(), Login(9));
    Platform::MainScheduler::Instance().RunPending();
    ASSERT_TRUE(PollUntil([&] { return _heard[9].Reports("/song/update").size() == 3; }));
}

TEST_F(MessagingTest, SeatsFollowTheMembersSeatCommandsAndALeaverFreesTheSeat) {
    auto& owner = Member(1);
    auto& guest = Member(4);
    auto& other = Member(5);  // seated on seat 1 from the start
    Member(9);
    for (const auto number : {1, 4, 9}) {
        Enter(number);
    }
    // Reads the list anew at each call, so it can be polled. Seats count from 0, and a free one
    // has Id 0 but still carries a microphone state.
    const auto seat = [&](std::size_t index) {
        const auto seats = Seats();
        EXPECT_EQ(seats.size(), 8U);
        for (const auto& entry : seats) {
            EXPECT_TRUE(entry.contains("microphone_state")) << entry.dump();
        }
        return seats[index];
    };

    Send(guest, "/chat/state/start", IdOf(4), {{"index", 3}, {"microphone_state", 1}});
    ASSERT_TRUE(PollUntil([&] { return seat(3)["Id"] == IdOf(4); }));
    EXPECT_EQ(seat(3)["microphone_state"], 1);

    // Only the owner or the occupant switches a seat's microphone; only the owner removes a guest.
    Send(other, "room/micophone/operate", IdOf(5), {{"index", 3}, {"operate", 0}});
    Send(other, "/chat/force/stop", IdOf(5), {{"index", 3}}, IdOf(4));
    Send(other, "/chat/state/stop", IdOf(5), {{"index", 1}});
    ASSERT_TRUE(PollUntil([&] { return seat(1)["Id"] == 0; }));
    EXPECT_EQ(seat(3)["Id"], IdOf(4));
    EXPECT_EQ(seat(3)["microphone_state"], 1);
    Send(owner, "room/micophone/operate", IdOf(1), {{"index", 3}, {"operate", 0}});
    ASSERT_TRUE(PollUntil([&] { return seat(3)["microphone_state"] == 0; }));
    Send(owner, "/chat/force/stop", IdOf(1), {{"index", 3}}, IdOf(4));
    ASSERT_TRUE(PollUntil([&] { return seat(3)["Id"] == 0; }));

    // A microphone request changes no seat, so it brings no seat-list change.
    Send(guest, "/chat/state/start", IdOf(4), {{"index", 6}, {"microphone_state", 0}});
    ASSERT_TRUE(PollUntil([&] { return seat(6)["Id"] == IdOf(4); }));
    Post("/karaoke/karaoke/room/user/turnMicrophoneState", nlohmann::json{{"room_id", Room}, {"state", 1}}.dump(),
         Login(4));
    // No poll is needed: the HTTP request has been handled by the time it returns.
    EXPECT_EQ(seat(6)["microphone_state"], 1);
    Marker(9);
    // Covers the whole test so far, so the seats taken and freed by members' commands brought no
    // such report either.
    EXPECT_TRUE(_heard[9].Reports("/room/chat/change").empty());
    EXPECT_TRUE(_heard[9].Reports("/room/chat/list/update").empty());

    Post("/karaoke/karaoke/room/leave", nlohmann::json{{"room_id", Room}}.dump(), Login(4));
    Platform::MainScheduler::Instance().RunPending();
    ASSERT_TRUE(PollUntil([&] { return !_heard[9].Reports("/room/chat/change").empty(); }));
    EXPECT_EQ(seat(6)["Id"], 0);
    ASSERT_EQ(_heard[9].Reports("/user/leave").size(), 1U);
    EXPECT_EQ(_heard[9].Reports("/user/leave")[0]["data"]["id"], IdOf(4));
    // Coming back to the room does not give the old seat back.
    Enter(4);
    EXPECT_EQ(seat(6)["Id"], 0);
}

TEST_F(MessagingTest, AnAcceptedChorusInvitationNamesThePartnerAndUpdatesTheQueue) {
    auto& partner = Member(4);
    Member(9);
    for (const auto number : {4, 9}) {
        Enter(number);
        GroupJoined(number);
    }
    Post("/karaoke/karaoke/song/choose", nlohmann::json{{"room_id", Room}, {"song_id", 1003}}.dump(), Login(9));
    // No queue update has gone out lately, so the one for this choice leaves at once, without
    // moving the clock.
    Step(0);
    ASSERT_TRUE(PollUntil([&] { return _heard[9].Reports("/song/update").size() == 1; }));

    // A refusal and then an acceptance, both addressed to account 9, who chose the song. The
    // acceptance is sent last, so the poll below ends on it.
    Send(partner, "/chorus/invite/answer", IdOf(4), {{"song_id", 1003}, {"song_name", "x"}, {"agree", false}}, IdOf(9));
    Send(partner, "/chorus/invite/answer", IdOf(4), {{"song_id", 1003}, {"song_name", "x"}, {"agree", true}}, IdOf(9));
    const auto partnerOf = [&] {
        const auto queue = Post("/karaoke/karaoke/song/list", nlohmann::json{{"room_id", Room}, {"type", 1}}.dump());
        // The member's name is spelled this way in the server's answer and has to match it. It is
        // null until a partner is named.
        return queue["data"]["list"][0]["chrous_user"];
    };
    ASSERT_TRUE(PollUntil([&] { return !partnerOf().is_null(); }));
    EXPECT_EQ(partnerOf()["id"], IdOf(4));
    // 1.5 s after the update for the choice, the one for the partner is still held back; at 2 s it
    // is sent.
    Step(1.5);
    Marker(9);
    EXPECT_EQ(_heard[9].Reports("/song/update").size(), 1U);
    Step(0.5);  // the spacing after the choice's update
    ASSERT_TRUE(PollUntil([&] { return _heard[9].Reports("/song/update").size() == 2; }));
}

TEST_F(MessagingTest, PushPutsARawCommandIntoTheGroupAsTheServiceOrAsAMember) {
    Member(3);
    const auto push = [&](nlohmann::json body) { return Post("/sandbox/push", body.dump())["meta"]["status"]; };
    EXPECT_EQ(push({{"room", Room}, {"as", "service"}, {"command", "/room/chat/change"}, {"data", nullptr}}), 200);
    // Account 6 has no client in this test; the sandbox itself publishes under that account.
    EXPECT_EQ(push({{"room", Room},
                    {"as", IdOf(6)},
                    {"command", "/action"},
                    {"recv_id", IdOf(3)},
                    {"data", {{"groupId", 1}, {"actionId", 2}}}}),
              200);
    // An unknown room and an unknown account are both answered with 404.
    EXPECT_EQ(push({{"room", 9999}, {"as", "service"}, {"command", "/song/update"}}), 404);
    EXPECT_EQ(push({{"room", Room}, {"as", 77}, {"command", "/song/update"}}), 404);

    ASSERT_TRUE(PollUntil([&] { return !_heard[3].reports.empty() && !_heard[3].commands.empty(); }));
    // Whole objects are compared, so a surplus member would fail as well. The recv_id left out of
    // the push arrives as 0, and a service command carries no send_id.
    EXPECT_EQ(_heard[3].reports[0],
              (nlohmann::json{{"command", "/room/chat/change"}, {"recv_id", 0}, {"data", nullptr}}));
    // The send_id was not in the push body; the sandbox fills it from "as". The "from" member was
    // added by the handler in Member and shows that the sender known to the broker agrees.
    EXPECT_EQ(_heard[3].commands[0], (nlohmann::json{{"command", "/action"},
                                                     {"send_id", IdOf(6)},
                                                     {"recv_id", IdOf(3)},
                                                     {"data", {{"groupId", 1}, {"actionId", 2}}},
                                                     {"from", std::to_string(IdOf(6))}}));
}

}  // namespace
}  // namespace Ulvane::Sandbox
