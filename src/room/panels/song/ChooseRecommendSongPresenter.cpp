/*
 * Loads the editor's catalogue or a keyword's search results page by page and adds songs to the
 * room's own list. Reload replaces the rows with page 0 and LoadMore appends the page numbered
 * `pageNum`; both go through FetchPage. Each copies the keyword before it waits and compares it
 * afterwards, because the user may have changed it in between.
 */
#include "room/panels/song/ChooseRecommendSongPresenter.h"

#include "foundation/NotificationCenter.h"
#include "room/api/RecommendSongListRequest.h"
#include "room/api/RecommendSongListResponse.h"
#include "room/api/SearchSongRequest.h"
#include "room/api/SongCustomAddRequest.h"
#include "room/panels/song/SongCollection.h"

namespace Ulvane {
namespace {

// Serves as both the requested size and the offset step: page 2 of the catalogue starts at row
// 100.
constexpr int CatalogueSize = 50;
// The search request carries only an offset, so this step has to match the number of rows the
// server returns per search page, or pages would overlap or leave gaps.
constexpr int SearchSize = 20;
constexpr int RecommendType = 1;
constexpr int EditorPosition = 2;
constexpr const char* RefreshChoosenNotification = "RefreshChoosenNotification";

}  // namespace

ChooseRecommendSongPresenter::ChooseRecommendSongPresenter(const SongSheetManagers& managers)
    : _roomId(managers.roomInfoManager.RoomId()) {}

// Page `page` counted from 0: a keyword's results, or the catalogue.
Task<ChooseRecommendSongPresenter::Songs> ChooseRecommendSongPresenter::FetchPage(std::string keyword, int page) {
    // Exceptions are left to the callers: Reload shows a toast, while LoadMore marks its flight as
    // failed.
    if (!keyword.empty()) {
        auto answer = co_await Send<SearchSongResponse>(SearchSongRequest(keyword, _roomId, page * SearchSize));
        co_return std::move(answer).Value().Data.list;
    }
    auto answer = co_await Send<RecommendSongListResponse>(
        RecommendSongListRequest(_roomId, page * CatalogueSize, RecommendType, EditorPosition, CatalogueSize));
    co_return std::move(answer).Value().Data.list;
}

void ChooseRecommendSongPresenter::Reload() {
    MainScope([this]() -> Task<> {
        const auto loading = ScopedLoadingView();
        const auto keyword = SearchName.Value();
        try {
            auto songs = co_await FetchPage(keyword, 0);
            if (SearchName.Value() == keyword) {
                // Page 0 is now on screen, so the next catalogue request asks from offset 1 * 50 =
                // 50.
                pageNum = 1;
                SongList.Post(std::move(songs));
                _paging.Reset();
            }
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

void ChooseRecommendSongPresenter::LoadMore() {
    MainScope([this]() -> Task<> {
        const auto flight = _paging.Begin(SongList.Value().size());
        // Without a flight the task ends before any request is sent, so repeated calls from row
        // binding cost little.
        if (!flight) {
            co_return;
        }
        const auto keyword = SearchName.Value();
        Songs page;
        try {
            page = co_await FetchPage(keyword, pageNum);
        } catch (...) {
            flight.Fail();
            co_return;
        }
        if (flight.Accept(SongList.Value().size(), SearchName.Value() == keyword, page.empty()) ==
            PageState::Outcome::Append) {
            // Advances only when rows are really appended. If page 1 fails, `pageNum` stays 1 and
            // the next attempt asks for offset 50 again.
            ++pageNum;
            SongList.Post(PageState::Appended(SongList.Value(), page));
        }
    });
}

void ChooseRecommendSongPresenter::SongAdd(int position, std::shared_ptr<SongItem> song) {
    MainScope([this, position, song = std::move(song)]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            (co_await Send<EmptyModel>(SongCustomAddRequest(_roomId, song->id))).Value();
            // The row holds this same song object, so the flag has to be set before the position
            // is posted for the redraw to pick it up.
            song->in_custom_list = true;
            RefreshPosition.Post(position);
            NotificationCenter::Default().Post(RefreshChoosenNotification);
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

void ChooseRecommendSongPresenter::SongCollect(int position, std::shared_ptr<SongItem> song) {
    SongCollection::Change(*this, RefreshPosition, position, std::move(song), true);
}

void ChooseRecommendSongPresenter::SongCollectCancel(int position, std::shared_ptr<SongItem> song) {
    SongCollection::Change(*this, RefreshPosition, position, std::move(song), false);
}

}  // namespace Ulvane
