/*
 * Drives ChooseSongPresenter against scripted server answers, then checks the requests it sent and
 * the rows it shows. A test scripts a path with Answer or Refuse before the call that asks for it,
 * waits for the request with WaitAsked, and lets the result arrive with Settle before it reads the
 * presenter's values. Passing true as the last argument of Answer holds that answer until Release,
 * which lets an old answer arrive after a newer one. The scene keeps first pages, so some reloads
 * show rows without a request.
 */
#include "SongSheetFixture.h"
#include "room/panels/song/ChooseSongPresenter.h"

namespace Ulvane::Testing {
namespace {

using nlohmann::json;

constexpr const char* Recommend = "/karaoke/song/recommend";
constexpr const char* Search = "/karaoke/song/search";
constexpr const char* History = "/karaoke/song/history";
constexpr const char* Collection = "/karaoke/song/collect/list";
constexpr const char* Choose = "/karaoke/song/choose";
constexpr const char* Reports = "/main/main/event/debug/log";

class ChooseSongPresenterTest : public SongSheetFixture {
protected:
    void SetUp() override {
        SongSheetFixture::SetUp();
        // Needs the managers of the base fixture, so it comes after the base SetUp; TearDown runs
        // in the reverse order.
        presenter = std::make_shared<ChooseSongPresenter>(Managers());
    }
    void TearDown() override {
        presenter->Destroy();
        presenter.reset();
        SongSheetFixture::TearDown();
    }
    // Reloads and waits until `path` had `count` requests and the answer is shown.
    void ReloadFrom(const char* path, std::size_t count) {
        // Passing true asks the server, while Reload(false) can take the rows from the scene. The
        // count is the total for the path since the test began, so a second request to the same
        // path needs 2, not 1. Seeing the request does not mean its answer was handled, hence the
        // Settle at the end.
        presenter->Reload(true);
        WaitAsked(path, count);
        Settle();
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& song : presenter->SongList.Value()) {
            ids.push_back(song->id);
        }
        return ids;
    }

    std::shared_ptr<ChooseSongPresenter> presenter;
};

TEST_F(ChooseSongPresenterTest, TabFirstPagesAreKeptByTheSceneAndComeBackWithChosenMarksCleared) {
    Answer(Recommend, Page(1, 50));
    ReloadFrom(Recommend, 1);
    EXPECT_EQ(Asked(Recommend)[0],
              (json{{"start", 0}, {"limit", 50}, {"room_id", 101}, {"song_type", 1}, {"position", 1}}));
    ASSERT_EQ(presenter->SongList.Value().size(), 50U);
    EXPECT_EQ(scene->GetSongList(1).size(), 50U);

    // Holding the row itself shows that the mark is set on that object. Page(1, 50) numbers its
    // songs from 1, so row index 2 has id 3, the song_id expected in the request.
    const auto third = presenter->SongList.Value()[2];
    presenter->ChooseSong(2, third);
    WaitAsked(Choose, 1);
    // The report travels apart from the choose request, so it needs its own wait. One report is
    // not enough: the choice's is the second, and back() reads the latest.
    ASSERT_TRUE(PollUntil([&] { return Count(Reports) >= 2; }));
    Settle();
    EXPECT_EQ(Asked(Choose)[0], (json{{"room_id", 101}, {"song_id", 3}}));
    EXPECT_TRUE(third->choosen);
    EXPECT_EQ(presenter->RefreshPosition.Value(), 2);
    const auto report = Asked(Reports).back();
    EXPECT_EQ(report["event_name"], "点歌");
    EXPECT_EQ(report["expend_info"], "roomId:101, songId:3");
    EXPECT_EQ(report["succeed"], true);

    // A queue change reloads silently, from the scene: no request, no chosen mark, collected kept.
    NotificationCenter::Default().Post(std::string(SongManager::ChoosenSongListChangeNotification));
    Settle();
    EXPECT_EQ(Count(Recommend), 1U);
    ASSERT_EQ(presenter->SongList.Value().size(), 50U);
    EXPECT_FALSE(presenter->SongList.Value()[2]->choosen);
    EXPECT_TRUE(presenter->SongList.Value()[2]->collected);
}

TEST_F(ChooseSongPresenterTest, AFailedChoiceKeepsTheRowAndReportsTheFailure) {
    Answer(Recommend, Page(1, 10));
    ReloadFrom(Recommend, 1);
    Refuse(Choose);
    const auto first = presenter->SongList.Value()[0];
    presenter->ChooseSong(0, first);
    ASSERT_TRUE(PollUntil([&] { return Count(Reports) >= 2; }));
    Settle();
    EXPECT_FALSE(first->choosen);
    // Stays at -1 because no row refresh was posted. Row 0 was the one chosen, so a refresh sent
    // in spite of the failure would show here as 0.
    EXPECT_EQ(presenter->RefreshPosition.Value(), -1);
    EXPECT_EQ(Asked(Reports).back()["succeed"], false);
    EXPECT_EQ(Asked(Reports).back()["err_msg"], "服务器开小差了");
}

TEST_F(ChooseSongPresenterTest, CollectingFlipsTheRowOnlyOnSuccess) {
    Answer(Recommend, Page(1, 4));
    ReloadFrom(Recommend, 1);
    const auto second = presenter->SongList.Value()[1];
    const auto third = presenter->SongList.Value()[2];  // collected already
    presenter->SongCollect(1, second);
    WaitAsked("/karaoke/song/collect", 1);
    Settle();
    EXPECT_EQ(Asked("/karaoke/song/collect")[0], (json{{"song_id", 2}}));
    EXPECT_TRUE(second->collected);
    EXPECT_EQ(presenter->RefreshPosition.Value(), 1);

    Refuse("/karaoke/song/collect/cancel");
    presenter->SongCollectCancel(2, third);
    WaitAsked("/karaoke/song/collect/cancel", 1);
    Settle();
    EXPECT_TRUE(third->collected);
    // Still 1 from the successful collect above. A refresh posted by the refused cancel would have
    // made it 2.
    EXPECT_EQ(presenter->RefreshPosition.Value(), 1);
}

// The answer for a tab or keyword left meanwhile must not replace or extend what is shown now.
TEST_F(ChooseSongPresenterTest, ALateAnswerForAnEarlierTabChangesNothingShownButIsStillCached) {
    // Held back, so the recommended songs are still outstanding when the tab changes.
    Answer(Recommend, Page(1, 50), true);
    presenter->Reload(true);
    WaitAsked(Recommend, 1);

    presenter->ShowHistory();
    Answer(History, Page(500, 3));
    ReloadFrom(History, 1);
    presenter->LoadMore();  // the history has no further page: paging stops
    Settle();
    ASSERT_EQ(Ids(), (std::vector<int>{500, 501, 502}));
    ASSERT_FALSE(presenter->Paging().HasMore());

    // The old answer arrives last. Its 50 rows must not replace the three history rows, and must
    // not turn paging on again after the history ended it.
    Release(Recommend);
    ASSERT_TRUE(PollUntil([&] { return Count(Reports) >= 2; }));
    Settle();
    EXPECT_EQ(Ids(), (std::vector<int>{500, 501, 502}));
    EXPECT_FALSE(presenter->Paging().HasMore()) << "a dropped answer leaves the paging state";
    EXPECT_FALSE(presenter->ShowLoadingEvent.Value()) << "the overlay goes as usual";
    EXPECT_EQ(scene->GetSongList(1).size(), 50U) << "the first page is kept under the tab it was asked for";
}

TEST_F(ChooseSongPresenterTest, LateSearchAnswersOfAnEarlierKeywordAreDropped) {
    presenter->SearchName.Post("星");
    // Lets the posted keyword reach the presenter before Reload, which asks the search path while
    // a keyword is set.
    Settle();
    Answer(Search, Page(1, 20), true);
    presenter->Reload(true);
    WaitAsked(Search, 1);

    presenter->SearchName.Post("月");
    Settle();
    Answer(Search, Page(100, 20));
    ReloadFrom(Search, 2);
    Release(Search);
    Settle();
    ASSERT_EQ(presenter->SongList.Value().size(), 20U);
    // Both answers have 20 rows, so the size cannot tell them apart. The first id can: 100 belongs
    // to the current keyword, 1 would be the late answer.
    EXPECT_EQ(presenter->SongList.Value()[0]->id, 100);

    // A further page of "月", answered after the keyword became "雨" with as many rows.
    Answer(Search, Page(120, 20), true);
    presenter->LoadMore();
    WaitAsked(Search, 3);
    EXPECT_EQ(Asked(Search)[2], (json{{"keywords", "月"}, {"start", 20}, {"limit", 20}, {"room_id", 101}}));
    presenter->SearchName.Post("雨");
    Settle();
    Answer(Search, Page(300, 20));
    ReloadFrom(Search, 4);
    // The held page was asked with start 20, and the new keyword also shows 20 rows, so comparing
    // row counts would accept it and give 40 rows. The page has to be tied to its keyword as well.
    Release(Search);
    Settle();
    ASSERT_EQ(presenter->SongList.Value().size(), 20U);
    EXPECT_EQ(presenter->SongList.Value()[0]->id, 300);
}

TEST_F(ChooseSongPresenterTest, TheCollectionPagesByItsCursorAndStopsWithoutOne) {
    presenter->ShowCollection();
    // The seq of an answer is the cursor for the next page: it is kept in Seq() and sent back
    // unchanged with the next request.
    Answer(Collection, {{"list", SongsFrom(1, 20)}, {"seq", "from 21"}});
    ReloadFrom(Collection, 1);
    EXPECT_EQ(Asked(Collection)[0].value("seq", ""), "") << "the first page has no cursor";
    EXPECT_EQ(presenter->Seq(), "from 21");

    Answer(Collection, {{"list", SongsFrom(21, 5)}});
    presenter->LoadMore();
    WaitAsked(Collection, 2);
    Settle();
    EXPECT_EQ(Asked(Collection)[1]["seq"], "from 21");
    // The second page is appended to the first: 20 + 5 = 25. Its answer has no seq, so the stored
    // cursor is cleared instead of keeping the old one.
    EXPECT_EQ(presenter->SongList.Value().size(), 25U);
    EXPECT_EQ(presenter->Seq(), std::nullopt);

    // Without a cursor another request would fetch the first page again and repeat it forever.
    presenter->LoadMore();
    Settle();
    EXPECT_EQ(Count(Collection), 2U);
    EXPECT_EQ(presenter->SongList.Value().size(), 25U);
    EXPECT_FALSE(presenter->Paging().HasMore());

    // A first page without a cursor has no further page either.
    Answer(Collection, {{"list", SongsFrom(1, 20)}, {"seq", ""}});
    ReloadFrom(Collection, 3);
    // The reload above made the third request, so a count still at 3 shows that this call sent
    // nothing.
    presenter->LoadMore();
    Settle();
    EXPECT_EQ(Count(Collection), 3U);
}

TEST_F(ChooseSongPresenterTest, FurtherPagesOneAtATimeDroppedWhenTheRowsChangedAndRetriedAfterAFailure) {
    Answer(Recommend, Page(1, 50));
    ReloadFrom(Recommend, 1);

    Answer(Recommend, Page(51, 50), true);
    // This request stays unanswered, so the presenter is still loading when the second call comes.
    // If that call were let through, rows 50 to 99 would be asked for and appended twice.
    presenter->LoadMore();
    presenter->LoadMore();  // one page at a time
    WaitAsked(Recommend, 2);
    Settle();
    EXPECT_EQ(Count(Recommend), 2U);
    EXPECT_EQ(Asked(Recommend)[1]["start"], 50);
    // Replaces the kept first page with ten references to one song. Just the number of rows
    // matters here, as it differs from the 50 the outstanding page was asked for.
    scene->SaveSongList(1, ChooseSongPresenter::Songs(std::vector(10, presenter->SongList.Value()[0])));
    presenter->Reload(false);  // from the scene: 10 rows
    Settle();
    Release(Recommend);
    Settle();
    EXPECT_EQ(presenter->SongList.Value().size(), 10U) << "a page for 50 rows is not appended to 10";

    Refuse(Recommend);
    presenter->LoadMore();
    WaitAsked(Recommend, 3);
    Settle();
    // A failure must clear the loading flag without ending paging, or the next LoadMore would do
    // nothing.
    EXPECT_TRUE(presenter->Paging().HasMore());
    EXPECT_FALSE(presenter->Paging().IsLoadingMore());

    Answer(Recommend, Page(11, 5));
    presenter->LoadMore();
    WaitAsked(Recommend, 4);
    Settle();
    // Neither the dropped page nor the failed one moved the offset: it equals the 10 rows shown.
    // The five new rows then make 15.
    EXPECT_EQ(Asked(Recommend)[3]["start"], 10);
    EXPECT_EQ(presenter->SongList.Value().size(), 15U);

    // The previous page had 5 rows against a limit of 50, yet this LoadMore still sends a request.
    // A short page does not end paging; an empty one does.
    Answer(Recommend, json{{"list", json::array()}});
    presenter->LoadMore();
    WaitAsked(Recommend, 5);
    Settle();
    presenter->LoadMore();
    Settle();
    EXPECT_EQ(Count(Recommend), 5U) << "an empty page ends paging";
    EXPECT_EQ(presenter->SongList.Value().size(), 15U);
}

}  // namespace
}  // namespace Ulvane::Testing
