// The guest seats of each room and the host seat. Eight guest seats, always listed whole; a
// seat whose user has left the room is free again. The sample seats hold users who are in
// their rooms from the start. A private room seats whoever is in it, six places.
#include "Seats.h"

#include "Follows.h"
#include "sandbox/Accounts.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Feature.h"
#include "sandbox/GroupCommand.h"
#include "sandbox/Refusal.h"
#include "sandbox/Rooms.h"
#include "sandbox/RouteTable.h"
#include "sandbox/Wire.h"
#include "sandbox/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Ulvane::Sandbox {
namespace {

// Keeps a row of guest seats for each room and a microphone state for each user in a room, and
// moves the host seat, which is stored in the Room as proxy_owner_id. Guest seats change through
// group commands in OnGroupCommand, while the routes read them. Readers go through SeatsOf, which
// first clears seats whose user is no longer in room.present, so presence has the last word over
// the table. FreeUser searches the raw row instead, as its caller has already removed the user.
// The private room's list skips the table and is made from room.present.
constexpr std::size_t privateSeats = 6;

}  // namespace

Seats::Seats(World& world) : _world(world) {
    // Fills the places from 0 in the order given: seat(101, {3, 5, 6}) puts account number 3 on
    // place 0, 5 on place 1 and 6 on place 2. The other five stay 0, which is free, because the
    // map creates a new row filled with zeros.
    const auto seat = [&](int room, std::initializer_list<int> numbers) {
        std::size_t place = 0;
        for (const auto number : numbers) {
            const auto id = Accounts::IdOfNumber(number);
            _seats[room][place++] = id;
            _microphones[{room, id}] = 1;
            _standIns.insert({room, id});
            // SeatsOf would clear these seats at the first reading if their users weren't present.
            // The rooms named below must exist before this constructor runs.
            world.rooms.Find(room)->present.insert(id);
        }
    };
    seat(101, {3, 5, 6});
    seat(102, {7, 8});
    seat(107, {3, 4});
}

void Seats::AddRoutes(RouteTable& routes) {
    routes.Get(Base::Karaoke, "karaoke/room/user/chatlist", Access::Open, [this](ApiCall& call) {
        // Clients take the list by seat and refuse a short one, so it has eight entries whatever
        // the count asked for.
        auto& room = call.FindRoom(call.QueryInt("room_id"));
        if (call.user != nullptr) {
            _standIns.erase({room.id, call.user->id});
        }
        const auto& seats = SeatsOf(room);
        auto list = nlohmann::json::array();
        // A free place gets an entry too, so an entry's position in the list equals the `index`
        // that seat commands carry.
        for (std::size_t place = 0; place < guestSeats; ++place) {
            list.push_back(Occupant(room, seats, place, call.user));
        }
        return nlohmann::json{{"list", list}};
    });
    routes.Post(Base::Karaoke, "karaoke/room/user/turnMicrophoneState", Access::Account, [this](ApiCall& call) {
        const auto& user = call.User();
        const auto& room = call.FindRoom(call.Int("room_id"));
        const auto state = call.Int("state");
        if (state != 0 && state != 1) {
            throw Refusal(400, "参数错误：state");
        }
        // No seat is needed, because the state is filed by user and not by place. Sitting down
        // later overwrites it with what the start command carries.
        if (!room.present.contains(user.id)) {
            throw Refusal(403, "你不在这个房间里");
        }
        _microphones[{room.id, user.id}] = state;
        return nlohmann::json::object();
    });
    routes.Post(Base::Karaoke, "karaoke/room/user/chat/status", Access::Account, [this](ApiCall& call) {
        const auto& user = call.User();
        auto& room = call.FindRoom(call.Int("room_id"));
        const auto& seats = SeatsOf(room);
        // This route only asks and reserves nothing; the start command takes the seat. The user's
        // own seat is looked for first, so that in a full row somebody already seated is told that
        // and not that there is no room.
        if (std::ranges::find(seats, user.id) != seats.end()) {
            return nlohmann::json{{"is_chat", false}, {"message", "你已经在麦上了"}};
        }
        if (std::ranges::find(seats, 0) == seats.end()) {
            return nlohmann::json{{"is_chat", false}, {"message", "麦位已满，请稍后再试"}};
        }
        return nlohmann::json{{"is_chat", true}, {"message", nullptr}};
    });
    // The sender leaves the host seat; the owner or an administrator may clear it too.
    routes.Post(Base::Karaoke, "karaoke/room/user/removeRoomUserChat", Access::Account, [](ApiCall& call) {
        const auto& user = call.User();
        auto& room = call.FindRoom(call.Int("room_id"));
        // 0 marks the empty host seat. It is tested before the rights, so an empty seat gives
        // everybody the same 404.
        if (room.proxy_owner_id == 0) {
            throw Refusal(404, "主持位上没有人");
        }
        if (room.proxy_owner_id != user.id && !ManagedBy(room, user)) {
            throw Refusal(403, "你不在主持位上");
        }
        room.proxy_owner_id = 0;
        call.world.pushes->Report(room.channel, "/room/owner/change", 0, OwnerChange(call.world.accounts, room));
        return nlohmann::json::object();
    });
    // An administrator or the family's vice leader takes the host seat while the owner is away.
    routes.Post(Base::Karaoke, "karaoke/room/owner/replace", Access::Account, [](ApiCall& call) {
        const auto& user = call.User();
        auto& room = call.FindRoom(call.Int("room_id"));
        // family_id 0 means a room without a family. Only an administrator can step in there,
        // whatever the vice leader field holds.
        if (!user.administrator && (room.family_id == 0 || room.family_vice_leader_id != user.id)) {
            throw Refusal(403, "你没有接班的权限");
        }
        if (room.present.contains(room.owner_id)) {
            throw Refusal(409, "房主在线，无需接班");
        }
        // Nobody is asked to make way: a holder already on the host seat is simply replaced.
        room.proxy_owner_id = user.id;
        call.world.pushes->Report(room.channel, "/room/owner/change", 0, OwnerChange(call.world.accounts, room));
        return nlohmann::json::object();
    });
    routes.Post(Base::Karaoke, "karaoke/room/user/character/list", Access::Open, [this](ApiCall& call) {
        const auto& room = call.FindRoom(call.Int("room_id"));
        if (room.room_type != 3) {
            throw Refusal(400, "这不是包厢");
        }
        auto users = nlohmann::json::array();
        // Places are numbered from 1 in the order room.present yields its users, and those beyond
        // the sixth are left out. With two present, places 1 and 2 are taken and the loop below
        // adds 3 to 6 with user_id 0.
        for (const auto id : room.present) {
            if (users.size() < privateSeats) {
                users.push_back(SeatUser(room, static_cast<int>(users.size()) + 1, *_world.accounts.ById(id)));
            }
        }
        while (users.size() < privateSeats) {
            users.push_back({{"id", users.size() + 1}, {"user_id", 0}});
        }
        return nlohmann::json{{"users", users}};
    });
}

void Seats::OnGroupCommand(const GroupCommand& command) {
    const auto& room = command.room;
    // A missing index or one that isn't an integer becomes -1, which the range test below drops,
    // so a malformed command ends quietly and not in an exception.
    const auto index = command.data.contains("index") && command.data["index"].is_number_integer()
                           ? command.data["index"].get<int>()
                           : -1;
    if (index < 0 || index >= static_cast<int>(guestSeats) || !room.present.contains(command.sender)) {
        return;
    }
    // `seat` refers into the stored row, so assigning to it changes the table itself. Fetching the
    // row through SeatsOf also means that no command below meets a user who has left.
    auto& seats = SeatsOf(room);
    auto& seat = seats[static_cast<std::size_t>(index)];
    if (command.command == "/chat/state/start") {
        // A user sits on one seat at a time; the last one to sit down on a seat holds it.
        std::ranges::replace(seats, command.sender, 0);
        // Has to follow the replace, which would otherwise clear this seat along with the old one.
        // A user who moves from index 2 to 5 ends up on 5 alone, and whoever sat there loses it.
        seat = command.sender;
        const auto& microphone =
            command.data.contains("microphone_state") ? command.data["microphone_state"] : nlohmann::json();
        // Only the integer 1 opens the microphone; a missing value, true or a text leaves it
        // closed.
        _microphones[{room.id, command.sender}] = microphone.is_number_integer() && microphone.get<int>() == 1 ? 1 : 0;
    } else if (command.command == "/chat/stop") {
        if (command.sender == room.owner_id && seat != 0 && seat == command.recv_id &&
            _standIns.contains({room.id, seat})) {
            // The lookup needs the id that is still on the seat, so the seat is cleared
            // afterwards.
            if (const auto* guest = _world.accounts.ById(seat)) {
                _world.pushes->MemberCommand(room.channel, *guest, "/chat/state/stop", {{"index", index}});
            }
            seat = 0;
        }
    } else if (command.command == "/chat/state/stop") {
        // A late stop from somebody whose seat has been taken over leaves the new occupant where
        // they are.
        if (seat == command.sender) {
            seat = 0;
        }
    } else if (command.command == "/chat/force/stop") {
        if (command.sender == room.owner_id) {
            seat = 0;
        }
    } else if (command.command == "room/micophone/operate") {
        const auto& operate = command.data.contains("operate") ? command.data["operate"] : nlohmann::json();
        // The state is filed under the seat's occupant and not the sender, so an owner who sends 0
        // for index 3 closes that guest's microphone. An empty seat is passed over, which keeps
        // entries for user 0 out of the map.
        if (seat != 0 && (command.sender == room.owner_id || command.sender == seat) && operate.is_number_integer() &&
            (operate.get<int>() == 0 || operate.get<int>() == 1)) {
            _microphones[{room.id, seat}] = operate.get<int>();
        }
    }
}

bool Seats::FreeUser(const Room& room, int userId) {
    // Searches the row without SeatsOf, because the user has already been taken out of the room:
    // SeatsOf would clear the seat before it was found and the answer would be false. `userId`
    // must not be 0, which would match a free place.
    auto& seats = _seats[room.id];
    const auto seat = std::ranges::find(seats, userId);
    if (seat == seats.end()) {
        return false;
    }
    *seat = 0;
    return true;
}

// Clears the stored row, so reading the seats also tidies them. The reference stays valid when
// other rooms get rows, since map entries don't move.
Seats::SeatRow& Seats::SeatsOf(const Room& room) {
    auto& seats = _seats[room.id];
    for (auto& id : seats) {
        if (id != 0 && !room.present.contains(id)) {
            id = 0;
        }
    }
    return seats;
}

// Uses find because operator[] would add an entry and can't be called in a const method. A user
// without a recorded state counts as closed.
int Seats::Microphone(const Room& room, int userId) const {
    const auto found = _microphones.find({room.id, userId});
    return found == _microphones.end() ? 0 : found->second;
}

nlohmann::json Seats::Occupant(const Room& room, const SeatRow& seats, std::size_t place, const Account* viewer) {
    // A place whose id has no account is answered with zeros and empty texts and not left out,
    // which keeps the list at its full length.
    auto* account = _world.accounts.ById(seats[place]);
    if (account == nullptr) {
        return {{"Id", 0}, {"Name", ""}, {"Icon", ""}, {"follow_state", 0}, {"microphone_state", 0}};
    }
    auto* partner = _world.accounts.ById(account->partnerId);
    // Partners on neighbouring seats lean towards each other.
    int offset = 0;
    // Partners on places 2 and 3 get 5 and -5. The bounds are tested before the index is used, so
    // the last place doesn't read past the row, nor the first one before it.
    if (partner != nullptr && place + 1 < guestSeats && seats[place + 1] == partner->id) {
        offset = 5;
    } else if (partner != nullptr && place > 0 && seats[place - 1] == partner->id) {
        offset = -5;
    }
    return {{"Id", account->id},
            {"Name", account->name},
            {"Icon", account->picture},
            {"follow_state", viewer != nullptr ? _world.Get<Follows>().StateOf(viewer->id, account->id) : 0},
            {"character", OutfitJson(account->outfit)},
            {"microphone_state", Microphone(room, account->id)},
            {"cp_info", partner != nullptr ? UserWithOutfit(*partner) : nlohmann::json()},
            {"is_cp", partner != nullptr},
            {"cp_grade", partner != nullptr ? account->partnerGrade : 1},
            {"receive_diamond_amount", nullptr},
            {"offset_position", offset},
            {"avatar_frame_name", account->avatarFrame}};
}

// `place` is the number sent to the client and counts from 1, unlike the zero-based one in
// Occupant.
nlohmann::json Seats::SeatUser(const Room& room, int place, const Account& account) const {
    return {{"id", place},
            {"user_id", account.id},
            {"character", OutfitJson(account.outfit)},
            {"character_icon", nullptr},
            {"user_icon", account.picture},
            {"microphone_state", Microphone(room, account.id)},
            {"name", account.name},
            {"avatar_frame_name", account.avatarFrame}};
}

ULVANE_SANDBOX_FEATURE(Seats)

}  // namespace Ulvane::Sandbox
