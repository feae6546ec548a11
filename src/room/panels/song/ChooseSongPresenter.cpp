/*
 * Loads the choosing tab's lists, puts songs into the queue and reports how these operations went.
 * Reload takes the first page from a search, the scene's cache or the server; LoadMore continues
 * from the number of rows shown or from the collection's cursor. Both record the tab and keyword
 * before waiting and compare them with the current ones afterwards. A change of the queue arrives
 * as a notification and leads to a Reload without the loading view.
 */
#include "room/panels/song/ChooseSongPresenter.h"

#include "foundation/BaseException.h"
#include "foundation/EnumNames.h"
#include "foundation/EventReport.h"
#include "foundation/Model.h"
#include "foundation/NotificationCenter.h"
#include "platform/base/Log.h"
#include "room/api/ChooseSongRequest.h"
#include "room/api/CollectionListRequest.h"
#include "room/api/HistoryListRequest.h"
#include "room/api/RecommendSongListRequest.h"
#include "room/api/RecommendSongListResponse.h"
#include "room/api/SearchSongRequest.h"
#include "room/panels/song/SongCollection.h"

#include <fmt/format.h>

#include <chrono>

namespace Ulvane {
namespace {

constexpr int FirstPageSize = 50;
constexpr int ChoosingPosition = 1;

std::int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// These three share one request and differ only in the type number it carries; History and
// Collection have requests of their own.
bool IsCatalogueTab(ChooseSongListTabType tab) {
    return tab == ChooseSongListTabType::Recommend || tab == ChooseSongListTabType::Music ||
           tab == ChooseSongListTabType::Chorus;
}

// A new list holding the same song objects.
ChooseSongPresenter::Songs SameSongs(const ChooseSongPresenter::Songs& songs) {
    return ChooseSongPresenter::Songs(songs.Items());
}

}  // namespace

ChooseSongPresenter::ChooseSongPresenter(SongSheetManagers managers)
    : _roomId(managers.roomInfoManager.RoomId()), _scene(std::move(managers.scene)) {
    NotificationCenter::Default().AddObserver(this, SongManager::ChoosenSongListChangeNotification);
}

ChooseSongPresenter::~ChooseSongPresenter() {
    // Covers a presenter that is dropped without Destroy, since the center was given a raw `this`.
    NotificationCenter::Default().RemoveObserver(this);
}

void ChooseSongPresenter::Destroy() {
    NotificationCenter::Default().RemoveObserver(this, SongManager::ChoosenSongListChangeNotification);
}

void ChooseSongPresenter::OnNotification(const Notification& notification) {
    if (notification.Name == SongManager::ChoosenSongListChangeNotification) {
        // The user did not ask for this reload, so no loading view interrupts them.
        Reload(false);
    }
}

void ChooseSongPresenter::SaveSongList(ChooseSongListTabType tab, Songs list) const {
    // Once the scene is gone the list is simply not cached; the rows can still be shown.
    if (const auto scene = _scene.lock()) {
        scene->SaveSongList(static_cast<int>(tab), std::move(list));
    }
}

void ChooseSongPresenter::Reload(bool showLoadingView) {
    MainScope([this, showLoadingView]() -> Task<> {
        EventReportBody report{.start_time = NowMilliseconds()};
        if (showLoadingView) {
            ShowLoadingView();
        }
        // The tab and the keyword may change during the waits below, so the request, the cache key
        // and the final check all use this copy.
        const Query asked = Current();
        try {
            std::optional<Songs> shown;
            // The outer level tells whether this load fetched a cursor at all, the inner one
            // whether the server sent one. A Recommend load leaves the outer level unset and
            // `_seq` untouched; a Collection answer without a cursor clears `_seq`, and LoadMore
            // then stops.
            std::optional<std::optional<std::string>> seq;
            if (!asked.keyword.empty()) {
                auto answer = co_await Send<SearchSongResponse>(SearchSongRequest(asked.keyword, _roomId, 0));
                shown = std::move(answer).Value().Data.list;
                report.succeed = true;
                report.event_name = "点歌-搜索歌曲";
                report.expend_info = fmt::format("keywork:{},roomId:{},start:0", asked.keyword, _roomId);
            } else {
                const auto scene = _scene.lock();
                // A missing scene counts as an empty cache and leads to a server request.
                const auto cached = scene ? scene->GetSongList(static_cast<int>(asked.tab)) : Songs();
                // The collection is fetched anew even when cached, which also gives a cursor that
                // belongs to the rows shown.
                if (!cached.empty() && asked.tab != ChooseSongListTabType::Collection) {
                    // Chosen marks are stale once the queue changed; collected ones stay.
                    for (auto& song : cached.Items()) {
                        // The mark is cleared on a copy, so whoever still holds the old object,
                        // such as a row already bound, does not see it change.
                        auto copy = std::make_shared<SongItem>(*song);
                        copy->choosen = false;
                        song = std::move(copy);
                    }
                    shown = cached;
                } else {
                    // Set only on the way to the server. A list taken from the cache leaves the
                    // name empty, and the check at the end then sends no report.
                    report.event_name = fmt::format("点歌-{}", NameOf(asked.tab));
                    report.expend_info = fmt::format("roomId:{}", _roomId);
                    if (asked.tab == ChooseSongListTabType::History) {
                        auto answer = co_await Send<HistoryListResponse>(HistoryListRequest(_roomId));
                        shown = std::move(answer).Value().Data.list;
                    } else if (asked.tab == ChooseSongListTabType::Collection) {
                        auto answer =
                            co_await Send<CollectionListResponse>(CollectionListRequest(_roomId, std::nullopt));
                        const auto& data = answer.Value().Data;
                        Platform::Log::Info("请求收藏结果:{}", ToJsonString(data));
                        seq = data.seq;
                        shown = data.list;
                    } else {
                        auto answer = co_await Send<RecommendSongListResponse>(RecommendSongListRequest(
                            _roomId, 0, static_cast<int>(asked.tab), ChoosingPosition, FirstPageSize));
                        shown = std::move(answer).Value().Data.list;
                    }
                    // The first page is kept under the tab it was asked for, even when another is shown now.
                    SaveSongList(asked.tab, *shown);
                    report.succeed = true;
                }
            }
            // If the user moved on during the wait, the answer must not replace the rows, the
            // cursor or the paging state of what is shown now.
            if (Current() == asked) {
                if (seq) {
                    _seq = *seq;
                }
                // The posted list is a separate one, but its songs are shared with the list it was
                // made from, so a mark set on a song is seen through both.
                SongList.Post(SameSongs(*shown));
                _paging.Reset();
            }
        } catch (...) {
            ShowToast(std::current_exception());
            report.succeed = false;
            report.err_msg = MessageOf(std::current_exception());
        }
        HideLoadingView();
        if (!report.event_name.empty()) {
            report.end_time = NowMilliseconds();
            EventReport::Report(report);
        }
    });
}

void ChooseSongPresenter::LoadMore() {
    MainScope([this]() -> Task<> {
        const auto flight = _paging.Begin(SongList.Value().size());
        if (!flight) {
            co_return;
        }
        const Query asked = Current();
        // Used as the offset of the next page: with 50 rows shown, a search or catalogue request
        // starts at 50.
        const auto countBefore = static_cast<int>(SongList.Value().size());
        // Stays empty for History, which matches no branch below; its rows are those Reload
        // fetched, and Accept is told that nothing more came.
        Songs page;
        std::optional<std::optional<std::string>> seq;
        try {
            if (!asked.keyword.empty()) {
                auto answer = co_await Send<SearchSongResponse>(SearchSongRequest(asked.keyword, _roomId, countBefore));
                page = std::move(answer).Value().Data.list;
            } else if (IsCatalogueTab(asked.tab)) {
                auto answer = co_await Send<RecommendSongListResponse>(RecommendSongListRequest(
                    _roomId, countBefore, static_cast<int>(asked.tab), ChoosingPosition, FirstPageSize));
                page = std::move(answer).Value().Data.list;
            } else if (asked.tab == ChooseSongListTabType::Collection) {
                // Without a cursor the next request would fetch the first page again.
                if (!_seq || _seq->empty()) {
                    _paging.Stop();
                    co_return;
                }
                auto answer = co_await Send<CollectionListResponse>(CollectionListRequest(_roomId, _seq));
                seq = answer.Value().Data.seq;
                page = answer.Value().Data.list;
            }
        } catch (...) {
            // Ends without the toast that Reload shows, as paging is started by scrolling. Rows
            // and cursor are unchanged, so a later attempt asks for the same page.
            flight.Fail();
            co_return;
        }
        const auto outcome = flight.Accept(SongList.Value().size(), Current() == asked, page.empty());
        // A dropped answer belongs to a list no longer current, so its cursor is discarded. Any
        // other outcome takes the new cursor, even when no rows are appended.
        if (outcome != PageState::Outcome::Dropped && seq) {
            _seq = *seq;
        }
        if (outcome == PageState::Outcome::Append) {
            SongList.Post(PageState::Appended(SongList.Value(), page));
        }
    });
}

void ChooseSongPresenter::ChooseSong(int position, std::shared_ptr<SongItem> song) {
    MainScope([this, position, song = std::move(song)]() -> Task<> {
        EventReportBody report{.event_name = "点歌",
                               .start_time = NowMilliseconds(),
                               .expend_info = fmt::format("roomId:{}, songId:{}", _roomId, song->id)};
        try {
            (co_await Send<ChooseSongResponse>(ChooseSongRequest(_roomId, song->id))).Value();
            // Marked only after the server accepted the song, and before the position is posted,
            // because the redrawn row reads the mark from this object.
            song->choosen = true;
            RefreshPosition.Post(position);
            report.succeed = true;
        } catch (...) {
            ShowToast(std::current_exception());
            report.succeed = false;
            report.err_msg = MessageOf(std::current_exception());
        }
        // Placed after the catch so that success and failure are both reported.
        EventReport::Report(report);
    });
}

void ChooseSongPresenter::SongCollect(int position, std::shared_ptr<SongItem> song) {
    SongCollection::Change(*this, RefreshPosition, position, std::move(song), true);
}

void ChooseSongPresenter::SongCollectCancel(int position, std::shared_ptr<SongItem> song) {
    SongCollection::Change(*this, RefreshPosition, position, std::move(song), false);
}

}  // namespace Ulvane
