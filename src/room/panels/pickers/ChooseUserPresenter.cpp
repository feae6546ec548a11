/*
 * Runs the picker's requests as main-scope tasks and hands results to the page through
 * observables. Each task shows the loading view while it runs and turns a failure into a toast,
 * leaving the last posted values as they were.
 */
#include "room/panels/pickers/ChooseUserPresenter.h"

#include "room/api/FollowUserRequest.h"
#include "room/api/ForceUserLeaveRequest.h"

namespace Ulvane {

void ChooseUserPresenter::GetRoomUserList() {
    MainScope([this]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            auto answer = co_await Send<RoomUserListResponse>(RoomUserListRequest(_roomId));
            roomUserList.Post(std::move(answer).Value().Data.list);
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

void ChooseUserPresenter::FollowUser(int position, int userId) {
    MainScope([this, position, userId]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            auto answer = co_await Send<FollowResponse>(FollowUserRequest(userId));
            // Stored before the position is posted, because the observer of `followUserPos` reads
            // `followStatus` to update the row.
            followStatus = std::move(answer).Value().Data.attention_status;
            followUserPos.Post(position);
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

void ChooseUserPresenter::RemoveUser(int userId) {
    MainScope([this, userId]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            (co_await Send<EmptyModel>(ForceUserLeaveRequest(_roomId, userId))).Value();
            // Reached only if the removal did not throw. The list is loaded again instead of
            // dropping one entry here.
            auto answer = co_await Send<RoomUserListResponse>(RoomUserListRequest(_roomId));
            roomUserList.Post(std::move(answer).Value().Data.list);
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

}  // namespace Ulvane
