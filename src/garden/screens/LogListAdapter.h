#pragma once
#include "garden/api/GardenLogItem.h"
#include "garden/screens/GardenLogItemView.h"
#include "garden/screens/GardenPagedAdapter.h"

#include <memory>

namespace Ulvane {

// The event log's rows; a tap on another user's picture visits that user's garden.
class LogListAdapter : public GardenPagedAdapter<GardenLogItemView, GardenLog> {
public:
    using GardenPagedAdapter::GardenPagedAdapter;

    std::shared_ptr<GardenLogItemView> MakeItem() override;
    void BindItem(GardenLogItemView& view, int i) override;
    void UnBindItem(GardenLogItemView& view, int i) override;
};

}  // namespace Ulvane
