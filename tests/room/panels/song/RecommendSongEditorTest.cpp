/*
 * Checks the two sides of the recommended song editor: the catalogue from which songs are added,
 * and the room's own list, which can be sorted, trimmed and paged. Both presenters run against
 * scripted answers, some held until Release to fix the order of arrival. Each side posts a
 * notification after a successful change so that the other can reload, and PostRecorder collects
 * those posts.
 */
#include "SongSheetFixture.h"
#include "room/panels/song/ChooseRecommendSongPresenter.h"
#include "room/panels/song/ChoosenRecommendSongPresenter.h"

namespace Ulvane::Testing {
namespace {

using nlohmann::json;

constexpr const char* Recommend = "/karaoke/song/recommend";
constexpr const char* Search = "/karaoke/song/search";
constexpr const char* Add = "/karaoke/song/custom/add";
constexpr const char* Custom = "/karaoke/song/custom/list";
constexpr const char* Delete = "/karaoke/song/custom/delete";
constexpr const char* Sort = "/karaoke/song/custom/sort";

// Takes the observable list itself, not the presenter that owns it, and reads the ids in shown
// order.
template <typename Presenter>
std::vector<int> IdsOf(const Presenter& songs) {
    std::vector<int> ids;
    for (const auto& song : songs.Value()) {
        ids.push_back(song->id);
    }
    return ids;
}

class RecommendSongEditorTest : public SongSheetFixture {};

TEST_F(RecommendSongEditorTest, TheCatalogueTabPagesByFiftyAndSearchesByTwenty) {
    auto presenter = std::make_shared<ChooseRecommendSongPresenter>(Managers());
    Answer(Recommend, Page(1, 50));
    presenter->Reload();
    WaitAsked(Recommend, 1);
    Settle();
    for (const int page : {1, 2}) {
        // Continues the numbering of the rows already shown: page 1 starts at id 51, page 2 at id
        // 101.
        Answer(Recommend, Page(1 + 50 * page, 50));
        presenter->LoadMore();
        WaitAsked(Recommend, static_cast<std::size_t>(page) + 1);
        Settle();
    }
    const auto asked = Asked(Recommend);
    EXPECT_EQ(asked[0], (json{{"start", 0}, {"limit", 50}, {"room_id", 101}, {"song_type", 1}, {"position", 2}}));
    EXPECT_EQ(asked[1]["start"], 50);
    EXPECT_EQ(asked[2]["start"], 100);
    // Counts the pages that brought rows, and the next start is this count times the limit: 1 * 50
    // = 50, then 2 * 50 = 100.
    EXPECT_EQ(presenter->pageNum, 3);
    EXPECT_EQ(presenter->SongList.Value().size(), 150U);

    presenter->SearchName.Post("夜");
    Settle();
    Answer(Search, Page(900, 20));
    presenter->Reload();
    WaitAsked(Search, 1);
    Settle();
    Answer(Search, json{{"list", json::array()}});
    presenter->LoadMore();
    WaitAsked(Search, 2);
    Settle();
    EXPECT_EQ(Asked(Search)[0]["start"], 0);
    // The reload for the keyword started the count again and the limit is now 20, so the second
    // page starts at 1 * 20.
    EXPECT_EQ(Asked(Search)[1]["start"], 20);
    EXPECT_FALSE(presenter->Paging().HasMore());
    // The empty page ended paging and was not counted.
    EXPECT_EQ(presenter->pageNum, 1);
}

TEST_F(RecommendSongEditorTest, ALateAnswerForAnEarlierKeywordIsDropped) {
    auto presenter = std::make_shared<ChooseRecommendSongPresenter>(Managers());
    presenter->SearchName.Post("夜");
    Settle();
    Answer(Search, Page(1, 20), true);
    presenter->Reload();
    WaitAsked(Search, 1);
    presenter->SearchName.Post("");  // the clear button
    Settle();
    Answer(Recommend, Page(500, 50));
    presenter->Reload();
    WaitAsked(Recommend, 1);
    Settle();
    // The search answer arrives after the catalogue is shown. Its 20 rows must not replace the 50,
    // and the loading overlay must still be gone afterwards.
    Release(Search);
    Settle();
    EXPECT_EQ(presenter->SongList.Value().size(), 50U);
    EXPECT_EQ(presenter->SongList.Value()[0]->id, 500);
    EXPECT_FALSE(presenter->ShowLoadingEvent.Value());
}

TEST_F(RecommendSongEditorTest, AddingMarksTheRowAndAsksTheOwnListToReload) {
    auto presenter = std::make_shared<ChooseRecommendSongPresenter>(Managers());
    Answer(Recommend, Page(1, 5));
    presenter->Reload();
    WaitAsked(Recommend, 1);
    Settle();
    // Created after the first load, so it records just what the additions post.
    PostRecorder posts({"RefreshChoosenNotification"});
    const auto song = presenter->SongList.Value()[1];
    presenter->SongAdd(1, song);
    WaitAsked(Add, 1);
    Settle();
    EXPECT_EQ(Asked(Add)[0], (json{{"room_id", 101}, {"song_id", 2}}));
    EXPECT_EQ(song->in_custom_list, true);
    EXPECT_EQ(presenter->RefreshPosition.Value(), 1);
    EXPECT_EQ(posts.posts, (std::vector<std::string>{"RefreshChoosenNotification"}));

    Refuse(Add);
    const auto other = presenter->SongList.Value()[2];
    presenter->SongAdd(2, other);
    WaitAsked(Add, 2);
    Settle();
    // The field is optional, so a row that was never marked may hold no value at all; both that
    // and false count as not added.
    EXPECT_FALSE(other->in_custom_list.value_or(false));
    // Still the one post from the first addition: a refused one must not make the own list reload.
    EXPECT_EQ(posts.posts.size(), 1U);
}

TEST_F(RecommendSongEditorTest, TheOwnListMovesAndDeletesTheRowsItWasToldAboutEvenWhenOthersChangedFirst) {
    auto presenter = std::make_shared<ChoosenRecommendSongPresenter>(Managers());
    Answer(Custom, Page(1, 4));
    presenter->GetChoosenList();
    WaitAsked(Custom, 1);
    Settle();
    ASSERT_EQ(IdsOf(presenter->_ChoosenList), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Asked(Custom)[0], (json{{"room_id", 101}, {"page", 1}}));

    // The songs themselves: the list is changed in place.
    const auto shown = presenter->_ChoosenList.Value();
    // Keeps the songs in their first order, so rows[n] goes on meaning id n + 1 however the shown
    // list is moved about.
    const std::vector<std::shared_ptr<SongItem>> rows(shown.begin(), shown.end());
    // "asc" moves a song one place towards the front and "desc" one place towards the back. Here
    // song 3 changes places with song 2.
    presenter->SongSort(2, rows[2], "asc");
    WaitAsked(Sort, 1);
    Settle();
    EXPECT_EQ(Asked(Sort)[0], (json{{"room_id", 101}, {"song_id", 3}, {"sort", "asc"}}));
    EXPECT_EQ(IdsOf(presenter->_ChoosenList), (std::vector<int>{1, 3, 2, 4}));
    presenter->SongSort(0, rows[0], "desc");
    WaitAsked(Sort, 2);
    Settle();
    EXPECT_EQ(IdsOf(presenter->_ChoosenList), (std::vector<int>{3, 1, 2, 4}));

    // Two deletes in flight, bound at rows 2 and 3: the second must not remove by its stale index.
    PostRecorder posts({"RefreshChooseNotification"});
    Answer(Delete, json::object(), true);
    Answer(Delete, json::object(), true);
    // The list is now 3, 1, 2, 4. Once song 2 is gone, song 4 sits at row 2 and row 3 is past the
    // end, so the second delete has to find its row by the song and not by the index it was given.
    presenter->SongDelete(2, rows[1]);
    presenter->SongDelete(3, rows[3]);
    WaitAsked(Delete, 2);
    Release(Delete);
    Release(Delete);
    // Each successful delete posts once, so two posts mean that both answers were handled.
    ASSERT_TRUE(PollUntil([&] { return posts.posts.size() == 2; }));
    Settle();
    EXPECT_EQ(IdsOf(presenter->_ChoosenList), (std::vector<int>{3, 1}));

    Refuse(Delete);
    // rows[2] is song 3, which the sorting has brought to row 0.
    presenter->SongDelete(0, rows[2]);
    WaitAsked(Delete, 3);
    Settle();
    EXPECT_EQ(IdsOf(presenter->_ChoosenList), (std::vector<int>{3, 1})) << "a failed delete keeps the row";
    EXPECT_EQ(posts.posts.size(), 2U);
}

TEST_F(RecommendSongEditorTest, TheOwnListPagesFromPageTwoUntilAnEmptyPage) {
    auto presenter = std::make_shared<ChoosenRecommendSongPresenter>(Managers());
    Answer(Custom, Page(1, 11));
    presenter->GetChoosenList();
    WaitAsked(Custom, 1);
    Settle();
    Refuse(Custom);
    presenter->LoadMore();
    WaitAsked(Custom, 2);
    Settle();
    EXPECT_TRUE(presenter->Paging().HasMore()) << "a failed page may be asked for again";
    Answer(Custom, Page(12, 11));
    presenter->LoadMore();
    WaitAsked(Custom, 3);
    Settle();
    presenter->LoadMore();  // unscripted: an empty page
    WaitAsked(Custom, 4);
    Settle();
    presenter->LoadMore();
    Settle();
    const auto asked = Asked(Custom);
    ASSERT_EQ(asked.size(), 4U);
    EXPECT_EQ(asked[1]["page"], 2);
    // The refused request did not advance the page number, so page 2 is asked for again. Advancing
    // on a failure would skip its 11 songs.
    EXPECT_EQ(asked[2]["page"], 2);
    EXPECT_EQ(asked[3]["page"], 3);
    // The empty page 3 does not count either: the number stays at the last page that had rows, and
    // 11 + 11 gives the 22 shown.
    EXPECT_EQ(presenter->Page(), 2);
    EXPECT_EQ(presenter->_ChoosenList.Value().size(), 22U);
}

}  // namespace
}  // namespace Ulvane::Testing
