#pragma once
#include "room/api/VisibleUser.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Ulvane {

class BaseViewController;

// The private room's member row of a seat bar (3D room or live room), rebuilt a moment after
// the bar emptied it. Rebuilds can overlap; only the newest adds cells, or the row would
// double. Main thread only.
class MemberRowRebuild {
public:
    static constexpr double DelaySeconds = 0.1;

    // After the delay, unless a later `Start` came first or `screen` has gone: `addMember` for
    // each member with an account of the list that `members` gives then, with its position in
    // the list, then `finish`.
    void Start(BaseViewController& screen, std::function<std::vector<VisibleUser>()> members,
               std::function<void(int position, const VisibleUser& member)> addMember, std::function<void()> finish);

private:
    std::uint64_t _newest = 0;
};

}  // namespace Ulvane
