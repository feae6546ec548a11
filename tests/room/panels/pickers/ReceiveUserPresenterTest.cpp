// The mention picker's list load, reported once whether it works or not.
#include "room/panels/pickers/ReceiveUserPresenter.h"

#include "room/panels/PanelFixture.h"

#include <gtest/gtest.h>

namespace Ulvane::Testing {
namespace {

// The presenter works on the base fixture's `*room`, which therefore has to exist before it and
// outlast it.
class ReceiveUserPresenterTest : public PanelFixture {
protected:
    std::vector<std::string> Paths() const override { return {"/karaoke/room/user/list"}; }
    void SetUp() override {
        PanelFixture::SetUp();
        presenter = std::make_shared<ReceiveUserPresenter>(*room);
    }
    void TearDown() override {
        presenter.reset();
        PanelFixture::TearDown();
    }
    // Other events may reach the same log path, so the bodies are filtered by event name, and a
    // body without one is skipped rather than throwing. The order of arrival is kept: index 0 is
    // the first load, index 1 the second.
    std::vector<nlohmann::json> Reports() {
        std::vector<nlohmann::json> found;
        for (const auto& body : Asked("/main/main/event/debug/log")) {
            if (body.value("event_name", "") == "收礼用户") {
                found.push_back(body);
            }
        }
        return found;
    }
    std::shared_ptr<ReceiveUserPresenter> presenter;
};

TEST_F(ReceiveUserPresenterTest, EveryLoadIsReportedOnce) {
    Answer("/karaoke/room/user/list", {{"list",
                                        {{{"id", 7}, {"name", "me"}, {"icon", ""}, {"follow_state", 0}},
                                         {{"id", 8}, {"name", "you"}, {"icon", ""}, {"follow_state", 0}}}}});
    presenter->GetRoomUserList();
    // The wait is for the report and the list is read right after it, so the list has to be filled
    // before the report arrives.
    ASSERT_TRUE(PollUntil([&] { return Reports().size() == 1; }));
    EXPECT_EQ(presenter->roomUserList.Value().size(), 2U) << "the user is listed like anyone else";
    EXPECT_TRUE(Reports()[0]["succeed"]);
    EXPECT_EQ(Reports()[0]["expend_info"], "roomId:101");

    // The back end's own message has to reach the report unchanged, as err_msg below.
    Refuse("/karaoke/room/user/list", "房间不存在");
    presenter->GetRoomUserList();
    ASSERT_TRUE(PollUntil([&] { return Reports().size() == 2; }));
    EXPECT_FALSE(Reports()[1]["succeed"]);
    EXPECT_EQ(Reports()[1]["err_msg"], "房间不存在");
    // The two users of the first load stay: a failed load does not empty the list.
    EXPECT_EQ(presenter->roomUserList.Value().size(), 2U);
}

}  // namespace
}  // namespace Ulvane::Testing
