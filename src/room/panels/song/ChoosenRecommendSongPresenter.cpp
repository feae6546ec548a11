/*
 * Loads the room's own songs and carries out moves and deletions, keeping the shown list in step
 * with the back end. A change is sent first and applied to the list once the request has come
 * through, so a failed one leaves the rows alone. Because the list can change during a wait, rows
 * are looked up again afterwards instead of trusting the position passed in.
 */
#include "room/panels/song/ChoosenRecommendSongPresenter.h"

#include "foundation/NotificationCenter.h"
#include "room/api/RecommendSongListResponse.h"
#include "room/api/SongCustomDeleteRequest.h"
#include "room/api/SongCustomListRequest.h"
#include "room/api/SongCustomSortRequest.h"

#include <algorithm>
#include <utility>

namespace Ulvane {
namespace {

constexpr const char* RefreshChooseNotification = "RefreshChooseNotification";

// The row that shows `song` now: its index when bound may be stale once another change landed.
std::optional<std::size_t> IndexOf(const ChoosenRecommendSongPresenter::Songs& rows,
                                   const std::shared_ptr<SongItem>& song) {
    // Compares pointers, not song ids: a different object for the same song is not a match, and
    // the caller then leaves the rows as they are.
    const auto found = std::find(rows.begin(), rows.end(), song);
    if (found == rows.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - rows.begin());
}

}  // namespace

ChoosenRecommendSongPresenter::ChoosenRecommendSongPresenter(const SongSheetManagers& managers)
    : _roomId(managers.roomInfoManager.RoomId()) {}

void ChoosenRecommendSongPresenter::GetChoosenList() {
    MainScope([this]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            auto answer = co_await Send<RecommendSongListResponse>(SongCustomListRequest(_roomId, 1));
            _ChoosenList.Post(std::move(answer).Value().Data.list);
            // Reset after the first page has arrived, so a failed load keeps the old rows together
            // with their page number and paging state.
            _page = 1;
            _paging.Reset();
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

void ChoosenRecommendSongPresenter::LoadMore() {
    MainScope([this]() -> Task<> {
        // The last row can be bound repeatedly; without a flight from the paging state no request
        // is sent.
        const auto flight = _paging.Begin(_ChoosenList.Value().size());
        if (!flight) {
            co_return;
        }
        Songs page;
        try {
            auto answer = co_await Send<RecommendSongListResponse>(SongCustomListRequest(_roomId, _page + 1));
            page = std::move(answer).Value().Data.list;
        } catch (...) {
            // No toast here, and _page is unchanged, so a later attempt asks for the same page
            // again.
            flight.Fail();
            co_return;
        }
        // The row count is read anew, as the list may have changed during the request. With _page
        // at 1 the request was for page 2; _page becomes 2 only when that page is appended.
        if (flight.Accept(_ChoosenList.Value().size(), true, page.empty()) == PageState::Outcome::Append) {
            ++_page;
            _ChoosenList.Post(PageState::Appended(_ChoosenList.Value(), page));
        }
    });
}

void ChoosenRecommendSongPresenter::SongDelete(int /*position*/, std::shared_ptr<SongItem> song) {
    MainScope([this, song = std::move(song)]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            (co_await Send<EmptyModel>(SongCustomDeleteRequest(_roomId, song->id))).Value();
            const auto& rows = _ChoosenList.Value();
            if (const auto index = IndexOf(rows, song)) {
                rows.Items().erase(rows.Items().begin() + static_cast<std::ptrdiff_t>(*index));
                // The row was removed inside the current value without a Post, so the observers
                // have to be told.
                _ChoosenList.ForceNotify();
            }
            // Posted even if the row was no longer found, since the deletion itself has gone
            // through.
            NotificationCenter::Default().Post(RefreshChooseNotification);
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

void ChoosenRecommendSongPresenter::SongSort(int /*position*/, std::shared_ptr<SongItem> song, std::string sort) {
    MainScope([this, song = std::move(song), sort = std::move(sort)]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            (co_await Send<EmptyModel>(SongCustomSortRequest(_roomId, song->id, sort))).Value();
            const auto& rows = _ChoosenList.Value();
            const auto index = IndexOf(rows, song);
            const bool down = sort == "desc";
            // Keeps the swap inside the list: of three rows, index 2 cannot go down (3 < 3 fails)
            // and index 0 cannot go up, where subtracting 1 would wrap around.
            if (index && (down ? *index + 1 < rows.size() : *index > 0)) {
                std::swap(rows[*index], rows[down ? *index + 1 : *index - 1]);
                _ChoosenList.ForceNotify();
            }
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

}  // namespace Ulvane
