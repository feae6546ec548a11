// The black list's paging and un-blocking against a scripted back end.
#include "room/panels/blacklist/BlackListPresenter.h"

#include "room/panels/PanelFixture.h"

#include <gtest/gtest.h>

namespace Ulvane::Testing {
namespace {

// Builds one page of the back end's list with consecutive ids: Users(13, 12) holds ids 13 to 24. A
// count of 0 gives an empty "list", the page that ends paging.
nlohmann::json Users(int first, int count) {
    auto list = nlohmann::json::array();
    for (int id = first; id < first + count; ++id) {
        list.push_back({{"id", id}, {"name", "u" + std::to_string(id)}, {"icon", ""}, {"canceled", false}});
    }
    return {{"list", list}};
}

class BlackListPresenterTest : public PanelFixture {
protected:
    static constexpr const char* List = "/karaoke/room/blacklist";
    std::vector<std::string> Paths() const override { return {List, "/karaoke/room/blacklist/delete"}; }
    void SetUp() override {
        PanelFixture::SetUp();
        presenter = std::make_shared<BlackListPresenter>(*room);
    }
    // The presenter was built on *room, so it goes before the base tears the managers down.
    void TearDown() override {
        presenter.reset();
        PanelFixture::TearDown();
    }
    std::shared_ptr<BlackListPresenter> presenter;
};

TEST_F(BlackListPresenterTest, PagesOneAtATimeUntilAnEmptyPage) {
    Answer(List, Users(1, 12));
    presenter->GetBlackListData();
    ASSERT_TRUE(PollUntil([&] { return presenter->_blackList.Value().size() == 12; }));
    // Held, so the request is still unanswered when the second LoadMore runs. Answered at once,
    // the first call might finish and the second would rightly ask for page 3.
    Answer(List, Users(13, 12), true);
    presenter->LoadMore();
    presenter->LoadMore();  // while one is in flight: nothing
    WaitAsked(List, 2);
    Release(List);
    ASSERT_TRUE(PollUntil([&] { return presenter->_blackList.Value().size() == 24; }));
    EXPECT_EQ(Asked(List)[1], (nlohmann::json{{"owner_id", 7}, {"page", 2}}));
    Answer(List, Users(0, 0));
    presenter->LoadMore();
    WaitAsked(List, 3);
    Settle();
    EXPECT_FALSE(presenter->HasMore());
    presenter->LoadMore();
    Settle();
    EXPECT_EQ(Count(List), 3U) << "an empty page ends paging";
    // The empty third page does not advance the number: pages 1 and 2 brought rows, so it stays 2.
    EXPECT_EQ(presenter->Page(), 2);
}

TEST_F(BlackListPresenterTest, APageForRowsThatChangedIsDropped) {
    Answer(List, Users(1, 12));
    presenter->GetBlackListData();
    ASSERT_TRUE(PollUntil([&] { return presenter->_blackList.Value().size() == 12; }));
    Answer(List, Users(13, 12), true);
    presenter->LoadMore();
    // A request takes its scripted answer off the queue before it waits on the hold. Once the
    // second request is counted, the three users queued next can only go to the reload, not to the
    // held page.
    WaitAsked(List, 2);
    Answer(List, Users(1, 3));
    presenter->GetBlackListData();  // a reload meanwhile
    ASSERT_TRUE(PollUntil([&] { return presenter->_blackList.Value().size() == 3; }));
    Release(List);
    Settle();
    // Appending the late page would give 3 + 12 = 15 rows.
    EXPECT_EQ(presenter->_blackList.Value().size(), 3U);
}

TEST_F(BlackListPresenterTest, UnblockingMarksTheRowAndAFailureLeavesIt) {
    Answer(List, Users(1, 3));
    presenter->GetBlackListData();
    ASSERT_TRUE(PollUntil([&] { return presenter->_blackList.Value().size() == 3; }));
    // Only one refusal is scripted. Both deletions in the loop get the unscripted empty object in
    // a successful envelope, which is enough to mark a row.
    Refuse("/karaoke/room/blacklist/delete");
    presenter->DeleteUser(presenter->_blackList.Value()[1], 1);
    WaitAsked("/karaoke/room/blacklist/delete", 1);
    Settle();
    EXPECT_FALSE(presenter->_blackList.Value()[1].canceled);
    for (const int index : {1, 2}) {
        presenter->DeleteUser(presenter->_blackList.Value()[static_cast<std::size_t>(index)], index);
        ASSERT_TRUE(PollUntil([&] { return presenter->_refreshIndex.Value() == index; }));
        EXPECT_TRUE(presenter->_blackList.Value()[static_cast<std::size_t>(index)].canceled);
    }
    // The third request: user 2 refused, user 2 again, then user 3 from row index 2.
    EXPECT_EQ(Asked("/karaoke/room/blacklist/delete")[2], (nlohmann::json{{"owner_id", 7}, {"user_id", 3}}));
}

}  // namespace
}  // namespace Ulvane::Testing
