/*
 * Loads, extends and marks the black list in main-scope tasks, publishing results through live
 * data. The three tasks can interleave at their awaits, so each reads the current rows again after
 * waiting.
 */
#include "room/panels/blacklist/BlackListPresenter.h"

#include "room/api/RoomBlackListDeleteRequest.h"

namespace Ulvane {

void BlackListPresenter::GetBlackListData() {
    MainScope([this]() -> Task<> {
        const auto loading = ScopedLoadingView();
        _page = 1;
        try {
            auto answer = co_await Send<RoomBlackListResponse>(RoomBlackListRequest(_ownerId, 1));
            // Replaces all rows; if the request fails, the previous rows stay and only a toast
            // appears.
            _blackList.Post(std::move(answer).Value().Data.list);
            _pages.Reset();
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

void BlackListPresenter::LoadMore() {
    MainScope([this]() -> Task<> {
        const auto flight = _pages.Begin(_blackList.Value().size());
        // No flight means that no page may be requested now, so repeated calls from the rows end
        // here.
        if (!flight) {
            co_return;
        }
        try {
            auto answer = co_await Send<RoomBlackListResponse>(RoomBlackListRequest(_ownerId, _page + 1));
            const auto page = std::move(answer).Value().Data.list;
            const auto& rows = _blackList.Value();
            // The row count is read again after the wait, next to the one given to Begin. The page
            // number advances only on an append, so after a failed request for page 2 the next
            // call asks for page 2 again.
            if (flight.Accept(rows.size(), true, page.empty()) == PageState::Outcome::Append) {
                ++_page;
                _blackList.Post(PageState::Appended(rows, page));
            }
        } catch (...) {
            // Paging runs in the background of scrolling, so its failure shows no toast.
            flight.Fail();
        }
    });
}

void BlackListPresenter::DeleteUser(RoomBlackListUserModel model, int index) {
    MainScope([this, model = std::move(model), index]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            (co_await Send<EmptyModel>(RoomBlackListDeleteRequest(_ownerId, model.id))).Value();
            // The rows may have been reloaded meanwhile: mark the user only where it still is.
            const auto& rows = _blackList.Value();
            if (index >= 0 && static_cast<std::size_t>(index) < rows.size() &&
                rows[static_cast<std::size_t>(index)].id == model.id) {
                // Changes the row in place and posts just its index, so one row is redrawn instead
                // of the whole list.
                rows[static_cast<std::size_t>(index)].canceled = true;
                _refreshIndex.Post(index);
            }
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

}  // namespace Ulvane
