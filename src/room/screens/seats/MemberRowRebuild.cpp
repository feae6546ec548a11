/*
 * Rebuilds a member row after a short delay, using a counter to drop requests that a newer one has
 * overtaken.
 */
#include "room/screens/seats/MemberRowRebuild.h"

#include "platform/base/Future.h"
#include "platform/base/Log.h"
#include "ui/BaseViewController.h"

#include <memory>
#include <utility>

namespace Ulvane {

void MemberRowRebuild::Start(BaseViewController& screen, std::function<std::vector<VisibleUser>()> members,
                             std::function<void(int position, const VisibleUser& member)> addMember,
                             std::function<void()> finish) {
    // Each task remembers its own number. If two starts come 0.05 s apart, the tasks hold 1 and 2;
    // the first wakes to find 2 and ends without calling finish.
    const auto rebuild = ++_newest;
    // The row outlives none of its screen's tasks, so `this` is there whenever one runs.
    screen.MainScope([this, rebuild, members = std::move(members), addMember = std::move(addMember),
                      finish = std::move(finish)]() -> Platform::Task<> {
        co_await Platform::Delay(DelaySeconds);
        // Nothing below suspends, so a rebuild that passes this check runs through without another
        // task cutting in.
        if (rebuild != _newest) {
            co_return;
        }
        const auto list = members();
        for (std::size_t position = 0; position < list.size(); ++position) {
            Platform::Log::Info("用户信息:{}", ToJsonString(list[position]));
            // Skipped entries still count: user ids 7, 0, 9 give positions 0 and 2.
            if (list[position].userId != 0) {
                addMember(static_cast<int>(position), list[position]);
            }
        }
        finish();
    });
}

}  // namespace Ulvane
