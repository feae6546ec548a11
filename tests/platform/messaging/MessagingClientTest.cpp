/*
 * Runs one set of messaging rules against both the real client on a broker process and an
 * in-process fake, and adds tests that need the real broker or the fake's link switch.
 * MessagingFixture sets up one of the two and hands out clients behind IMessagingClient, so a test
 * body need not know which it has. Each client's handlers write into an Inbox; tests act through a
 * client, wait on the returned future, then poll inboxes until what they expect has arrived.
 * RawPublisher goes round the client and talks to the broker directly, to send forged or malformed
 * messages. Handlers are set before login, so an Inbox also records the first connection.
 */
#include "platform/messaging/MessagingClient.h"
#include "platform/messaging/MessagingTopics.h"
#include "sandbox/broker/BrokerProcess.h"
#include "support/FakeMessaging.h"
#include "support/LogGuard.h"
#include "support/Polling.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <optional>

namespace Ulvane::Platform {
namespace {

using Sandbox::BrokerProcess;
using Testing::LoggedSince;
using Testing::PollUntil;

// Goes into the clients' settings and into the topics built for RawPublisher; the two must agree,
// or raw messages would miss the clients.
constexpr const char* App = "1400000001";
constexpr const char* Group = "room-7";

// Everything one client was told, in order.
struct Inbox {
    std::vector<ReceivedMessage> messages;
    std::vector<SystemReport> reports;
    // Keeps each change and not just the latest, so a test can count lost links and check the
    // order of states.
    std::vector<ConnectionState> states;
    int kicked = 0;
};

// Once the broker is back: the listener saw its link drop once, and both are connected again.
template <typename Client>
bool BothBackAfterOneDrop(Client& speaker, Client& listener, const Inbox& heard, double seconds) {
    // State() alone would not do: just after the broker goes away both clients may still report
    // Connected, and the wait would end before the drop was noticed. One Reconnecting entry proves
    // the listener saw it. The count must be exactly 1, so a second drop makes the wait run out.
    return PollUntil(
        [&] {
            return std::count(heard.states.begin(), heard.states.end(), ConnectionState::Reconnecting) == 1 &&
                   speaker.State() == ConnectionState::Connected && listener.State() == ConnectionState::Connected;
        },
        seconds);
}

// A libmosquitto client that publishes whatever a test likes, for what our client never sends.
class RawPublisher {
public:
    RawPublisher(int port, const std::string& user, const std::string& password) {
        mosquitto_lib_init();
        // A null id lets the library make one up, which it allows only with a clean session (the
        // `true`). `this` comes back as `self` in the callback.
        _mosq = mosquitto_new(nullptr, true, this);
        // Has to be set before connecting. User properties, which carry a message's kind and
        // sequence, exist only from MQTT 5 on.
        mosquitto_int_option(_mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
        mosquitto_username_pw_set(_mosq, user.c_str(), password.c_str());
        // Runs on the library's network thread, hence the atomic counter. The reason code is not
        // looked at, so a message the broker answers with a refusal counts as acknowledged too;
        // the access list test depends on that.
        mosquitto_publish_v5_callback_set(_mosq, [](mosquitto*, void* self, int, int, const mosquitto_property*) {
            ++static_cast<RawPublisher*>(self)->_acknowledged;
        });
        // This opens the connection and sends the request; the thread started next handles the
        // broker's reply and the acknowledgements.
        EXPECT_EQ(mosquitto_connect(_mosq, "127.0.0.1", port, 30), MOSQ_ERR_SUCCESS);
        mosquitto_loop_start(_mosq);
    }
    // The order matters: disconnecting lets the network thread finish, the unforced stop waits for
    // it, and only then may the handle go, because the callback uses both it and this object.
    ~RawPublisher() {
        mosquitto_disconnect(_mosq);
        mosquitto_loop_stop(_mosq, false);
        mosquitto_destroy(_mosq);
    }

    // Publishes and waits for the broker's acknowledgement.
    void Publish(const std::string& topic, const std::string& payload,
                 std::vector<std::pair<std::string, std::string>> properties) {
        // The first added pair creates the list. Without properties it stays null, which the
        // publish call accepts.
        mosquitto_property* list = nullptr;
        for (const auto& [name, value] : properties) {
            mosquitto_property_add_string_pair(&list, MQTT_PROP_USER_PROPERTY, name.c_str(), value.c_str());
        }
        // Read before publishing, because the network thread may count the acknowledgement before
        // the publish call even returns. Read afterwards, the count could already include it and
        // the wait below would run out.
        const int before = _acknowledged;
        // Quality of service 1 makes the broker acknowledge the message, which the wait below
        // needs. `false` means not retained, so later subscribers do not get it.
        ASSERT_EQ(mosquitto_publish_v5(_mosq, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(),
                                       1, false, list),
                  MOSQ_ERR_SUCCESS);
        // The list still belongs to the caller after publishing.
        mosquitto_property_free_all(&list);
        ASSERT_TRUE(PollUntil([&] { return _acknowledged > before; }, 5));
    }

private:
    mosquitto* _mosq = nullptr;
    std::atomic<int> _acknowledged = 0;
};

// The same behaviour is asked of the real client on a broker and of the in-process fake.
class MessagingFixture {
protected:
    explicit MessagingFixture(bool real) {
        // Numbered users all have the signature "sig-" plus their name; Member builds it by that
        // rule, so a new account here should follow it.
        const std::vector<Sandbox::BrokerAccount> accounts = {
            {"service", "service-secret"}, {"101", "sig-101"}, {"102", "sig-102"}, {"103", "sig-103"}};
        if (real) {
            _broker.emplace(_folder.Path(), Sandbox::BrokerSettings{.accounts = accounts});
        } else {
            for (const auto& account : accounts) {
                _hub.AddAccount(account.user, account.password);
            }
        }
    }

    MessagingSettings Settings() const {
        // The size limit is what the oversize test is built on: 1024 bytes must pass and 1025 must
        // not.
        return {.appId = App, .brokerUrl = _broker ? _broker->Url() : "mqtt://127.0.0.1:1", .maxPayloadBytes = 1024};
    }

    // A client with its own record of events; not logged in.
    std::unique_ptr<IMessagingClient> NewClient(const std::shared_ptr<Inbox>& inbox) {
        std::unique_ptr<IMessagingClient> client;
        if (_broker) {
            client = std::make_unique<MessagingClient>();
        } else {
            client = _hub.NewClient();
        }
        EXPECT_TRUE(client->Initialise(Settings()).Ok());
        // The handlers hold the inbox by shared pointer, so it lives as long as they do, even when
        // a test passes a new one and keeps no pointer to it.
        client->SetHandlers({
            .onMessage = [inbox](const ReceivedMessage& message) { inbox->messages.push_back(message); },
            .onSystemReport = [inbox](const SystemReport& report) { inbox->reports.push_back(report); },
            .onKickedOffline = [inbox] { ++inbox->kicked; },
            .onStateChanged = [inbox](ConnectionState state) { inbox->states.push_back(state); },
        });
        return client;
    }

    // Gives up after 10 seconds. A future that is still open then fails the test and yields a
    // Timeout described as "test", which tells it apart from a client's own timeout and avoids
    // calling Get on an unfinished future.
    static MessagingResult Wait(const Future<MessagingResult>& future) {
        EXPECT_TRUE(PollUntil([&] { return future.IsReady(); }, 10));
        return future.IsReady() ? future.Get() : MessagingResult{MessagingStatus::Timeout, "test"};
    }

    // Logged in as `user` and joined to the room's group.
    std::unique_ptr<IMessagingClient> Member(const std::string& user, const std::shared_ptr<Inbox>& inbox) {
        auto client = NewClient(inbox);
        // EXPECT rather than ASSERT, since ASSERT works only in functions returning void. After a
        // failed login the caller still gets a client and the test runs on.
        const auto login = Wait(client->Login(user, user == "service" ? "service-secret" : "sig-" + user));
        EXPECT_TRUE(login.Ok()) << login.description;
        EXPECT_TRUE(Wait(client->JoinGroup(Group)).Ok());
        return client;
    }

    // Writes each message as "sender:payload", so that one comparison covers senders, texts, their
    // order and the absence of extra messages.
    static std::vector<std::string> Payloads(const Inbox& inbox) {
        std::vector<std::string> result;
        for (const auto& message : inbox.messages) {
            result.push_back(message.senderId + ":" + message.payload);
        }
        return result;
    }

    Testing::ScratchFolder _folder;
    // Empty when the fake is used; Settings and NewClient choose by that. Declared after _folder,
    // so it is destroyed first, while the folder it was given still exists.
    std::optional<BrokerProcess> _broker;
    Testing::FakeMessagingHub _hub;
};

// Parameter: true for the real client on a broker, false for the fake.
class MessagingContractTest : public MessagingFixture, public ::testing::TestWithParam<bool> {
protected:
    // MessagingFixture is the first base and is built before TestWithParam. GetParam can be called
    // that early because it is static.
    MessagingContractTest() : MessagingFixture(GetParam()) {}
};

// What only the real client on a real broker can show.
class MessagingClientTest : public MessagingFixture, public ::testing::Test {
protected:
    MessagingClientTest() : MessagingFixture(true) {}
    // Needs no check, as the constructor above always asks for the real broker.
    BrokerProcess& Broker() { return *_broker; }
};

TEST_P(MessagingContractTest, LoginTakesOnlyTheRightSignature) {
    struct Case {
        std::string user;
        std::string signature;
        MessagingStatus expected;
    };
    // The first four names are well formed, so the signature decides: another user's, an empty one
    // or an unknown user ends in Refused. "10/1" and "#" contain MQTT's level separator and
    // wildcard, and user names become part of topics, so they must give InvalidArgument even with
    // a signature that is valid for 101.
    const Case cases[] = {
        {"101", "sig-101", MessagingStatus::Ok},
        {"101", "sig-102", MessagingStatus::Refused},
        {"101", "", MessagingStatus::Refused},
        {"999", "sig-999", MessagingStatus::Refused},
        {"10/1", "sig-101", MessagingStatus::InvalidArgument},
        {"#", "sig-101", MessagingStatus::InvalidArgument},
    };
    for (const auto& entry : cases) {
        auto inbox = std::make_shared<Inbox>();
        // A new client for each case, so that one login's outcome cannot colour the next.
        auto client = NewClient(inbox);
        const auto result = Wait(client->Login(entry.user, entry.signature));
        EXPECT_EQ(result.status, entry.expected) << entry.user << " " << entry.signature << ": " << result.description;
        EXPECT_EQ(client->State(),
                  entry.expected == MessagingStatus::Ok ? ConnectionState::Connected : ConnectionState::Disconnected);
        if (!result.Ok()) {
            // Without a login a send must end at once with NotLoggedIn, unlike a send during a
            // lost link, which is held.
            EXPECT_EQ(Wait(client->SendText(Group, "hello")).status, MessagingStatus::NotLoggedIn);
        }
    }
}

TEST_P(MessagingContractTest, ThreeMembersHearEachOtherInOrderButNeverThemselves) {
    const std::vector<std::string> users = {"101", "102", "103"};
    std::vector<std::shared_ptr<Inbox>> inboxes;
    std::vector<std::unique_ptr<IMessagingClient>> clients;
    for (const auto& user : users) {
        inboxes.push_back(std::make_shared<Inbox>());
        clients.push_back(Member(user, inboxes.back()));
        // The name is partly non-ASCII to check that it reaches the receivers unchanged along with
        // each message.
        clients.back()->SetProfile({.name = "歌手 " + user, .icon = "https://pictures/" + user + ".png"});
    }
    constexpr int Rounds = 30;
    std::vector<Future<MessagingResult>> sends;
    for (int round = 0; round < Rounds; ++round) {
        for (std::size_t i = 0; i < clients.size(); ++i) {
            const auto text = std::to_string(round);
            // Even rounds send text and odd rounds custom data, so both kinds share one sequence
            // per sender.
            sends.push_back(round % 2 == 0 ? clients[i]->SendText(Group, text)
                                           : clients[i]->SendCustom(Group, "{\"n\":" + text + "}"));
        }
    }
    // Each member hears the two others, 2 × 30 = 60 messages. The wait accepts more than that, and
    // the exact count at the end catches any surplus.
    ASSERT_TRUE(PollUntil([&] {
        return std::all_of(inboxes.begin(), inboxes.end(),
                           [](const auto& inbox) { return inbox->messages.size() >= 2 * Rounds; });
    }));
    for (const auto& send : sends) {
        EXPECT_TRUE(Wait(send).Ok());
    }
    for (std::size_t i = 0; i < users.size(); ++i) {
        // Counts what has arrived from each sender, since order is promised per sender and not
        // across them. The fifth message from 101 gets round 4 and must carry sequence 5 and the
        // text "4"; a lost, doubled or swapped message breaks the match from there on.
        std::map<std::string, std::uint64_t> next;
        for (const auto& message : inboxes[i]->messages) {
            EXPECT_NE(message.senderId, users[i]) << "a member heard itself";
            const auto round = next[message.senderId]++;
            EXPECT_EQ(message.sequence, round + 1);
            EXPECT_EQ(message.conversationId, Group);
            EXPECT_EQ(message.sender.name, "歌手 " + message.senderId);
            EXPECT_EQ(message.sender.icon, "https://pictures/" + message.senderId + ".png");
            if (round % 2 == 0) {
                EXPECT_EQ(message.kind, MessageKind::Text);
                EXPECT_EQ(message.payload, std::to_string(round));
            } else {
                EXPECT_EQ(message.kind, MessageKind::Custom);
                EXPECT_EQ(message.payload, "{\"n\":" + std::to_string(round) + "}");
            }
        }
        EXPECT_EQ(inboxes[i]->messages.size(), 2u * Rounds);
    }
}

TEST_P(MessagingContractTest, QuitGroupStopsDeliveryAndOneToOneReachesOnlyItsReceiver) {
    auto heard = std::make_shared<Inbox>();
    auto other = std::make_shared<Inbox>();
    auto speaker = Member("101", std::make_shared<Inbox>());
    auto listener = Member("102", heard);
    auto bystander = Member("103", other);

    // Sent while 102 is still in the group, yet 103 must not get it: its only message below is the
    // one sent after the quit.
    EXPECT_TRUE(Wait(speaker->Send(ConversationType::OneToOne, "102", MessageKind::Text, "just you")).Ok());
    EXPECT_TRUE(Wait(listener->QuitGroup(Group)).Ok());
    EXPECT_TRUE(Wait(speaker->SendText(Group, "after quit")).Ok());
    // The bystander's copy proves that the group message went out, so its absence at 102 is due to
    // the quit and not to a failed send.
    ASSERT_TRUE(PollUntil([&] { return other->messages.size() == 1; }));
    ASSERT_TRUE(PollUntil([&] { return heard->messages.size() == 1; }));
    EXPECT_EQ(heard->messages[0].conversationType, ConversationType::OneToOne);
    // For the receiver, a one-to-one conversation is named after the other side, here the sender
    // 101.
    EXPECT_EQ(heard->messages[0].conversationId, "101");
    EXPECT_EQ(heard->messages[0].payload, "just you");
    EXPECT_EQ(other->messages[0].payload, "after quit");
}

TEST_F(MessagingClientTest, ALoginWithoutABrokerFailsAndCanBeRetried) {
    Broker().Stop();
    auto inbox = std::make_shared<Inbox>();
    auto client = NewClient(inbox);
    const auto failed = Wait(client->Login("101", "sig-101"));
    // Which of the two comes back depends on whether the connection is turned down at once or just
    // goes unanswered, so both are accepted.
    EXPECT_TRUE(failed.status == MessagingStatus::ConnectionFailed || failed.status == MessagingStatus::Timeout)
        << failed.description;
    EXPECT_EQ(client->State(), ConnectionState::Disconnected);

    Broker().Start();
    // The same client tries again without a second Initialise. It still has the address it was
    // given while the broker was down, so Start must bring the broker back there.
    EXPECT_TRUE(Wait(client->Login("101", "sig-101")).Ok());
    EXPECT_EQ(client->State(), ConnectionState::Connected);
}

TEST_F(MessagingClientTest, TheAccessListStopsAMemberPosingAsAnotherOrAsTheService) {
    auto inbox = std::make_shared<Inbox>();
    auto receiver = Member("101", inbox);
    auto impostor = Member("102", std::make_shared<Inbox>());

    // Logs in properly as 102, so anything held back below is held back for its topic and not for
    // its password.
    RawPublisher raw(Broker().Port(), "102", "sig-102");
    const auto kind = std::vector<std::pair<std::string, std::string>>{{"kind", "text"}};
    // This and the next four go to topics that 102 may not write to: the group topics of 103 and
    // of the receiver, the group's system topic, 101's inbox in 103's name and 101's control
    // topic. The control message is covered by the checks on `kicked` and on the receiver's state.
    raw.Publish(MessagingTopics::GroupUser(App, Group, "103"), "as 103", kind);
    raw.Publish(MessagingTopics::GroupUser(App, Group, "101"), "as the receiver", kind);
    raw.Publish(MessagingTopics::GroupSystem(App, Group), "{\"command\":\"/song/update\"}", {});
    raw.Publish(MessagingTopics::Inbox(App, "101", "103"), "one-to-one as 103", kind);
    raw.Publish(MessagingTopics::Control(App, "101"), "forged marker", {});
    // The regular client has to learn of the refusal as well, as a status on its future.
    const auto report = Wait(impostor->SendSystemReport(Group, "{\"command\":\"/room/force/leave\"}"));
    EXPECT_EQ(report.status, MessagingStatus::NotAuthorised) << report.description;
    // Sent last to give the wait an end: once it is in, a forged message that had got through
    // should be in the inbox too, and the comparison would show it.
    raw.Publish(MessagingTopics::GroupUser(App, Group, "102"), "honest", kind);

    ASSERT_TRUE(PollUntil([&] { return !inbox->messages.empty(); }));
    EXPECT_EQ(Payloads(*inbox), std::vector<std::string>{"102:honest"});
    EXPECT_TRUE(inbox->reports.empty());
    EXPECT_EQ(inbox->kicked, 0);
    EXPECT_EQ(receiver->State(), ConnectionState::Connected);
}

TEST_P(MessagingContractTest, SystemReportsComeFromTheServiceAccount) {
    auto first = std::make_shared<Inbox>();
    auto second = std::make_shared<Inbox>();
    auto service = std::make_shared<Inbox>();
    auto a = Member("101", first);
    auto b = Member("102", second);
    auto backEnd = Member("service", service);

    EXPECT_EQ(Wait(a->SendSystemReport(Group, "forged")).status, MessagingStatus::NotAuthorised);
    // The client treats the data as plain text: it must arrive exactly as sent, with nothing
    // parsed or rewritten.
    const std::string data = R"({"command":"/song/update","recv_id":0,"data":null})";
    EXPECT_TRUE(Wait(backEnd->SendSystemReport(Group, data)).Ok());
    ASSERT_TRUE(PollUntil([&] { return first->reports.size() == 1 && second->reports.size() == 1; }));
    EXPECT_EQ(first->reports[0].groupId, Group);
    EXPECT_EQ(first->reports[0].data, data);
    EXPECT_EQ(second->reports[0].data, data);
    EXPECT_TRUE(first->messages.empty());
    // The service account is in the group too, but like any sender it does not hear itself.
    EXPECT_TRUE(service->reports.empty());
}

TEST_P(MessagingContractTest, ASecondLoginOfTheSameUserKicksTheFirst) {
    auto older = std::make_shared<Inbox>();
    auto newer = std::make_shared<Inbox>();
    auto first = Member("101", older);
    auto second = Member("101", newer);

    // The kick reaches the older client some time after the second login has finished, so it has
    // to be waited for.
    ASSERT_TRUE(PollUntil([&] { return older->kicked == 1; }));
    EXPECT_EQ(first->State(), ConnectionState::Disconnected);
    // The last state must be Disconnected and not Reconnecting: a kick is final, while a lost link
    // is retried.
    EXPECT_EQ(older->states.back(), ConnectionState::Disconnected);
    EXPECT_EQ(Wait(first->SendText(Group, "still here?")).status, MessagingStatus::NotLoggedIn);

    // The newer session stays and still hears the group; the older one never comes back.
    auto other = Member("102", std::make_shared<Inbox>());
    EXPECT_TRUE(Wait(other->SendText(Group, "welcome back")).Ok());
    ASSERT_TRUE(PollUntil([&] { return newer->messages.size() == 1; }));
    // If the kicked client logged in again by itself, the two sessions would push each other out
    // in turn. Checking after a full message exchange gives such a comeback time to show.
    EXPECT_EQ(newer->kicked, 0);
    EXPECT_EQ(second->State(), ConnectionState::Connected);
    EXPECT_TRUE(older->messages.empty());
    EXPECT_EQ(first->State(), ConnectionState::Disconnected);
}

TEST_F(MessagingClientTest, GarbageAndOversizedMessagesAreDroppedAndTheNextIsHandled) {
    auto inbox = std::make_shared<Inbox>();
    auto receiver = Member("101", inbox);
    RawPublisher raw(Broker().Port(), "102", "sig-102");
    // The log may already hold warnings, so only those past this count belong to the test.
    const auto warningsBefore = LoggedSince(LogLevel::Warning).size();

    using Properties = std::vector<std::pair<std::string, std::string>>;
    // Five messages that must be dropped, each for its own reason: one byte over the limit, no
    // kind, an unknown kind, text that is not UTF-8 (C3 opens a two-byte character, but 28 cannot
    // continue it) and a sequence that is not wholly a number.
    raw.Publish(MessagingTopics::GroupUser(App, Group, "102"), std::string(1025, 'x'), {{"kind", "custom"}});
    raw.Publish(MessagingTopics::GroupUser(App, Group, "102"), "no kind", Properties{});
    raw.Publish(MessagingTopics::GroupUser(App, Group, "102"), "odd kind", {{"kind", "picture"}});
    raw.Publish(MessagingTopics::GroupUser(App, Group, "102"), "\xC3\x28 broken", {{"kind", "text"}});
    raw.Publish(MessagingTopics::GroupUser(App, Group, "102"), "bad number", {{"kind", "text"}, {"seq", "7x"}});
    // Exactly at the limit, which is still allowed. It has no "seq" either, so that property may
    // be left out.
    raw.Publish(MessagingTopics::GroupUser(App, Group, "102"), std::string(1024, 'y'), {{"kind", "custom"}});
    raw.Publish(MessagingTopics::GroupUser(App, Group, "102"), "fine", {{"kind", "text"}, {"seq", "9"}});

    ASSERT_TRUE(PollUntil([&] { return inbox->messages.size() == 2; }));
    EXPECT_EQ(inbox->messages[0].payload, std::string(1024, 'y'));
    EXPECT_EQ(inbox->messages[1].payload, "fine");
    EXPECT_EQ(inbox->messages[1].sequence, 9u);
    const auto warnings = LoggedSince(LogLevel::Warning);
    // One warning for each dropped message. This has to be an ASSERT, since the next line indexes
    // into the new warnings.
    ASSERT_EQ(warnings.size() - warningsBefore, 5u);
    EXPECT_NE(warnings[warningsBefore].find("over the limit of 1024"), std::string::npos) << warnings[warningsBefore];

    // Our own client refuses to send what others would drop.
    EXPECT_EQ(Wait(receiver->SendCustom(Group, std::string(1025, 'z'))).status, MessagingStatus::TooLarge);
    // The byte FF never occurs in UTF-8, so this one-byte text fails on its content, not its size.
    EXPECT_EQ(Wait(receiver->SendText(Group, "\xFF")).status, MessagingStatus::InvalidArgument);
}

TEST_F(MessagingClientTest, AfterABrokerRestartMembersReconnectAndRejoinWithinFiveSeconds) {
    auto heard = std::make_shared<Inbox>();
    auto speaker = Member("101", std::make_shared<Inbox>());
    auto listener = Member("102", heard);

    Broker().Restart();
    // Taken after Restart returns, so the broker's own restart time does not count against the
    // five seconds.
    const auto restarted = std::chrono::steady_clock::now();
    ASSERT_TRUE(BothBackAfterOneDrop(*speaker, *listener, *heard, 5));
    // No test code joins the group again, so the listener hears this only if its client rejoined
    // by itself.
    EXPECT_TRUE(Wait(speaker->SendText(Group, "still singing")).Ok());
    ASSERT_TRUE(PollUntil([&] { return heard->messages.size() == 1; }, 5));
    EXPECT_LT(std::chrono::steady_clock::now() - restarted, std::chrono::seconds(5));
    EXPECT_EQ(heard->kicked, 0);

    // Without a broker a send waits for the link, and logging out ends both at once.
    Broker().Stop();
    // Waits until the speaker has noticed the loss, so that the next send is certain to start
    // without a link.
    ASSERT_TRUE(PollUntil([&] { return speaker->State() == ConnectionState::Reconnecting; }, 5));
    const auto waiting = speaker->SendText(Group, "anyone?");
    EXPECT_TRUE(Wait(speaker->Logout()).Ok());
    EXPECT_EQ(speaker->State(), ConnectionState::Disconnected);
    // Logging out must settle the held send as Cancelled; otherwise its future would stay open.
    EXPECT_EQ(Wait(waiting).status, MessagingStatus::Cancelled);
}

TEST_F(MessagingClientTest, ABrokerThatDiesIsStartedAgainOnItsPortAndMembersHearEachOtherAgain) {
    auto heard = std::make_shared<Inbox>();
    auto speaker = Member("101", std::make_shared<Inbox>());
    auto listener = Member("102", heard);
    const auto port = Broker().Port();
    const auto first = Broker().Pid();

    // SIGKILL cannot be caught, so the broker gets no chance to close its connections in an
    // orderly way.
    ASSERT_EQ(::kill(first, SIGKILL), 0);
    // The test never calls Start here; BrokerProcess has to notice the death and revive the broker
    // itself.
    ASSERT_TRUE(PollUntil([&] { return Broker().Revivals() == 1 && Broker().IsRunning(); }, 5));
    EXPECT_NE(Broker().Pid(), first);
    // The clients keep the address from Initialise, so on another port they would not find the new
    // process.
    EXPECT_EQ(Broker().Port(), port);
    // The same logins and rights: the speaker is heard as soon as both are back.
    ASSERT_TRUE(BothBackAfterOneDrop(*speaker, *listener, *heard, 10));
    EXPECT_TRUE(Wait(speaker->SendText(Group, "after the fall")).Ok());
    ASSERT_TRUE(PollUntil([&] { return heard->messages.size() == 1; }, 10));
    EXPECT_EQ(Payloads(*heard), std::vector<std::string>{"101:after the fall"});
    EXPECT_EQ(heard->kicked, 0);
}

// For what needs the hub's SetOnline, which cuts the link without stopping any broker.
class FakeMessagingTest : public MessagingFixture, public ::testing::Test {
protected:
    FakeMessagingTest() : MessagingFixture(false) {}
};

TEST_F(FakeMessagingTest, ABrokenLinkHoldsSendsUntilItIsBack) {
    auto heard = std::make_shared<Inbox>();
    auto speakerInbox = std::make_shared<Inbox>();
    auto speaker = Member("101", speakerInbox);
    auto listener = Member("102", heard);

    _hub.SetOnline(false);
    const auto held = speaker->SendText(Group, "while away");
    ASSERT_TRUE(PollUntil([&] { return speaker->State() == ConnectionState::Reconnecting; }));
    // Neither failed nor finished: the send stays open while the link is down and completes below
    // without being sent again by the test.
    EXPECT_FALSE(held.IsReady());
    _hub.SetOnline(true);
    EXPECT_TRUE(Wait(held).Ok());
    ASSERT_TRUE(PollUntil([&] { return heard->messages.size() == 1; }));
    EXPECT_EQ(heard->messages[0].payload, "while away");
    // Connecting appears only for the login; a lost link goes to Reconnecting and from there
    // straight back to Connected.
    EXPECT_EQ(speakerInbox->states,
              (std::vector<ConnectionState>{ConnectionState::Connecting, ConnectionState::Connected,
                                            ConnectionState::Reconnecting, ConnectionState::Connected}));
}

// Runs each contract test twice and ends its name in "Broker" or "Fake", so a failure shows which
// side broke the rule.
INSTANTIATE_TEST_SUITE_P(RealAndFake, MessagingContractTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Broker" : "Fake"; });

}  // namespace
}  // namespace Ulvane::Platform
