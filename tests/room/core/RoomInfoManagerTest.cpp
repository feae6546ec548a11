/*
 * Drives RoomInfoManager from three sides: the description it is built with, pushes from the
 * server, and the owner's own edits. The tests build managers from one room description and a
 * two-entry scene catalogue, act on them, then read the getters, the registered receivers and the
 * calls recorded by the scene. The scene belongs to the fixture and outlives a single manager, so
 * what one manager stores there is seen by the next one built in the same test. Receivers hang on
 * the fixture's lifetime and have to be registered before the push or state they are meant to
 * hear.
 */
#include "room/core/ManagersFixture.h"
#include "room/core/RoomInfoManager.h"

#include "support/LogGuard.h"

namespace Ulvane::Testing {
namespace {

class RoomInfoManagerTest : public ManagersFixture {
protected:
    // Room 101 as the host describes it to its owner, account 1.
    GetRoomInfoResult Description() const {
        // Room type, entry code and proxy owner are left at their defaults, so a test that needs
        // one of them sets it on its own copy before calling Make.
        return {.id = RoomId,
                .scene = "Default",
                .channel = Group,
                .name = "周末K歌房",
                .notice = "欢迎",
                .owner_id = accountId,
                .owner_icon = "owner.png",
                .owner_name = "房主",
                .owner_online = true,
                .avatar_frame_name = "frame"};
    }
    // The two limits differ, 3 and 6, so picking the wrong entry shows up in MaxVisibleUserCount.
    // There is no "Live" entry, which the live-room case relies on.
    static RoomInfo Catalogue() {
        return {.scenes = {SceneInfo{.name = "ChatRoom", .max_visible_users = 3},
                           SceneInfo{.name = "Default", .max_visible_users = 6}}};
    }
    // Takes the description by value and moves it on, so a test can go on changing its own copy.
    // Several managers may be built on the same scene.
    std::unique_ptr<RoomInfoManager> Make(GetRoomInfoResult room) {
        return std::make_unique<RoomInfoManager>(*im, scene, std::move(room), Catalogue());
    }
};

TEST_F(RoomInfoManagerTest, RoleTestsFollowTheDescriptionAndTheSignedInAccount) {
    // Read once before the loop, so the ids in the table stay fixed while each row signs in or
    // out.
    const int own = accountId;
    const int other = own + 1000;
    // The six flags stand in the order of the expectations at the end of the loop. `arrange`
    // changes a room that already belongs to `own`, so a row states just its difference from the
    // plain owner's room.
    struct Case {
        const char* name;
        bool signedIn;
        std::function<void(GetRoomInfoResult&)> arrange;
        bool owner, admin, viceLeader, virtualHost, inspector, superAdmin;
    };
    // Each row checks all six roles, so it also shows which roles a setting must not grant. The
    // super administrator flag, for example, appears next to the administrator flag without making
    // the account an owner.
    const Case cases[] = {
        {"owner", true, [](GetRoomInfoResult&) {}, true, false, false, false, false, false},
        {"owner of a type 2 room while offline", true,
         [&](GetRoomInfoResult& room) {
             // In a type 2 room the owner's id alone is not enough: with the owner offline the
             // role is lost, and since the proxy is somebody else the account does not become
             // virtual host either.
             room.room_type = 2;
             room.owner_online = false;
             room.proxy_owner_id = other;
         },
         false, false, false, false, false, false},
        {"proxy host", true,
         [&](GetRoomInfoResult& room) {
             // The mirror of the row before: the owner is away and the proxy id is the account's
             // own, which gives the virtual host role but not the owner role.
             room.room_type = 2;
             room.owner_id = other;
             room.owner_online = false;
             room.proxy_owner_id = own;
         },
         false, false, false, true, false, false},
        {"administrator, not in a live room", true,
         [&](GetRoomInfoResult& room) {
             // The two flags are reported separately. With no room type set, is_admin counts.
             room.owner_id = other;
             room.is_admin = true;
             room.super_admin = true;
         },
         false, true, false, false, false, true},
        {"administrator of a live room", true,
         [&](GetRoomInfoResult& room) {
             room.owner_id = other;
             room.is_admin = true;
             // Type 4 cancels the administrator flag, although is_admin is still true in the
             // description.
             room.room_type = 4;
         },
         false, false, false, false, false, false},
        {"inspector only in a private room", true,
         [&](GetRoomInfoResult& room) {
             room.owner_id = other;
             room.is_inspector = true;
             // The inspector flag needs type 3 to count; the next row keeps the flag, leaves the
             // type out and expects false.
             room.room_type = 3;
         },
         false, false, false, false, true, false},
        {"inspector flag outside a private room", true,
         [&](GetRoomInfoResult& room) {
             room.owner_id = other;
             room.is_inspector = true;
         },
         false, false, false, false, false, false},
        {"vice leader", true,
         [&](GetRoomInfoResult& room) {
             room.owner_id = other;
             // This role comes from comparing an id with the signed-in account, not from a flag.
             room.family_vice_leader_id = own;
         },
         false, false, true, false, false, false},
        {"nobody signed in, no vice leader", false, [](GetRoomInfoResult&) {}, false, false, false, false, false,
         false},
        {"nobody signed in, owner and proxy 0", false,
         [](GetRoomInfoResult& room) {
             // With nobody signed in, an id of 0 must not be taken for a match, or a visitor
             // without an account would become owner or virtual host.
             room.owner_id = 0;
             room.owner_online = false;
             room.proxy_owner_id = 0;
         },
         false, false, false, false, false, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // 0 stands for nobody signed in. The manager is built and questioned after this call, so
        // its roles are judged against the row's account.
        SignIn(test.signedIn ? 1 : 0);
        auto room = Description();
        // Set again from `own`, so the row without an account still starts from a room that
        // belongs to a real id.
        room.owner_id = own;
        test.arrange(room);
        const auto manager = Make(room);
        EXPECT_EQ(manager->IsOwner(), test.owner);
        EXPECT_EQ(manager->IsAdmin(), test.admin);
        EXPECT_EQ(manager->IsViceLeader(), test.viceLeader);
        EXPECT_EQ(manager->IsVirtualHost(), test.virtualHost);
        EXPECT_EQ(manager->IsInspector(), test.inspector);
        EXPECT_EQ(manager->IsSuperAdmin(), test.superAdmin);
    }
}

// The description's scene name selects the catalogue entry: "Default" gives a limit of 6. A name
// without an entry makes construction fail, except in a type 4 room, which gets an entry of its
// own.
TEST_F(RoomInfoManagerTest, TheSceneEntryComesFromTheCatalogueExceptInALiveRoom) {
    const auto manager = Make(Description());
    EXPECT_EQ(manager->Scene().name, "Default");
    EXPECT_EQ(manager->MaxVisibleUserCount(), 6);
    EXPECT_EQ(manager->SongId(), 0);
    EXPECT_EQ(manager->RoomType(), 0);
    EXPECT_EQ(manager->RoomCode(), 0);

    auto live = Description();
    // "Live" is missing from the catalogue, yet type 4 builds: the entry takes the description's
    // scene name and a limit of 2.
    live.room_type = 4;
    live.scene = "Live";
    EXPECT_EQ(Make(live)->Scene().name, "Live");
    EXPECT_EQ(Make(live)->MaxVisibleUserCount(), 2);

    auto unknown = Description();
    unknown.scene = "RoomQMR";
    // Caught by hand instead of with EXPECT_THROW because the message is checked too; ADD_FAILURE
    // covers the case where nothing is thrown.
    try {
        Make(unknown);
        ADD_FAILURE() << "built without a scene entry";
    } catch (const BaseException& error) {
        EXPECT_EQ(error.Message(), "No Scene");
    }
}

TEST_F(RoomInfoManagerTest, TheEntryCodeNeverReachesTheLog) {
    auto room = Description();
    room.code = 2468;
    const auto manager = Make(room);
    // Shows first that the manager did take the code; without this the search of the log would
    // pass even if the code had been dropped.
    EXPECT_EQ(manager->RoomCode(), 2468);
    for (const auto& line : LoggedSince(Platform::LogLevel::Debug)) {
        EXPECT_EQ(line.find("2468"), std::string::npos) << line;
    }
}

TEST_F(RoomInfoManagerTest, ARoomUpdateTakesNameAndNoticeOnlyWithReceiversAndTellsTheMusicState) {
    const auto manager = Make(Description());
    std::vector<std::string> heard;
    // Each entry holds the scene's latest call at the moment the receiver runs, so a single string
    // proves that the scene changed its game mode before the music state went out.
    manager->RegisterMusicPlayStateAction(lifetime, [&](int state) {
        heard.push_back("music " + std::to_string(state) + " after " + scene->calls.back());
    });
    // Kept across the push to show that an update puts a new description in place and does not
    // write into the one already handed out: this copy still says 0 while the manager says 1.
    const auto before = manager->GetRoomInfo();

    // Nobody listens for the name yet: the new name is not taken.
    Push("/room/info/update",
         R"({"name":"新名字","notice":"","next_song_type":1,"mute":true,"game_mode":0,"game_type":0,)"
         R"("chat_mode":0,"chat_background_index":0})");
    // The name waits for a receiver, while the song type and mute are applied without one.
    EXPECT_EQ(manager->RoomName(), "周末K歌房");
    EXPECT_EQ(manager->NextSongType(), 1);
    EXPECT_TRUE(manager->Mute());
    EXPECT_EQ(before->next_song_type, 0) << "a holder of the old description sees it unchanged";

    manager->RegisterRoomNameUpdateAction(lifetime, [&](const std::string& name) { heard.push_back("name " + name); });
    manager->RegisterRoomNoticeUpdateAction(lifetime,
                                            [&](const std::string& notice) { heard.push_back("notice " + notice); });
    // The same name, an empty one and a new one.
    for (const auto* name : {"周末K歌房", "", "新名字"}) {
        // The notice is the same in all three pushes, so it is news only the first time. Game mode
        // and type stay the same as well, yet the music state is sent after each push.
        Push("/room/info/update", std::string(R"({"name":")") + name +
                                      R"(","notice":"新公告","next_song_type":0,"mute":false,"game_mode":1,)"
                                      R"("game_type":3,"chat_mode":0,"chat_background_index":0})");
    }
    EXPECT_EQ(manager->RoomName(), "新名字");
    EXPECT_EQ(manager->Notice(), "新公告");
    EXPECT_EQ(manager->RoomGameMode(), GameMode::Mark);
    // The first entry is from the push before the name had a receiver. Then come three pushes: the
    // first brings the notice and a music state, the second just a music state, the third the new
    // name and a music state. Name and notice are told before the music state.
    EXPECT_EQ(heard, (std::vector<std::string>{"music 10 after ChangeGameMode 0", "notice 新公告",
                                               "music 10 after ChangeGameMode 3", "music 10 after ChangeGameMode 3",
                                               "name 新名字", "music 10 after ChangeGameMode 3"}));

    // Draw lots: the owner's device gets no music state, the scene still changes first.
    heard.clear();
    const auto drawLots = R"({"name":"","notice":"","next_song_type":0,"mute":false,"game_mode":1,"game_type":4,)"
                          R"("chat_mode":0,"chat_background_index":0})";
    Push("/room/info/update", drawLots);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(scene->calls.back(), "ChangeGameMode 4");
    auto guestRoom = Description();
    // Another owner id makes this manager a guest's, although the signed-in account is unchanged.
    guestRoom.owner_id = accountId + 1;
    const auto guest = Make(guestRoom);
    guest->RegisterMusicPlayStateAction(lifetime, [&](int state) { heard.push_back(std::to_string(state)); });
    Push("/room/info/update", drawLots);
    // The owner's manager is still alive during this push, so the single entry shows that the
    // guest's receiver ran and the owner's stayed silent.
    EXPECT_EQ(heard, (std::vector<std::string>{"10"}));
}

TEST_F(RoomInfoManagerTest, MusicStatesSetTheSingingFlagAndReachTheReceivers) {
    const auto manager = Make(Description());
    std::vector<int> heard;
    manager->RegisterMusicPlayStateAction(lifetime, [&](int state) { heard.push_back(state); });
    // The order matters because the flag is kept between steps: 3 takes it down, 2 and 1 raise it,
    // and after 999 and 10 it is still up. The last 3 shows that it can come down again.
    const std::pair<int, bool> steps[] = {{2, true}, {3, false}, {1, true}, {999, true}, {10, true}, {3, false}};
    for (const auto& [state, singing] : steps) {
        manager->MusicPlayAction(state);
        EXPECT_EQ(scene->IsSongSing(), singing) << state;
    }
    // Six states went in and five came out: 2 raises the singing flag but is not passed on to the
    // receivers.
    EXPECT_EQ(heard, (std::vector<int>{3, 1, 999, 10, 3}));

    // Without a scene only the receivers hear it.
    scene->SetIsSongSing(false);
    const auto sceneless =
        std::make_unique<RoomInfoManager>(*im, std::weak_ptr<RoomScene>(), Description(), Catalogue());
    // This manager holds an empty weak pointer, which locks to null, so the call has to do without
    // the scene. State 1 raised the flag in the steps above; that it stays down here shows the
    // fixture's scene was not reached.
    sceneless->MusicPlayAction(1);
    EXPECT_FALSE(scene->IsSongSing());
}

TEST_F(RoomInfoManagerTest, AnOwnerChangeTakesTheNewOwnersNameAndIsKeptForTheNextManager) {
    // Has to exist before the push, since it notes the notifications posted while it listens. The
    // second argument picks what is kept of each one, here its name.
    PostRecorder posts({RoomInfoManager::OwnerChangeNotification}, [](const Notification& n) { return n.Name; });
    const auto manager = Make(Description());
    Push("/room/owner/change",
         R"({"owner":{"id":9001,"name":"新房主","icon":"new.png","avatar_frame_name":"gold"},"owner_online":true,)"
         R"("proxy_owner":{"id":0,"name":"","icon":""}})");
    auto room = manager->GetRoomInfo();
    EXPECT_TRUE(manager->IsUpdateOwner());
    EXPECT_EQ(room->owner_id, 9001);
    EXPECT_EQ(room->owner_name, "新房主");
    EXPECT_EQ(room->owner_icon, "new.png");
    EXPECT_EQ(room->avatar_frame_name, "gold");
    EXPECT_FALSE(manager->IsOwner());
    EXPECT_EQ(posts.posts, (std::vector<std::string>{"OwnerChangeNotification"}));
    // The change is kept on the scene and not in the manager, which is what lets a later manager
    // find it.
    ASSERT_TRUE(scene->OwerData());

    // A manager rebuilt on the same scene starts from the kept change.
    const auto rebuilt = Make(Description());
    // Description() still names account 1 as the owner, so 9001 can only have come from the scene.
    EXPECT_EQ(rebuilt->OwnerId(), 9001);
    EXPECT_EQ(rebuilt->GetRoomInfo()->owner_name, "新房主");

    // The owner leaves: a proxy hosts, the owner's id and name stay.
    Push("/room/owner/change", R"({"owner":{"id":9001,"name":"新房主","icon":"new.png"},"owner_online":false,)"
                               R"("proxy_owner":{"id":9002,"name":"代理","icon":"proxy.png"}})");
    // Fetched again because an update replaces the description; the earlier pointer would still
    // show the state after the first push.
    room = manager->GetRoomInfo();
    EXPECT_FALSE(manager->IsUpdateOwner());
    EXPECT_FALSE(room->owner_online);
    EXPECT_EQ(room->owner_id, 9001);
    EXPECT_EQ(room->owner_name, "新房主");
    EXPECT_EQ(room->proxy_owner_id, 9002);
    EXPECT_EQ(room->proxy_owner_icon, "proxy.png");
    // From the proxy the description takes the id and the icon. The name in the push is not
    // carried over.
    EXPECT_EQ(room->proxy_owner_name, "");
    // The second push has no frame name, and "gold" from the first one does not linger.
    EXPECT_EQ(room->avatar_frame_name, "");
}

TEST_F(RoomInfoManagerTest, TheOwnersEditsGoToTheBackEndAndApplyOnlyOnSuccess) {
    // The requests take their chat mode from the scene, so this 1 comes back as chat_mode 1 in
    // each of the three bodies below.
    scene->SetCurrentChatMode(1);
    const auto manager = Make(Description());
    std::vector<std::string> names;
    manager->RegisterRoomNameUpdateAction(lifetime, [&](const std::string& name) { names.push_back(name); });

    // A setting passed as nullopt travels as null and keeps its value here, so mute stays false
    // while the song type becomes 1.
    EXPECT_EQ(Await(manager->UpdateRoomInfo("", "", 1, std::nullopt)), "");
    EXPECT_EQ(manager->NextSongType(), 1);
    EXPECT_EQ(manager->RoomName(), "周末K歌房");
    EXPECT_FALSE(manager->Mute());
    EXPECT_TRUE(names.empty());

    EXPECT_EQ(Await(manager->UpdateRoomInfo("改名", "", std::nullopt, true)), "");
    EXPECT_EQ(manager->RoomName(), "改名");
    EXPECT_TRUE(manager->Mute());
    EXPECT_EQ(names, (std::vector<std::string>{"改名"}));

    // The first call stores mode 3 and the second sends it, as game_mode 1 with game_type 3. The
    // request hands back nothing to await, hence the poll for a third body.
    manager->UpdateGameModeState(3);
    manager->UpdateGameModeRequest();
    ASSERT_TRUE(PollUntil([&] { return Bodies("karaoke/room/update").size() == 3; }));
    // The two edits carry just what the caller passed, with null for a setting left out. The
    // game-mode request instead sends the manager's current values: the changed name, the notice
    // from the description, song type 1 and mute true.
    EXPECT_EQ(
        Bodies("karaoke/room/update"),
        (std::vector<std::string>{
            R"({"id":101,"name":"","notice":"","next_song_type":1,"mute":null,"game_mode":0,"game_type":0,"chat_mode":1})",
            R"({"id":101,"name":"改名","notice":"","next_song_type":null,"mute":true,"game_mode":0,"game_type":0,"chat_mode":1})",
            R"({"id":101,"name":"改名","notice":"欢迎","next_song_type":1,"mute":true,"game_mode":1,"game_type":3,"chat_mode":1})"}));
    EXPECT_EQ(manager->NextSongType(), 1) << "the game-mode request changes nothing here";

    // A guest's edit is refused and changes nothing.
    SignIn(3);
    // The refusal comes back as the text of the task. The edit asks for song type 0 and a new
    // name; the manager still holds 1 and the old name, and the name receiver is not called a
    // second time.
    const auto refused = Await(manager->UpdateRoomInfo("别人改的", "", 0, std::nullopt));
    EXPECT_EQ(refused, "只有房主或管理员可以修改房间设置");
    EXPECT_EQ(manager->RoomName(), "改名");
    EXPECT_EQ(manager->NextSongType(), 1);
    EXPECT_EQ(names.size(), 1U);
}

}  // namespace
}  // namespace Ulvane::Testing
