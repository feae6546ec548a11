#pragma once
#include "foundation/List.h"
#include "garden/api/GardenLogItem.h"
#include "garden/screens/GardenLogItemView.h"
#include "garden/screens/GarednAdapterCallback.h"
#include "ui/Adapter.h"

#include <memory>

namespace Ulvane {

// The event log's rows; binding one of the last four rows asks for the next page, and a tap on
// another user's picture visits that user's garden. The callback is held weakly. Main thread.
class LogListAdapter : public Adapter<GardenLogItemView, GardenLog> {
public:
    static constexpr int PagingTail = 5;

    explicit LogListAdapter(std::weak_ptr<GarednAdapterCallback> callback) : _callback(std::move(callback)) {}

    List<GardenLog> DataItems;

    std::shared_ptr<GardenLogItemView> MakeItem() override;
    void BindItem(GardenLogItemView& view, int i) override;
    void UnBindItem(GardenLogItemView& view, int i) override;
    List<GardenLog> Items() override { return DataItems; }

private:
    std::weak_ptr<GarednAdapterCallback> _callback;
};

}  // namespace Ulvane
