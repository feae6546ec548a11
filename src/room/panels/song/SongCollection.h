#pragma once
#include "room/api/SongItem.h"
#include "ui/BasePresenter.h"
#include "ui/DataEvent.h"

#include <memory>

namespace Ulvane {

// The signed-in user's collected songs, as both song lists change them.
class SongCollection {
public:
    // Collects (`collected` true) or uncollects `song` in a task of `presenter`: once the back
    // end agrees the row is marked and `position` goes to `refresh` (a member of `presenter`,
    // which the task keeps alive); a failure is a toast and leaves the row. Main thread.
    static void Change(BasePresenter& presenter, DataEvent<int>& refresh, int position, std::shared_ptr<SongItem> song,
                       bool collected);
};

}  // namespace Ulvane
