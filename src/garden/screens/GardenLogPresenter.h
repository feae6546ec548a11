#pragma once
#include "garden/api/GardenLogItem.h"
#include "garden/api/GardenLogRequest.h"
#include "garden/screens/GardenPagedPresenter.h"

namespace Ulvane {

// The signed-in user's garden events, page by page.
class GardenLogPresenter : public GardenPagedPresenter<GardenLog, GardenLogItem, GardenLogRequest> {
public:
    LiveData<List<GardenLog>>& LogList = Rows;
};

}  // namespace Ulvane
