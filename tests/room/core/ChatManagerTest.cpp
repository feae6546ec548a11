/*
 * Plays several members of one room in a single process and checks that their chat managers keep
 * eight seats in step through invitations, applications, removals, departures and whole seat
 * lists. Each device has its own managers and an outbox that catches the commands it sends; the
 * test passes these on to the other devices, drops them, or injects its own. The signed-in
 * account, the clock and the toasts are shared, so the account has to be switched to a device
 * before it acts or receives. What a device's seat bar, channel and scene are told goes into one
 * list, which makes the order across the three testable.
 */
#include "room/core/ChatManager.h"
#include "room/core/ManagersFixture.h"
#include "room/core/OutboxClient.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"

#include "foundation/BuildConfigManager.h"
#include "foundation/BusinessException.h"
#include "foundation/NetworkManager.h"
#include "platform/base/MainScheduler.h"
#include "room/api/ChooseSongRequest.h"
#include "support/LoopbackServer.h"
#include "support/Polling.h"
#include "ui/ToastDelegate.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace Ulvane::Testing {
namespace {

// Both overloads end in one list, errors by their message, so a test can compare texts whichever
// way a toast was raised.
class Toasts final : public ToastDelegate {
public:
    void ShowToast(const std::string& text, double) override { shown.push_back(text); }
    void ShowToast(const std::exception_ptr& error, double) override { shown.push_back(MessageOf(error)); }
    std::vector<std::string> shown;
};

// Notes, into the device's one event list, what the seat bar, the channel and the scene hear.
class Events final : public ChatManagerCallback, public IRoomChannel {
public:
    // The log belongs to the device's scene; this object only refers to it and must not be used
    // after the scene is gone.
    explicit Events(std::vector<std::string>& log) : _log(log) {}
    void OnChatStateChanged(ChatManager&, const ChatSeat& seat, int index) override {
        // The state is written as its number: in the expected logs 0 is a free seat, 1 Inviting, 2
        // Stopping and 3 a seat with a user. "bar 2 1" therefore means that seat 2 was offered to
        // someone.
        _log.push_back("bar " + std::to_string(index) + " " + std::to_string(static_cast<int>(seat.State)));
    }
    void OnReceiveInviteAsk(ChatManager&, int seatIndex, InviteAnswer answer) override {
        _log.push_back("asked " + std::to_string(seatIndex));
        // The callback is kept instead of called, so the test decides when and how the user
        // answers. The same goes for requestAnswer below.
        inviteAnswer = std::move(answer);
    }
    void OnReceiveRequestAsk(ChatManager&, int seatIndex, int senderId, const std::string& name, const std::string&,
                             RequestAnswer answer) override {
        _log.push_back("applies " + std::to_string(seatIndex) + " " + std::to_string(senderId) + " " + name);
        requestAnswer = std::move(answer);
    }
    void SwitchRole(int role, bool recordEnable) override {
        // The flag prints as 0 or 1: taking a seat shows as "role 1 1" and giving it up as "role 2
        // 0".
        _log.push_back("role " + std::to_string(role) + " " + std::to_string(recordEnable));
    }
    InviteAnswer inviteAnswer;
    RequestAnswer requestAnswer;

private:
    std::vector<std::string>& _log;
};

// One member's side of the room. The order of the members matters: log refers to the scene's list
// and events to log, so scene comes first, and the managers are destroyed in reverse, chat before
// the songs, room and im it was built from. lifetime comes last and so ends first, before the
// managers go. `number` is the sample account, `id` the account id the sandbox gave it.
struct Device {
    int number = 0;
    int id = 0;
    std::vector<std::string> outbox;
    std::shared_ptr<FakeRoomScene> scene = std::make_shared<FakeRoomScene>();
    std::vector<std::string>& log = scene->calls;  // scene, seat bar and channel, in order
    std::shared_ptr<Events> events = std::make_shared<Events>(log);
    std::unique_ptr<ImManager> im;
    std::unique_ptr<RoomInfoManager> room;
    std::unique_ptr<SongManager> songs;
    std::unique_ptr<ChatManager> chat;
    Lifetime lifetime;

    const ChatSeat& Seat(int index) const { return *chat->GetSeat(index); }
    // Gives 0 for a free seat, which is also how a seat list marks one.
    int SeatedId(int index) const {
        const auto& user = Seat(index).ChattingUser;
        return user ? user->Id : 0;
    }
    // Empties the list in place, as the scene and Events go on writing to the same vector. Each
    // call therefore returns only what happened since the one before.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
};

class NoChannel final : public ISongChannel {
public:
    void EnableInEarMonitoring(bool, int) override {}
    int SetAudioEffectPreset(int) override { return 0; }
};

// Devices of one room in one process: each is its account's managers, and the test passes their
// commands on as the group would, signed in as the receiver while it handles them.
class ChatManagerTest : public ManagersFixture {
protected:
    static constexpr int Owner = 1;

    // The owner has to be added first: Add() stores the owner's account id, and the rooms of the
    // devices added after it are built with that id.
    void SetUp() override {
        ManagersFixture::SetUp();
        ToastDelegate::Install(toasts);
        owner = &Add(Owner);
        guest = &Add(2);
        other = &Add(4);
    }
    void TearDown() override {
        ToastDelegate::Install({});
        ManagersFixture::TearDown();
    }

    Device& Add(int number, int roomType = 1) {
        // Devices are held by pointer so that their addresses stay put while the vector grows;
        // owner, guest, other, the outbox clients and the vip handler all refer to them.
        auto& device = *devices.emplace_back(std::make_unique<Device>());
        device.number = number;
        // Signing in comes before the managers are built, so accountId already belongs to this
        // device and the managers start out under its account.
        As(device);
        device.id = accountId;
        if (number == Owner) {
            ownerId = device.id;
        }
        device.im = std::make_unique<ImManager>(ImSettings{}, std::make_unique<OutboxClient>(device.outbox));
        device.im->CommandManager().SetGroupId(Group);
        device.room = std::make_unique<RoomInfoManager>(*device.im, device.scene,
                                                        GetRoomInfoResult{.id = RoomId,
                                                                          .scene = "Default",
                                                                          .owner_id = ownerId,
                                                                          .room_type = roomType,
                                                                          .owner_online = true,
                                                                          .cp_info_id = 77,
                                                                          .cp_info_icon = "cp.png",
                                                                          .cp_info_sex = "女",
                                                                          .cp_grade = 3},
                                                        RoomInfo{.scenes = {SceneInfo{.name = "Default"}}});
        // Each manager takes references to the ones before it, so they can only be built in the
        // order im, room, songs, chat.
        device.songs = std::make_unique<SongManager>(*device.room, songChannel, *device.im, device.scene, nullptr);
        device.chat =
            std::make_unique<ChatManager>(*device.room, *device.songs, *device.events, *device.im, device.scene);
        device.chat->SetCallback(device.events);
        device.scene->VipGuestAct.Set(device.lifetime,
                                      [&device](int state) { device.log.push_back("vip " + std::to_string(state)); });
        return device;
    }

    // Signs in as the device's account, unless it is signed in already.
    Device& As(Device& device) {
        // Signing in posts a login and reloads the network services, so it is skipped when the
        // account is current. signedIn starts at -1, which matches no account and makes the first
        // call sign in.
        if (signedIn != device.number) {
            SignIn(device.number);
            signedIn = device.number;
        }
        return device;
    }

    // Hands every command sent so far to every other device, until none is left; the commands
    // in the order sent, as "sender command recv data".
    std::vector<std::string> Deliver() {
        // Takes at most one command from each device per pass. Receiving one may put new commands
        // into an outbox, so passes repeat until one finds every outbox empty; a single call thus
        // plays a whole exchange, such as answer, start and broadcast.
        std::vector<std::string> passed;
        bool any = true;
        while (any) {
            any = false;
            for (auto& from : devices) {
                if (from->outbox.empty()) {
                    continue;
                }
                any = true;
                // The command is copied and removed before it is handed on, because the receivers
                // may add to the outboxes while they handle it.
                const auto payload = from->outbox.front();
                from->outbox.erase(from->outbox.begin());
                const auto json = nlohmann::json::parse(payload);
                passed.push_back(std::to_string(from->number) + " " + json["command"].get<std::string>() + " " +
                                 NumberOf(json["recv_id"]) + " " + json["data"].dump());
                for (auto& to : devices) {
                    // The sender does not get its own command back, so what its own log shows
                    // comes from its manager acting directly.
                    if (to != from) {
                        Receive(*to, *from, payload);
                    }
                }
            }
        }
        return passed;
    }

    void Receive(Device& to, const Device& from, const std::string& payload) {
        // The receiver is signed in first, since handling a command can depend on whose account is
        // current. The sender's name is made from its number, which is where "name 2" in an
        // expected log comes from.
        As(to).im->CommandManager().ProcessMessage(
            {.conversationId = Group,
             .senderId = std::to_string(from.id),
             .sender = {.name = "name " + std::to_string(from.number), .icon = "icon " + std::to_string(from.number)},
             .kind = Platform::MessageKind::Custom,
             .payload = payload});
    }

    // A command that `from` sends outside its manager.
    void Inject(Device& to, const Device& from, const std::string& command, int recvId, const std::string& data) {
        // Goes straight to one device and past the outboxes, so it never appears in the result of
        // Deliver(); only the replies it causes do. `data` is pasted in as it stands and must be
        // JSON text.
        Receive(to, from,
                R"({"command":")" + command + R"(","send_id":)" + std::to_string(from.id) + R"(,"recv_id":)" +
                    std::to_string(recvId) + R"(,"data":)" + data + "}");
    }

    // Moves the clock to `at` seconds and runs what fell due.
    void At(double at) {
        // Advance takes a step while the tests name points in time, so At(60.0) after At(59.9)
        // moves the clock by 0.1. Times within a test must not go backwards.
        clock.Advance(at - clock.Now());
        Platform::MainScheduler::Instance().RunPending();
    }

    // dump() would put quotes round a string, so a recv_id sent as text instead of a number would
    // show up in the comparison.
    static std::string NumberOf(const nlohmann::json& value) { return value.dump(); }

    // A seat list of `count` entries naming `ids` on the first seats.
    static std::string SeatList(std::vector<int> ids, std::size_t count = 8) {
        // Seats beyond `ids` get id 0 and count as free. A `count` other than 8 makes a list of
        // the wrong length.
        auto list = nlohmann::json::array();
        for (std::size_t place = 0; place < count; ++place) {
            const int id = place < ids.size() ? ids[place] : 0;
            list.push_back({{"Id", id},
                            {"Name", "n" + std::to_string(id)},
                            {"Icon", ""},
                            {"follow_state", 0},
                            {"microphone_state", 1}});
        }
        return nlohmann::json{{"userlist", list}}.dump();
    }

    int ownerId = 0;
    int signedIn = -1;
    // Declared before devices, so it outlives the song managers that hold a reference to it.
    NoChannel songChannel;
    std::vector<std::unique_ptr<Device>> devices;
    Device* owner = nullptr;
    Device* guest = nullptr;
    Device* other = nullptr;
    std::shared_ptr<Toasts> toasts = std::make_shared<Toasts>();
};

std::string Id(int id) {
    return std::to_string(id);
}

TEST_F(ChatManagerTest, AnAcceptedInvitationSeatsTheGuestOnEveryDevice) {
    As(*owner).chat->Invite(guest->id, 2);
    EXPECT_EQ(owner->Seat(2).State, ChatState::Inviting);
    // The invitation reaches both other devices, but only the one named by recv_id asks its user.
    EXPECT_EQ(Deliver(), (std::vector<std::string>{"1 /chat/invite/ask " + Id(guest->id) + R"( {"seatIndex":2})"}));
    EXPECT_EQ(guest->TakeLog(), (std::vector<std::string>{"asked 2"}));

    As(*guest).events->inviteAnswer(true, Character3DData{.sex = "男"}, 0);
    const auto passed = Deliver();
    // Three commands make up the exchange: the guest's answer, the owner's start addressed to the
    // guest, and the guest's own broadcast to recv_id 0, from which the third device learns of the
    // seat.
    ASSERT_EQ(passed.size(), 3U);
    // Keys sorted: the test's reading of the wire.
    EXPECT_EQ(passed[0],
              "2 /chat/invite/answer " + Id(ownerId) +
                  R"( {"agree":true,"avatar_frame_name":null,"character":{"accessories":"","beard":"",)"
                  R"("eyebrow":"","face":"","hair":"","sex":"男","suit":""},"cp_grade":3,"cp_icon":"cp.png",)"
                  R"("cp_id":77,"cp_sex":"女","microphone_state":1})");
    EXPECT_EQ(passed[1].substr(0, passed[1].find('{')), "1 /chat/start " + Id(guest->id) + " ");
    EXPECT_EQ(passed[2].substr(0, passed[2].find('{')), "2 /chat/state/start 0 ");

    // The owner's bar redraws twice: the seat taken from the answer, then from the guest's start.
    EXPECT_EQ(owner->TakeLog(), (std::vector<std::string>{"bar 2 1", "bar 2 3", "OnUserSeatChanged 3", "bar 2 3"}));
    // The scene numbers seats one higher than the bar, so seat 2 is reported as 3. On the guest's
    // device the scene hears of the seat before the bar does, and the switch to broadcasting comes
    // last.
    EXPECT_EQ(guest->TakeLog(), (std::vector<std::string>{"vip 1", "OnUserSeatChanged 3", "bar 2 3", "role 1 1"}));
    EXPECT_EQ(other->TakeLog(), (std::vector<std::string>{"OnUserSeatChanged 3", "bar 2 3"}));
    for (const auto* device : {owner, guest, other}) {
        const auto& user = device->Seat(2).ChattingUser;
        ASSERT_TRUE(user) << device->number;
        EXPECT_EQ(user->Id, guest->id);
        EXPECT_EQ(user->cp_info->id, 77);
        EXPECT_EQ(user->cp_info->character->sex, "女");
        EXPECT_EQ(device->Seat(2).Miconphone, MiconphoneState::Open);
        // Compares addresses: the scene must hold the manager's own seat object, not a copy that
        // could go stale.
        EXPECT_EQ(device->scene->UserSeats().at(3).get(), &device->Seat(2));
    }
    EXPECT_TRUE(As(*guest).chat->IsChattingUser());
}

TEST_F(ChatManagerTest, OwnerRefusalsAndAnswersWithoutAnInvitation) {
    As(*owner).chat->Invite(guest->id, 0);
    for (const auto& [index, text] : std::vector<std::pair<int, std::string>>{{0, "已经邀请过了"}}) {
        // A refusal is thrown to the caller and not shown as a toast, so its text has to be read
        // from the exception.
        try {
            owner->chat->Invite(other->id, index);
            ADD_FAILURE() << "no refusal";
        } catch (const BusinessException& refusal) {
            EXPECT_EQ(refusal.Message(), text);
        }
    }
    owner->chat->Invite(other->id, 8);  // no such seat: nothing
    // A free seat cannot be stopped and raises an error, unlike the seat number out of range
    // above, which is passed over in silence.
    EXPECT_THROW(owner->chat->ForceStop(1), BusinessException);
    // Clears the first invitation out of the owner's outbox, so that the guest has really received
    // it.
    Deliver();
    try {
        As(*guest).chat->Invite(other->id, 1);
        ADD_FAILURE() << "no refusal";
    } catch (const BusinessException& refusal) {
        EXPECT_EQ(refusal.Message(), "只有房主可以邀请");
    }
    try {
        guest->chat->ForceStop(1);
        ADD_FAILURE() << "no refusal";
    } catch (const BusinessException& refusal) {
        EXPECT_EQ(refusal.Message(), "只有房主可以操作");
    }
    // An invitation from a member who is not the owner is not put to the user.
    Inject(*other, *guest, "/chat/invite/ask", other->id, R"({"seatIndex":3})");
    // The empty log shows that the user was never asked.
    EXPECT_EQ(other->TakeLog(), std::vector<std::string>{});

    // The owner has an open invitation, but to the guest. The answer is matched by its sender,
    // finds no seat, and is reported with position -1; the guest's invitation stays open.
    Inject(*owner, *other, "/chat/invite/answer", ownerId, R"({"agree":true})");
    EXPECT_EQ(toasts->shown, (std::vector<std::string>{"没找到座位信息 位置:-1"}));
    EXPECT_EQ(owner->Seat(0).State, ChatState::Inviting);
}

TEST_F(ChatManagerTest, AnInvitationLapsesAtSixtySecondsAndAnEarlierTimerSparesALaterInvitation) {
    As(*owner).chat->Invite(guest->id, 1);
    // The invitation was made at second 0, so the two checks bracket the limit: still open at
    // 59.9, gone at 60.
    At(59.9);
    EXPECT_EQ(owner->Seat(1).State, ChatState::Inviting);
    At(60.0);
    EXPECT_EQ(owner->Seat(1).State, ChatState::None);
    EXPECT_EQ(owner->TakeLog(), (std::vector<std::string>{"bar 1 1", "bar 1 0"}));

    // Refused at 70 s, invited again at 80 s: the first timer, due at 120 s, leaves the second.
    owner->chat->Invite(guest->id, 1);
    At(70);
    // The refusal frees the seat at once, but the timer started with that invitation at 60 is
    // still due at 120.
    Inject(*owner, *guest, "/chat/invite/answer", ownerId, R"({"agree":false})");
    EXPECT_EQ(As(*owner).Seat(1).State, ChatState::None);
    At(80);
    owner->chat->Invite(other->id, 1);
    At(120);
    // At 120 the first timer fires while the seat is Inviting again, this time for someone else. A
    // timer that looked only at the state would cancel the wrong invitation.
    EXPECT_EQ(owner->Seat(1).State, ChatState::Inviting);
    EXPECT_EQ(owner->Seat(1).InvitingUserId, other->id);
    // The second invitation was made at 80 and gets its own full 60 seconds.
    At(140);
    EXPECT_EQ(owner->Seat(1).State, ChatState::None);
    EXPECT_EQ(owner->TakeLog(), (std::vector<std::string>{"bar 1 1", "bar 1 0", "bar 1 1", "bar 1 0"}));

    // An answer after the time-out finds nothing.
    Inject(*owner, *other, "/chat/invite/answer", ownerId, R"({"agree":true})");
    EXPECT_EQ(toasts->shown, (std::vector<std::string>{"没找到座位信息 位置:-1"}));
}

TEST_F(ChatManagerTest, AnApprovedApplicationSeatsTheApplicantAndAnOfferedSeatIsRefused) {
    // Seat 5 is offered to another member first, so the guest's application for it below meets a
    // seat that is already taken up.
    As(*owner).chat->Invite(other->id, 5);
    Deliver();
    // The application is injected and not sent by the guest's manager, so the marks it would have
    // left are set by hand.
    As(*guest).chat->inRequest = true;
    guest->chat->lastChatRequestTime = 1234;
    Inject(*owner, *guest, "/chat/request/ask", ownerId, R"({"seatIndex":5})");
    // The refusal goes out although requestAnswer was never called: the owner's manager decides
    // this case without asking the user.
    EXPECT_EQ(Deliver(), (std::vector<std::string>{"1 /chat/request/answer " + Id(guest->id) +
                                                   R"( {"agree":false,"seatIndex":5})"}));
    EXPECT_FALSE(As(*guest).chat->inRequest);
    EXPECT_EQ(guest->chat->lastChatRequestTime, 1234) << "a refusal keeps the time of the application";

    owner->TakeLog();
    guest->chat->inRequest = true;
    Inject(*owner, *guest, "/chat/request/ask", ownerId, R"({"seatIndex":4,"microphone_state":0})");
    Inject(*other, *guest, "/chat/request/ask", ownerId, R"({"seatIndex":4})");  // not the owner: ignored
    // The application for the free seat 4 is put to the owner and waits; nothing is sent until
    // requestAnswer is called.
    EXPECT_EQ(owner->TakeLog(), (std::vector<std::string>{"applies 4 " + Id(guest->id) + " name 2"}));
    As(*owner).events->requestAnswer(true);
    const auto passed = Deliver();
    ASSERT_EQ(passed.size(), 3U);
    EXPECT_EQ(passed[0], "1 /chat/request/answer " + Id(guest->id) + R"( {"agree":true,"seatIndex":4})");
    EXPECT_EQ(passed[1], "1 /chat/start " + Id(guest->id) +
                             R"( {"avatar_frame_name":null,"character":null,"cp_grade":null,"cp_icon":null,)"
                             R"("cp_id":null,"cp_sex":null,"index":4,"microphone_state":0})");
    // What the application left out travels as null in the owner's start, while the guest's
    // broadcast has empty strings and 0 in those places, except for character. The microphone
    // state 0 passes through both unchanged and ends as Close on each device.
    EXPECT_EQ(passed[2], R"(2 /chat/state/start 0 {"avatar_frame_name":"","character":null,"cp_grade":0,)"
                         R"("cp_icon":"","cp_id":0,"cp_sex":"","index":4,"microphone_state":0})");
    EXPECT_EQ(guest->TakeLog(), (std::vector<std::string>{"OnUserSeatChanged 5", "bar 4 3", "role 1 1"}));
    EXPECT_FALSE(As(*guest).chat->inRequest);
    // Approval clears the time of the application as well, where the refusal above kept it.
    EXPECT_EQ(guest->chat->lastChatRequestTime, 0);
    for (const auto* device : {owner, guest, other}) {
        EXPECT_EQ(device->SeatedId(4), guest->id) << device->number;
        EXPECT_EQ(device->Seat(4).Miconphone, MiconphoneState::Close);
        EXPECT_FALSE(device->Seat(4).ChattingUser->cp_info);
    }
}

TEST_F(ChatManagerTest, ARemovedGuestWhoAnswersGetsNoSecondMessage) {
    // Seats the guest directly through the handler of a start, which skips the invitation; the
    // Deliver() below then tells the others.
    As(*guest).chat->OnReceiveChatStart(3, std::nullopt, 1, 0, "", "", 0, "");
    Deliver();
    owner->TakeLog();
    guest->TakeLog();
    As(*owner).chat->ForceStop(3);
    // The owner's seat is not free yet: Stopping means that the guest was asked to go and has five
    // seconds to do so.
    EXPECT_EQ(owner->Seat(3).State, ChatState::Stopping);
    EXPECT_EQ(Deliver(), (std::vector<std::string>{"1 /chat/stop " + Id(guest->id) + R"( {"index":3})",
                                                   R"(2 /chat/state/stop 0 {"index":3})"}));
    At(5);
    // The five seconds are over, but the guest's broadcast has already freed the seat, so no
    // /chat/force/stop follows.
    EXPECT_EQ(Deliver(), std::vector<std::string>{});
    // Here the bar hears first and the scene second, while on the guest's own device below it is
    // the other way round.
    EXPECT_EQ(owner->TakeLog(), (std::vector<std::string>{"bar 3 2", "bar 3 0", "OnUserSeatChanged 4"}));
    EXPECT_EQ(guest->TakeLog(), (std::vector<std::string>{"vip 0", "OnUserSeatChanged 4", "bar 3 0", "role 2 0"}));
    for (const auto* device : {owner, guest, other}) {
        EXPECT_EQ(device->Seat(3).State, ChatState::None) << device->number;
    }
}

TEST_F(ChatManagerTest, AGuestWhoDoesNotLeaveIsRemovedAfterFiveSecondsAndStopsBroadcasting) {
    As(*guest).chat->OnReceiveChatStart(3, std::nullopt, 1, 0, "", "", 0, "");
    Deliver();
    for (auto& device : devices) {
        device->TakeLog();
    }
    As(*owner).chat->ForceStop(3);
    // Both outboxes are emptied, so the owner's /chat/stop is lost and the guest stays seated
    // without knowing.
    guest->outbox.clear();
    owner->outbox.clear();  // the guest never hears it
    At(4.9);
    EXPECT_EQ(owner->Seat(3).State, ChatState::Stopping);
    At(5);
    // The owner's chair lets the avatar go as the bar does.
    EXPECT_EQ(owner->TakeLog(), (std::vector<std::string>{"bar 3 2", "bar 3 0", "OnUserSeatChanged 4"}));
    // When the time is up the owner frees the seat at home first and then sends the stronger
    // command. The guest obeys and broadcasts, as it would after a normal stop.
    EXPECT_EQ(Deliver(), (std::vector<std::string>{"1 /chat/force/stop " + Id(guest->id) + R"( {"index":3})",
                                                   R"(2 /chat/state/stop 0 {"index":3})"}));
    EXPECT_EQ(guest->TakeLog(), (std::vector<std::string>{"vip 0", "OnUserSeatChanged 4", "bar 3 0", "role 2 0"}));
    // This device is handed both commands, yet the seat change is reported once.
    EXPECT_EQ(other->TakeLog(), (std::vector<std::string>{"OnUserSeatChanged 4", "bar 3 0"}));
    for (const auto* device : {owner, guest, other}) {
        EXPECT_EQ(device->Seat(3).State, ChatState::None) << device->number;
    }

    // From anyone but the owner, or about a seat another user holds, it only frees that seat here.
    As(*other).chat->OnReceiveChatStart(1, std::nullopt, 1, 0, "", "", 0, "");
    Deliver();
    // Sent by the guest, who is not the owner, so the seat's holder keeps it.
    Inject(*other, *guest, "/chat/force/stop", other->id, R"({"index":1})");
    EXPECT_EQ(other->SeatedId(1), other->id);
    // This one does come from the owner, but names a seat that the receiving guest does not hold.
    // The seat is cleared in the guest's own view, and the empty Deliver() below shows that
    // nothing is broadcast about it.
    Inject(*guest, *owner, "/chat/force/stop", guest->id, R"({"index":1})");
    EXPECT_EQ(As(*guest).SeatedId(1), 0);
    EXPECT_EQ(Deliver(), std::vector<std::string>{});
}

TEST_F(ChatManagerTest, LeavingASeatThatAnotherHoldsLeavesItButStillEndsTheBroadcast) {
    As(*other).chat->OnReceiveChatStart(6, std::nullopt, 1, 0, "", "", 0, "");
    Deliver();
    guest->TakeLog();
    As(*guest).chat->Stop(6);
    EXPECT_EQ(guest->SeatedId(6), other->id);
    // Only the role changes: there is no scene or bar entry, because the seat's holder was not
    // touched.
    EXPECT_EQ(guest->TakeLog(), (std::vector<std::string>{"role 2 0"}));
    // The broadcast goes out all the same, so receivers have to compare the sender with the seat's
    // holder before they free it.
    EXPECT_EQ(Deliver(), (std::vector<std::string>{R"(2 /chat/state/stop 0 {"index":6})"}));
    EXPECT_EQ(owner->SeatedId(6), other->id) << "a state stop frees only the sender's own seat";

    // "/chat/stop" from a member who is not the owner is not obeyed.
    Inject(*other, *guest, "/chat/stop", other->id, R"({"index":6})");
    EXPECT_EQ(Deliver(), std::vector<std::string>{});
    EXPECT_EQ(other->SeatedId(6), other->id);
}

TEST_F(ChatManagerTest, APeersSeatListNeverSeatsTheOwnUser) {
    // The guest really sits on seat 1, while the list below puts the same user on seat 0 and
    // leaves seat 1 free.
    As(*guest).chat->OnReceiveChatStart(1, std::nullopt, 0, 0, "", "", 0, "");
    Deliver();
    guest->TakeLog();
    // The peer names the guest, microphone open, on seat 0, and a ninth entry no seat shows.
    auto list = nlohmann::json::parse(SeatList({guest->id, 0, 9001, 9002, 0, 0, 0, 0, 9009}, 9));
    // Entry 3, user 9002, names 9001 on the neighbouring seat 2 as its cp_info. This pair is what
    // gives the offsets 5 and -5 checked below.
    list["userlist"][3]["cp_info"] = {{"id", 9001}, {"name", ""}, {"icon", ""}};
    Inject(*guest, *other, "/chat/state/allstart", 0, list.dump());
    EXPECT_EQ(guest->Seat(0).State, ChatState::None);
    EXPECT_EQ(guest->SeatedId(1), 0) << "entries that name others apply as they stand";
    EXPECT_EQ(guest->SeatedId(2), 9001);
    const auto log = guest->TakeLog();
    // Two entries for each of seven seats, one from the scene and one from the bar, make 14. The
    // first is seat 1, which the scene counts as 2.
    EXPECT_EQ(log.size(), 14U) << "seats 1 to 7 reported, seat 0 not";
    EXPECT_EQ(log.front(), "OnUserSeatChanged 2");
    const auto& all = guest->chat->GetAllChatUser();
    // The ninth entry is dropped without spoiling the rest of the list.
    ASSERT_EQ(all.size(), 8U);
    EXPECT_EQ(all[2].offset_position, 5);
    EXPECT_EQ(all[3].offset_position, -5);

    // The same list on another device applies whole.
    Inject(*owner, *other, "/chat/state/allstart", 0, list.dump());
    // On this device the guest is just another user, so seat 0 is filled as the list says.
    EXPECT_EQ(As(*owner).SeatedId(0), guest->id);
    EXPECT_EQ(owner->Seat(0).Miconphone, MiconphoneState::Open);

    // A short list, or one with a null, changes nothing.
    const auto before = owner->chat->GetAllChatUser();
    auto withNull = nlohmann::json::parse(SeatList({}));
    withNull["userlist"][4] = nullptr;
    // Nine entries were accepted above, but seven are refused, and so are eight with a null among
    // them. The list is taken or left as a whole, never in part.
    for (const auto& bad : {SeatList({}, 7), withNull.dump()}) {
        Inject(*owner, *other, "/chat/state/allstart", 0, bad);
    }
    EXPECT_EQ(owner->chat->GetAllChatUser(), before);
    EXPECT_EQ(owner->SeatedId(0), guest->id);
}

TEST_F(ChatManagerTest, AnAnnouncedSeatListIsFetchedAppliedAndPassedOn) {
    As(*other);
    // Counted after signing in, so the difference below covers only what the announcement sets
    // off.
    std::size_t before = Bodies("karaoke/room/user/chatlist").size();
    other->im->CommandManager().ProcessSystemReport(
        {.groupId = Group, .data = R"({"command":"/room/chat/list/update","recv_id":0,"data":{}})"});
    // The fetch runs in the background. The list is passed on once it has arrived, so a filled
    // outbox tells that it is there.
    ASSERT_TRUE(PollUntil([&] { return !other->outbox.empty(); }, 15));
    // Exactly one request was made for the announcement.
    EXPECT_EQ(Bodies("karaoke/room/user/chatlist").size(), before + 1);
    EXPECT_EQ(other->SeatedId(0), 10003);
    EXPECT_EQ(other->SeatedId(1), 10005);
    EXPECT_EQ(other->SeatedId(3), 0);
    const auto passed = Deliver();
    ASSERT_EQ(passed.size(), 1U);
    // The first 26 characters cover the sender, the command, recv_id 0 and the opening brace, and
    // leave the list itself out.
    EXPECT_EQ(passed[0].substr(0, 26), "4 /chat/state/allstart 0 {");
    for (const auto* device : {owner, guest}) {
        // These two got no announcement and know the seats only from the command passed on.
        EXPECT_EQ(device->SeatedId(2), 10006) << device->number;
    }
}

TEST_F(ChatManagerTest, TheSingerAndTheChorusPartnerKeepBroadcastingWhenTheyLeaveASeat) {
    // The queue's head is the owner's song with the guest as chorus partner, as a back end on
    // loopback tells it.
    As(*owner);
    // An empty string means that the request succeeded; a failure would give its message.
    ASSERT_EQ(Ask<ChooseSongResponse>(ChooseSongRequest(RoomId, 1001)), "");
    httplib::Client client("127.0.0.1", sandbox->Port());
    const auto queue = client.Post("/karaoke/karaoke/song/list", R"({"room_id":101,"type":1})", "application/json");
    ASSERT_TRUE(queue);
    auto answer = nlohmann::json::parse(queue->body);
    answer["data"]["list"][0]["chrous_user"] = answer["data"]["list"][0]["user"];
    // The partner entry starts as a copy of the singer's and gets the guest's id, so it has every
    // member that a user entry needs.
    answer["data"]["list"][0]["chrous_user"]["id"] = guest->id;
    LoopbackServer songs;
    // The handler reads answer by reference. The server is declared after it and so is destroyed
    // first.
    songs.Post("/karaoke/karaoke/song/list", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(answer.dump(), "application/json");
    });
    for (auto* device : {owner, guest}) {
        As(*device);
        // SignIn() writes a fresh environment each time, so the song host can only be redirected
        // after As(). The two services are then reloaded to pick it up, while AccountManager is
        // left alone and the account stays signed in.
        host.environment->host.karaoke_host = songs.Url("/karaoke/");
        for (BaseComponent* service :
             std::initializer_list<BaseComponent*>{&BuildConfigManager::Instance(), &NetworkManager::Instance()}) {
            service->Unload();
            service->Setup();
        }
        device->songs->RefreshChoosenSongList(1);
        ASSERT_TRUE(PollUntil([&] { return device->songs->CurrentSong().has_value(); }, 15));
        // True for both the singer and the chorus partner; the rest of the loop depends on it.
        ASSERT_TRUE(device->songs->IsCurrentSing()) << device->number;
        // The sample number doubles as the seat, so the owner takes seat 1 and the guest seat 2.
        device->chat->OnReceiveChatStart(device->number, std::nullopt, 1, 0, "", "", 0, "");
        device->TakeLog();
        device->chat->Stop(device->number);
        EXPECT_EQ(device->SeatedId(device->number), 0);
        const auto log = device->TakeLog();
        EXPECT_EQ(log.front(), "vip 0");
        // The seat is given up as usual, but "role 2 0", which ends the broadcast for other users,
        // must be absent while the song is theirs.
        EXPECT_EQ(std::ranges::count(log, std::string("role 2 0")), 0) << device->number;
    }
}

}  // namespace
}  // namespace Ulvane::Testing
