#pragma once
#include "foundation/List.h"
#include "garden/api/GardenDataResponse.h"
#include "garden/screens/GardenChoiceFlowerItemView.h"
#include "ui/Adapter.h"

#include <memory>

namespace Ulvane {

class GardenChoiceFlowerListViewController;

// The seed list's rows for sowing field `FieldId`. The callback (the list's screen) is held
// weakly. Main thread.
class ChoiceFlowerListAdapter : public Adapter<GardenChoiceFlowerItemView, FlowerInfo> {
public:
    ChoiceFlowerListAdapter(std::weak_ptr<GardenChoiceFlowerListViewController> callback, int fieldId)
        : FieldId(fieldId), _callback(std::move(callback)) {}

    List<FlowerInfo> DataItems;
    int FieldId;

    std::shared_ptr<GardenChoiceFlowerItemView> MakeItem() override;
    void BindItem(GardenChoiceFlowerItemView& view, int i) override;
    void UnBindItem(GardenChoiceFlowerItemView& /*view*/, int /*i*/) override {}
    List<FlowerInfo> Items() override { return DataItems; }

private:
    std::weak_ptr<GardenChoiceFlowerListViewController> _callback;
};

}  // namespace Ulvane
