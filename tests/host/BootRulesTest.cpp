/*
 * Pins the rules that turn the host's scene, room and join descriptions into scene names, asset
 * tags, progress text and RoomSetting values. The tests share no fixture: each builds its input
 * inline and compares the output, so they can run in any order. RoomSettingConversion builds a
 * RoomSetting from a room description or a join answer, while NativeUtils::GetRoomInfo goes from a
 * RoomSetting to a description, and a round trip ties the two directions together. Much of the
 * checking is about what an absent value becomes: zero, false, an empty text or still absent.
 */
#include "host/GetRoomInfoResult.h"
#include "host/JoinRoomResponse.h"
#include "host/LoadScene.h"
#include "host/NativeRecords.h"
#include "host/NativeUtils.h"
#include "host/RoomInfoExtension.h"
#include "host/RoomSettingConversion.h"
#include "host/SceneInfoExtension.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

using Rule = RoomSettingConversion::JoinRule;

TEST(BootRulesTest, SceneValuesAreMatchedExactly) {
    // Several values may lead to one scene. Matching neither folds case nor trims, so "karaoke"
    // and "Face " are unknown, and so is "RoomQMR", although the room tag below accepts it.
    const struct {
        const char* value;
        const char* scene;  // "" for a value outside the table
        bool ktv;
    } cases[] = {
        {"Face", "FaceChoose", false},
        {"Karaoke", "ktv", true},
        {"ChatRoom", "ktv", true},
        {"Default", "ktv", true},
        {"Garden", "Garden", false},
        {"Live", "Livebroadcast", false},
        {"Livebroadcast", "Livebroadcast", false},
        {"karaoke", "", false},
        {"Face ", "", false},
        {"RoomQMR", "", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const GetSceneInfoResult info{.scene = c.value};
        // Tests the first character, so an empty `scene` column means the value must be unknown.
        EXPECT_EQ(SceneInfoExtension::IsKnown(info), *c.scene != '\0');
        // Asking about an unknown value gives false here; it is SceneName that throws for it.
        EXPECT_EQ(SceneInfoExtension::IsKtv(info), c.ktv);
        if (*c.scene != '\0') {
            EXPECT_EQ(SceneInfoExtension::SceneName(info), c.scene);
        } else {
            // There is no fallback scene: a caller must check IsKnown first or be ready for the
            // exception.
            EXPECT_THROW(SceneInfoExtension::SceneName(info), std::invalid_argument);
        }
    }
}

TEST(BootRulesTest, RoomTagFollowsTheRoomsOwnScene) {
    // Values that lead to different scenes, such as "Default" and "Live", still share one tag, so
    // the tag can't be derived from the scene name.
    for (const auto* scene : {"Default", "Live", "ChatRoom"}) {
        EXPECT_EQ(RoomInfoExtension::AssetsTag(GetRoomInfoResult{.scene = scene}), "Room_1") << scene;
    }
    EXPECT_EQ(RoomInfoExtension::AssetsTag(GetRoomInfoResult{.scene = "RoomQMR"}), "RoomQMR");
    // No scene is given: the tag follows from the argument being a garden description.
    EXPECT_EQ(RoomInfoExtension::AssetsTag(GetGardenInfoResult{.user_id = 1, .owner_user_id = 2}), "Garden");
}

TEST(BootRulesTest, ProgressShowsOneDecimalOfPercent) {
    EXPECT_EQ(LoadScene::ProgressText(0.45F), "下载中 45.0%");
    EXPECT_EQ(LoadScene::ProgressText(0.1F), "下载中 10.0%");
    // Shows rounding, not truncation: 0.4567 is 45.67 percent and becomes 45.7, where cutting off
    // would give 45.6.
    EXPECT_EQ(LoadScene::ProgressText(0.4567F), "下载中 45.7%");
    EXPECT_EQ(LoadScene::ProgressText(1), "下载中 100.0%");
}

TEST(BootRulesTest, HostDescriptionBecomesARoomSettingWithNumbersPresent) {
    // Only five members are given; the checks on the others show what an absent value turns into.
    const auto setting = RoomSettingConversion::FromRoomInfo(GetRoomInfoResult{
        .id = 7, .scene = "ChatRoom", .chat_background_index = 5, .chat_mode = 2, .cp_info_sex = "male"});
    EXPECT_EQ(setting.id, 7);
    EXPECT_EQ(setting.chat_mode, 2);
    EXPECT_EQ(setting.chat_background_index, 5);
    // Absent numbers and flags become a present 0 or false, so these comparisons would fail if the
    // member stayed empty.
    EXPECT_EQ(setting.room_type, 0);
    EXPECT_EQ(setting.code, 0);
    EXPECT_EQ(setting.is_inspector, false);
    EXPECT_EQ(setting.song_id, 0);
    EXPECT_EQ(setting.cp_info_sex, "male");
    // Absent texts don't share one rule: the avatar frame stays absent while `mv_url` becomes a
    // present empty text.
    EXPECT_EQ(setting.avatar_frame_name, std::nullopt);
    EXPECT_EQ(setting.mv_url, "");
    EXPECT_EQ(setting.family_vice_leader_id, 0);
}

TEST(BootRulesTest, EveryMemberOfARoomSettingSurvivesTheWayToTheHostsDescriptionAndBack) {
    // Numbers are non-zero, flags true and texts non-empty and distinct, so a text lost or swapped
    // on either leg breaks the final comparison. A member added to RoomSetting needs such a value
    // here too, or its loss would go unnoticed.
    const RoomSetting full{.id = 1,
                           .scene = "ChatRoom",
                           .channel = "c",
                           .name = "n",
                           .notice = "no",
                           .owner_id = 2,
                           .owner_icon = "oi",
                           .owner_name = "on",
                           .is_admin = true,
                           .next_song_type = 3,
                           .mute = true,
                           .created_id = 4,
                           .game_mode = 1,
                           .chat_mode = 5,
                           .chat_background_index = 6,
                           .owner_receive_diamond_amount = 7,
                           .first_id = 8,
                           .first_icon = "fi",
                           .first_name = "fn",
                           .game_type = 9,
                           .room_type = 10,
                           .code = 11,
                           .is_inspector = true,
                           .super_admin = true,
                           .owner_online = true,
                           .proxy_owner_id = 12,
                           .proxy_owner_name = "pn",
                           .proxy_owner_icon = "pi",
                           .is_owner = true,
                           .family_id = 13,
                           .is_family_member = true,
                           .cp_info_id = 14,
                           .cp_info_name = "cn",
                           .cp_info_icon = "ci",
                           .cp_info_sex = "male",
                           .is_cp = true,
                           .cp_grade = 15,
                           .song_id = 16,
                           .is_kg_mode = true,
                           .avatar_frame_name = "af",
                           .user_avatar_frame_name = "uf",
                           .mv_url = "mv",
                           .bottom_background_url = "bg",
                           .family_vice_leader_id = 17};
    const auto described = NativeUtils::GetRoomInfo(full);
    // These two have no counterpart in the setting above and come out empty however full it is.
    EXPECT_EQ(described.system_message, "");
    EXPECT_EQ(described.kg_record_file_path, "");
    // Compares whole settings, so one differing member is enough to fail.
    EXPECT_EQ(RoomSettingConversion::FromRoomInfo(described), full);

    // From an empty setting, the optional numbers come out present and the optional texts as they stand.
    const auto empty = NativeUtils::GetRoomInfo(RoomSetting{});
    EXPECT_EQ(empty.room_type, 0);
    EXPECT_EQ(empty.is_inspector, false);
    EXPECT_EQ(empty.family_vice_leader_id, 0);
    EXPECT_EQ(empty.song_id, 0);
    EXPECT_EQ(empty.cp_info_name, "");
    // Unlike its neighbour `user_avatar_frame_name`, this one becomes a present empty text; the
    // two must not be handled alike.
    EXPECT_EQ(empty.avatar_frame_name, "");
    EXPECT_EQ(empty.user_avatar_frame_name, std::nullopt);
    EXPECT_EQ(empty.mv_url, std::nullopt);
}

TEST(BootRulesTest, JoinAnswerWithoutFirstOrPartnerOutfitStillConverts) {
    // `first` is left unset here, and the partner added below has no `character`; both gaps must
    // convert without an error.
    JoinRoomResponse answer{.room_id = 9, .owner = {.id = 2, .name = "o", .icon = "oi"}, .code = 1234};
    answer.proxy_owner = {.id = 3, .name = "p", .icon = "pi"};
    answer.cp_info = GiftSendCmdDataUser{.id = 4, .name = "c", .icon = "ci"};
    // Everything checked in this loop must come out the same under either rule.
    for (const auto rule : {Rule::Boot, Rule::Room}) {
        const auto setting = RoomSettingConversion::FromJoinAnswer(answer, rule);
        EXPECT_EQ(setting.id, 9);
        EXPECT_EQ(setting.owner_name, "o");
        EXPECT_EQ(setting.proxy_owner_icon, "pi");
        // A missing `first` yields 0 and an empty name, not a failure.
        EXPECT_EQ(setting.first_id, 0);
        EXPECT_EQ(setting.first_name, "");
        EXPECT_EQ(setting.cp_info_id, 4);
        // The sex is read from the partner's nested `character`, which is still absent at this
        // point.
        EXPECT_EQ(setting.cp_info_sex, "");
        EXPECT_EQ(setting.code, 1234);
        EXPECT_EQ(setting.is_kg_mode, false);
    }
    // The two rules differ only in the song and the avatar frame of a room that names none.
    EXPECT_EQ(RoomSettingConversion::FromJoinAnswer(answer, Rule::Boot).song_id, 445417);
    // Boot gives a present empty text where Room leaves the member absent, a difference that code
    // testing for presence will see.
    EXPECT_EQ(RoomSettingConversion::FromJoinAnswer(answer, Rule::Boot).avatar_frame_name, "");
    // With no song named, Room reports 0 where Boot puts in its fixed id 445417.
    EXPECT_EQ(RoomSettingConversion::FromJoinAnswer(answer, Rule::Room).song_id, 0);
    EXPECT_EQ(RoomSettingConversion::FromJoinAnswer(answer, Rule::Room).avatar_frame_name, std::nullopt);

    // Dereferencing is valid because `cp_info` was assigned above. The same answer now gets the
    // two missing parts, to show that they are used when present.
    answer.cp_info->character = Character3DData{.sex = "male"};
    answer.first = JoinRoomOwnerInfo{.id = 5, .name = "f", .icon = "fi"};
    const auto setting = RoomSettingConversion::FromJoinAnswer(answer, Rule::Room);
    EXPECT_EQ(setting.cp_info_sex, "male");
    EXPECT_EQ(setting.first_icon, "fi");
}

}  // namespace
}  // namespace Ulvane
