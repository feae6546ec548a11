#include "FakeHost.h"
#include "host/NativeEnvelopes.h"
#include "host/NativeUtils.h"

#include "foundation/AccountManager.h"
#include "foundation/BuildConfigManager.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

// During a room switch the scene and room queries answer from the stored room, not the host.
class SwitchSceneAnswerTest : public Testing::FakeHostTest {
protected:
    void SetUp() override {
        FakeHostTest::SetUp();
        answer = [](const std::string& request) {
            if (request.find("get_scene_info") != std::string::npos) {
                return std::string(R"({"code":0,"data":{"scene":"Garden"}})");
            }
            return ToJsonString(ActionResult<GetRoomInfoResult>{.code = 0, .data = GetRoomInfoResult{.id = 5}});
        };
    }
    void TearDown() override {
        AccountManager::Instance().SetIsSwitchScene(false);
        BuildConfigManager::Instance().SetRoomSetting(std::nullopt);
        FakeHostTest::TearDown();
    }
};

TEST_F(SwitchSceneAnswerTest, TheStoredRoomAnswersWhileASwitchIsUnderWay) {
    BuildConfigManager::Instance().SetRoomSetting(RoomSetting{.id = 88,
                                                              .scene = "Live",
                                                              .chat_mode = 2,
                                                              .chat_background_index = 5,
                                                              .first_icon = "f.png",
                                                              .cp_info_id = 3,
                                                              .cp_info_sex = "female",
                                                              .song_id = 0,
                                                              .user_avatar_frame_name = std::nullopt,
                                                              .mv_url = "https://v/2.mp4"});
    EXPECT_EQ(NativeUtils::GetSceneInfo().scene, "Garden");  // the flag is clear: the host answers
    EXPECT_EQ(NativeUtils::GetRoomInfo().id, 5);
    EXPECT_EQ(commands.size(), 2U);

    AccountManager::Instance().SetIsSwitchScene(true);
    EXPECT_EQ(NativeUtils::GetSceneInfo().scene, "Live");
    const auto room = NativeUtils::GetRoomInfo();
    EXPECT_EQ(commands.size(), 2U);
    EXPECT_EQ(room.id, 88);
    EXPECT_EQ(room.scene, "Live");
    EXPECT_EQ(room.chat_mode, 2);
    EXPECT_EQ(room.chat_background_index, 5);
    EXPECT_EQ(room.first_icon, "f.png");
    EXPECT_EQ(room.cp_info_id, 3);
    EXPECT_EQ(room.cp_info_sex, "female");
    EXPECT_EQ(room.cp_info_name, "");
    // Absent numbers and truth values come out present; the two members the room lacks are "".
    EXPECT_EQ(room.room_type, std::optional(0));
    EXPECT_EQ(room.code, std::optional(0));
    EXPECT_EQ(room.is_inspector, std::optional(false));
    EXPECT_EQ(room.super_admin, std::optional(false));
    EXPECT_EQ(room.song_id, std::optional(0));
    EXPECT_EQ(room.family_vice_leader_id, std::optional(0));
    EXPECT_EQ(room.avatar_frame_name, std::optional<std::string>(""));
    EXPECT_EQ(room.user_avatar_frame_name, std::nullopt);
    EXPECT_EQ(room.mv_url, std::optional<std::string>("https://v/2.mp4"));
    EXPECT_EQ(room.system_message, "");
    EXPECT_EQ(room.kg_record_file_path, "");
    EXPECT_NO_THROW((void)ToJsonString(room));  // every required member holds a value
}

TEST_F(SwitchSceneAnswerTest, WithoutAStoredRoomTheHostAnswersEvenDuringASwitch) {
    AccountManager::Instance().SetIsSwitchScene(true);
    EXPECT_EQ(NativeUtils::GetSceneInfo().scene, "Garden");
    EXPECT_EQ(NativeUtils::GetRoomInfo().id, 5);
    EXPECT_EQ(commands.size(), 2U);
}

}  // namespace
}  // namespace Ulvane
