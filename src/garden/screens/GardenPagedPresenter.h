#pragma once
#include "foundation/Async.h"
#include "foundation/List.h"
#include "room/panels/song/PageState.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/LiveData.h"

#include <exception>
#include <functional>

namespace Ulvane {

// The paging of the garden's lists: pages from 1 upward, one at a time, until an empty page;
// a failed page is asked for again at the next `LoadMore`. `Rows` holds what was loaded.
// `Response` has a `list` of `Row`; `Request` is made from the page number. Main thread.
template <typename Row, typename Response, typename Request>
class GardenPagedPresenter : public BaseNoneArgumentsPresenter {
public:
    LiveData<List<Row>> Rows;
    int CurrentPage() const { return _currPage; }
    bool HasMore() const { return _pages.HasMore(); }

    // Task: the next page. `callback(true)` follows a page with rows, `callback(false)` an empty
    // first page; `init` shows the loading overlay.
    void LoadMore(bool init, std::function<void(bool)> callback) {
        MainScope([this, init, callback = std::move(callback)]() -> Task<> {
            const auto flight = _pages.Begin(Rows.Value().size());
            if (!flight) {
                co_return;
            }
            const auto loading = init ? std::optional(ScopedLoadingView()) : std::nullopt;
            try {
                auto answer = co_await Send<Response>(Request(_currPage));
                const auto page = std::move(answer).Value().Data.list;
                const auto& rows = Rows.Value();
                const auto outcome = flight.Accept(rows.size(), true, page.empty());
                if (outcome == PageState::Outcome::Append) {
                    ++_currPage;
                    Rows.Post(PageState::Appended(rows, page));
                    if (callback) {
                        callback(true);
                    }
                } else if (outcome == PageState::Outcome::Ended && _currPage == 1 && callback) {
                    callback(false);
                }
            } catch (...) {
                flight.Fail();
                ShowToast(std::current_exception());
            }
        });
    }

private:
    int _currPage = 1;
    PageState _pages;
};

}  // namespace Ulvane
