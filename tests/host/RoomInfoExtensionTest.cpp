#include "host/GetRoomInfoResult.h"
#include "host/RoomInfoExtension.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

TEST(RoomInfoExtensionTest, SceneNamesTheTwoTemplates) {
    const struct {
        const char* scene;
        const char* room;
        const char* player;
    } cases[] = {
        {"Default", "Prefabs_Room", "Prefabs_Player_Default"},
        {"ChatRoom", "Prefabs_Room", "Prefabs_Player_Default"},
        {"RoomQMR", "Prefabs_RoomQMR", "Prefabs_Player_RoomQMR"},
        {"default", "Prefabs_default", "Prefabs_Player_default"},
        {"", "Prefabs_", "Prefabs_Player_"},
    };
    for (const auto& c : cases) {
        const GetRoomInfoResult room{.scene = c.scene};
        EXPECT_EQ(RoomInfoExtension::RoomTemplateName(room), c.room) << c.scene;
        EXPECT_EQ(RoomInfoExtension::PlayerName(room), c.player) << c.scene;
    }
}

}  // namespace
}  // namespace Ulvane
