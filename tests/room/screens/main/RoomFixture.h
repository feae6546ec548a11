/*
 * Prepares a room for a test in stages: SetUp installs the recording toasts, signs in account 1
 * and keeps its id as the owner, and the test then builds the managers itself. A test that plays a
 * guest signs in again before MakeManagers, which still names account 1 as the owner. Seat works
 * through the finished bundle, so it comes last. TearDown drops the bundle while the hubs that
 * gave it its clients still exist.
 */
#pragma once
#include "room/api/SandboxSession.h"
#include "room/core/FakeRoomScene.h"
#include "room/screens/KaraokeManagers.h"
#include "support/FakeChannel.h"
#include "support/FakeMessaging.h"
#include "support/Polling.h"

#include "foundation/FileManager.h"
#include "foundation/ThreadUtils.h"
#include "platform/base/Clock.h"
#include "platform/base/MainScheduler.h"
#include "ui/ToastDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Testing {

class RecordedToasts final : public ToastDelegate {
public:
    void ShowToast(const std::string& text, double) override { shown.push_back(text); }
    void ShowToast(const std::exception_ptr&, double) override { shown.emplace_back("error"); }
    std::vector<std::string> shown;
};

// A room's managers bundle on the in-process messaging and channel fakes, with the sandbox
// behind the network. Room 101 of the sandbox, owned by account 1.
class RoomFixture : public SandboxSession {
protected:
    static constexpr int RoomId = 101;
    static constexpr const char* Group = "ulvane_room_101";

    void SetUp() override {
        FileManager::SetPersistentDataPath(folder.Path().string());
        ToastDelegate::Install(toasts);
        SignIn(1);
        // Kept apart from accountId, which moves on with a later SignIn while the room's owner
        // stays the same.
        ownerId = accountId;
    }
    void TearDown() override {
        // Released before the toast delegate is taken out, so a toast shown while the managers go
        // would still have a receiver.
        managers.reset();
        ToastDelegate::Install({});
    }

    // The bundle for the account signed in now.
    void MakeManagers(int roomType = 1) {
        managers = std::make_unique<KaraokeManagers>(KaraokeManagers::Options{
            .scene = scene,
            .room = GetRoomInfoResult{.id = RoomId,
                                      .scene = "Default",
                                      .channel = Group,
                                      .owner_id = ownerId,
                                      .room_type = roomType,
                                      .owner_online = true},
            .catalogue = RoomInfo{.scenes = {SceneInfo{.name = "Default"}}},
            .messaging = hub.NewClient(),
            .channel = channels.NewEngine(),
        });
        managers->GetImManager().CommandManager().SetGroupId(Group);
    }
    // Seats `userId` on guest seat `index`.
    void Seat(int index, int userId) {
        // The list covers all eight guest seats and replaces the former one, so a second call
        // leaves just its own user seated. An index outside 0 to 7 matches no seat and gives eight
        // default users.
        List<ChatUser> list;
        for (int seat = 0; seat < 8; ++seat) {
            list.push_back(seat == index ? ChatUser{.Id = userId, .Name = "客人"} : ChatUser{});
        }
        managers->GetChatManager().UpdateAllUser(list);
    }

    std::shared_ptr<RecordedToasts> toasts = std::make_shared<RecordedToasts>();
    std::shared_ptr<FakeRoomScene> scene = std::make_shared<FakeRoomScene>();
    FakeMessagingHub hub;
    FakeChannelHub channels;
    std::unique_ptr<KaraokeManagers> managers;
    int ownerId = 0;
};

}  // namespace Ulvane::Testing
