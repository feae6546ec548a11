// The room-user picker's follow and removal against a scripted back end.
#include "room/panels/pickers/ChooseUserPresenter.h"

#include "room/panels/PanelFixture.h"

#include <gtest/gtest.h>

namespace Ulvane::Testing {
namespace {

// Builds the body of a list answer: {7, 8} gives users "u7" and "u8", neither followed yet. The
// list starts as an explicit array, so no ids would give an empty list and not null.
nlohmann::json Users(std::initializer_list<int> ids) {
    auto list = nlohmann::json::array();
    for (const int id : ids) {
        list.push_back({{"id", id}, {"name", "u" + std::to_string(id)}, {"icon", ""}, {"follow_state", 0}});
    }
    return {{"list", list}};
}

// The presenter is built on the base fixture's `*room`, so it is made after the base SetUp and
// released before the base TearDown.
class ChooseUserPresenterTest : public PanelFixture {
protected:
    static constexpr const char* List = "/karaoke/room/user/list";
    std::vector<std::string> Paths() const override { return {List, "/karaoke/room/user/leave", "/api/user/holdUser"}; }
    void SetUp() override {
        PanelFixture::SetUp();
        presenter = std::make_shared<ChooseUserPresenter>(*room);
    }
    void TearDown() override {
        presenter.reset();
        PanelFixture::TearDown();
    }
    std::shared_ptr<ChooseUserPresenter> presenter;
};

TEST_F(ChooseUserPresenterTest, AFollowTellsTheRowAndARemovalReloadsTheList) {
    Answer(List, Users({7, 8, 9}));
    presenter->GetRoomUserList();
    ASSERT_TRUE(PollUntil([&] { return presenter->roomUserList.Value().size() == 3; }));

    Answer("/api/user/holdUser", {{"attention_status", 2}});
    // User 8 is the second of 7, 8 and 9, hence row 1. The row number comes back through
    // followUserPos, and followStatus must already hold the answer's 2 by then.
    presenter->FollowUser(1, 8);
    ASSERT_TRUE(PollUntil([&] { return presenter->followUserPos.Value() == 1; }));
    EXPECT_EQ(presenter->followStatus, 2);
    // The follow sends the id as text, while the removal below sends its ids as numbers.
    EXPECT_EQ(Asked("/api/user/holdUser")[0], (nlohmann::json{{"hold_id", "8"}}));

    Refuse("/karaoke/room/user/leave");
    presenter->RemoveUser(9);
    WaitAsked("/karaoke/room/user/leave", 1);
    Settle();
    // The one request is the first load. A reload after the refusal would have made it two.
    EXPECT_EQ(Count(List), 1U) << "a failed removal keeps the list";

    // The new list is scripted before the removal, so a size of 2 can come only from fetching it
    // again.
    Answer(List, Users({7, 8}));
    presenter->RemoveUser(9);
    ASSERT_TRUE(PollUntil([&] { return presenter->roomUserList.Value().size() == 2; }));
    EXPECT_EQ(Asked("/karaoke/room/user/leave")[1], (nlohmann::json{{"room_id", 101}, {"user_id", 9}}));
}

}  // namespace
}  // namespace Ulvane::Testing
