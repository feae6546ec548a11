/*
 * Loads the room's users and sends one timing report per load, whether it succeeds or fails. The
 * list is posted to the observable, and errors go both to a toast and into the report.
 */
#include "room/panels/pickers/ReceiveUserPresenter.h"

#include "foundation/BaseException.h"
#include "foundation/EventReport.h"

#include <chrono>

namespace Ulvane {
namespace {

// Wall-clock time since the epoch, cut to whole milliseconds: 1.5 s gives 1500.
std::int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void ReceiveUserPresenter::GetRoomUserList() {
    MainScope([this]() -> Task<> {
        EventReportBody report{.event_name = "收礼用户",
                               .start_time = NowMilliseconds(),
                               .expend_info = "roomId:" + std::to_string(_roomId)};
        {
            // The inner block ends the loading view before the end time is taken and the report
            // sent.
            const auto loading = ScopedLoadingView();
            try {
                auto answer = co_await Send<RoomUserListResponse>(RoomUserListRequest(_roomId));
                roomUserList.Post(std::move(answer).Value().Data.list);
                report.succeed = true;
            } catch (...) {
                ShowToast(std::current_exception());
                report.err_msg = MessageOf(std::current_exception());
            }
        }
        report.end_time = NowMilliseconds();
        EventReport::Report(std::move(report));
    });
}

}  // namespace Ulvane
