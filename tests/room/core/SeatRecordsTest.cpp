/*
 * Checks the JSON form of the messages about seats and the state changes of a seat held in memory.
 * Most messages are parsed and written again, and must give the same text; the others show which
 * members may be missing, which must be there, and how a missing one is written. The seat list is
 * the exception to exact round trips, because it accepts member names in another case and writes
 * them in one fixed form. The last test drives one ChatSeat through its setters in sequence, so
 * each step depends on the state the previous one left.
 */
#include "room/core/ChatSeat.h"
#include "room/core/IMUserActionData.h"
#include "room/core/IMUserChatAllSeatData.h"
#include "room/core/IMUserChatAllSeatDiamondData.h"
#include "room/core/IMUserChatForceStopData.h"
#include "room/core/IMUserChatInviteAnswerData.h"
#include "room/core/IMUserChatInviteAskData.h"
#include "room/core/IMUserChatRequestAnswerData.h"
#include "room/core/IMUserChatRequestAskData.h"
#include "room/core/IMUserChatStartData.h"
#include "room/core/IMUserChatStateStartData.h"
#include "room/core/IMUserChatStateStopData.h"
#include "room/core/IMUserChatStopData.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

// Works only for text already in the writer's form: compact, members in the writer's order, and
// optional members spelled out as null. A text that leaves an optional member out would fail here,
// since it comes back with the null added.
template <typename T>
void ExpectRoundTrip(std::string_view text) {
    EXPECT_EQ(ToJsonString(FromJsonString<T>(text)), text);
}

constexpr std::string_view kOutfit =
    R"({"sex":"female","face":"f1","hair":"h2","eyebrow":"e1","beard":"","accessories":"a3","suit":"s4"})";

TEST(SeatRecordsTest, SeatCommandsTravelUnchanged) {
    // A run of members without braces or a trailing comma, so each message below can put its own
    // first member in front and close the object itself.
    const std::string profile = std::string(R"("character":)") + std::string(kOutfit) +
                                R"(,"microphone_state":1,"cp_id":9,"cp_icon":"http://p/9.png","cp_sex":"male",)"
                                R"("cp_grade":3,"avatar_frame_name":"frame_gold")";
    ExpectRoundTrip<IMUserChatInviteAskData>(R"({"seatIndex":7})");
    ExpectRoundTrip<IMUserChatInviteAnswerData>(R"({"agree":true,)" + profile + "}");
    ExpectRoundTrip<IMUserChatRequestAskData>(R"({"seatIndex":2,)" + profile + "}");
    ExpectRoundTrip<IMUserChatRequestAnswerData>(R"({"seatIndex":2,"agree":false})");
    ExpectRoundTrip<IMUserChatStartData>(R"({"index":2,)" + profile + "}");
    // Zeros and empty strings are values of their own and must not come back as null; only
    // character is null here.
    ExpectRoundTrip<IMUserChatStateStartData>(
        R"({"index":0,"character":null,"microphone_state":0,"cp_id":0,"cp_icon":"","cp_sex":"","cp_grade":0,)"
        R"("avatar_frame_name":""})");
    ExpectRoundTrip<IMUserChatStopData>(R"({"index":5})");
    ExpectRoundTrip<IMUserChatStateStopData>(R"({"index":5})");
    ExpectRoundTrip<IMUserChatForceStopData>(R"({"index":5})");
    ExpectRoundTrip<IMUserActionData>(R"({"groupId":3,"actionId":1})");
    ExpectRoundTrip<IMUserChatAllSeatDiamondData>(
        R"({"list":[{"user_id":1,"receive_diamond_amount":520,"cp_grade":2},)"
        R"({"user_id":0,"receive_diamond_amount":0,"cp_grade":0}],"first":{"id":4,"name":"榜一","icon":"i"}})");
}

TEST(SeatRecordsTest, OnlyTheFirstMemberOfASeatProfileIsRequired) {
    const auto start = FromJsonString<IMUserChatStartData>(R"({"index":3})");
    // A left-out member parses to the same state as one never set in code, so the two records
    // compare equal and both hold no value.
    EXPECT_EQ(start, (IMUserChatStartData{.index = 3}));
    EXPECT_EQ(ToJsonString(start),
              R"({"index":3,"character":null,"microphone_state":null,"cp_id":null,"cp_icon":null,"cp_sex":null,)"
              R"("cp_grade":null,"avatar_frame_name":null})");
    EXPECT_FALSE(FromJsonString<IMUserChatInviteAnswerData>(R"({"agree":false,"cp_id":null})").cp_id);

    // The required flag may not be missing or null, and the number 1 is not converted to true.
    for (const auto* text : {R"({})", R"({"agree":null})", R"({"agree":1})"}) {
        EXPECT_THROW(FromJsonString<IMUserChatInviteAnswerData>(text), ModelConvertExecption) << text;
    }
    EXPECT_THROW(FromJsonString<IMUserChatRequestAnswerData>(R"({"seatIndex":1})"), ModelConvertExecption);
    // An outfit, when sent, brings all its parts.
    EXPECT_THROW(FromJsonString<IMUserChatRequestAskData>(R"({"seatIndex":1,"character":{"sex":"male"}})"),
                 ModelConvertExecption);
    EXPECT_THROW(FromJsonString<IMUserChatAllSeatDiamondData>(R"({"list":[]})"), ModelConvertExecption);
}

TEST(SeatRecordsTest, SeatListsTakeAnyCaseOfTheCapitalisedMembersAndNeedNameAndIcon) {
    // The first user spells id, name and icon in lower case, the second with capitals, and both
    // are read. Writing uses the capitals for both, while the nested cp_info keeps its lower-case
    // id, name and icon.
    const auto seats = FromJsonString<IMUserChatAllSeatData>(
        R"({"userlist":[{"id":8,"name":"小红","icon":"i8","follow_state":1,"offset_position":5,)"
        R"("cp_info":{"id":9,"name":"","icon":"i9"}},{"Id":0,"Name":"","Icon":"","follow_state":0}]})");
    ASSERT_EQ(seats.userlist.size(), 2U);
    EXPECT_EQ(seats.userlist[0].Id, 8);
    EXPECT_EQ(seats.userlist[0].cp_info->id, 9);
    EXPECT_EQ(ToJsonString(seats),
              R"({"userlist":[{"Id":8,"Name":"小红","Icon":"i8","follow_state":1,"character":null,)"
              R"("microphone_state":null,"cp_info":{"id":9,"name":"","icon":"i9","character":null},"is_cp":null,)"
              R"("cp_grade":null,"receive_diamond_amount":null,"offset_position":5,"avatar_frame_name":null},)"
              R"({"Id":0,"Name":"","Icon":"","follow_state":0,"character":null,"microphone_state":null,)"
              R"("cp_info":null,"is_cp":null,"cp_grade":null,"receive_diamond_amount":null,"offset_position":null,)"
              R"("avatar_frame_name":null}]})");

    // Name missing, Name null and Icon missing all throw, although the second user above passes
    // with both as empty strings: presence is required, not content.
    for (const auto* user :
         {R"({"Id":1,"Icon":"i","follow_state":0})", R"({"Id":1,"Name":null,"Icon":"i","follow_state":0})",
          R"({"Id":1,"Name":"n","follow_state":0})"}) {
        EXPECT_THROW(FromJsonString<IMUserChatAllSeatData>(std::string(R"({"userlist":[)") + user + "]}"),
                     ModelConvertExecption)
            << user;
    }
    EXPECT_THROW(FromJsonString<IMUserChatAllSeatData>(R"({"userlist":[null]})"), ModelConvertExecption);
}

TEST(SeatRecordsTest, ASeatKeepsItsLastMicrophoneUntilTheNextUserSits) {
    ChatSeat seat;
    EXPECT_EQ(seat.State, ChatState::None);
    EXPECT_EQ(seat.Miconphone, MiconphoneState::Close);

    const ChatUser open{.Id = 8, .Name = "a", .Icon = "i", .microphone_state = 1};
    // The seat takes its microphone from the user who sits down: microphone_state 1 gives Open.
    seat.SetChatting(open);
    EXPECT_EQ(seat.State, ChatState::Chatting);
    EXPECT_EQ(seat.ChattingUser, open);
    EXPECT_EQ(seat.Miconphone, MiconphoneState::Open);

    seat.SetStopping(open);
    EXPECT_EQ(seat.State, ChatState::Stopping);
    EXPECT_EQ(seat.ChattingUser, open);

    // Clearing the seat drops the user but leaves the microphone Open, and the invitation that
    // follows does not touch it either. Code that reads Miconphone on an empty seat therefore sees
    // the previous user's value.
    seat.SetNone();
    EXPECT_EQ(seat.State, ChatState::None);
    EXPECT_FALSE(seat.ChattingUser);
    EXPECT_EQ(seat.Miconphone, MiconphoneState::Open);

    seat.SetInviting(9);
    EXPECT_EQ(seat.State, ChatState::Inviting);
    EXPECT_EQ(seat.InvitingUserId, 9);
    EXPECT_EQ(seat.Miconphone, MiconphoneState::Open);

    // Sitting down ends the invitation by setting its user id back to 0. This user has no
    // microphone_state, so the Open left from the previous one is replaced by Close.
    seat.SetChatting({.Id = 9, .Name = "b", .Icon = "j"});
    EXPECT_EQ(seat.InvitingUserId, 0);
    EXPECT_EQ(seat.Miconphone, MiconphoneState::Close) << "no microphone brought: closed";

    seat.SetMicophone(MiconphoneState::Open);
    EXPECT_EQ(seat.Miconphone, MiconphoneState::Open);
    EXPECT_EQ(seat.State, ChatState::Chatting);
}

}  // namespace
}  // namespace Ulvane
